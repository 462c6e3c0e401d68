// The label work of jni/labels.h, on both routes. Neither calls
// ExceptionCheck where nothing can be pending: every index has been checked,
// a String always fits a String[], and the local frame has room.
#include "jni/labels.h"

#include "jni/exceptions.h"
#include "jni/jvm_classes.h"
#include "symmetry/atoms.h"

namespace vantor {
namespace {

// ---------------------------------------------------------------------------
// Plain JNI

bool checkLabelsPlainly(JNIEnv* env, jobjectArray labels, int atoms) {
    for (int i = 0; i < atoms; ++i) {
        auto* label = static_cast<jstring>(env->GetObjectArrayElement(labels, i));
        if (label == nullptr) {
            throwJavaf(env, kNullPointer, "label %d is null", i);
            return false;
        }
        // No character takes more than 3 bytes of modified UTF-8, so the byte
        // count is needed only between 3 and 8 characters.
        const jsize characters = env->GetStringLength(label);
        if (characters > 2 && (characters > kLabelTextBytes || env->GetStringUTFLength(label) > kLabelTextBytes)) {
            throwJavaf(env, kIllegalArgument, "label %d is longer than %d bytes of modified UTF-8", i,
                       kLabelTextBytes);
            return false;
        }
    }
    return true;
}

// Element `own` already holds the label: it is the input atom's own.
void storeEach(JNIEnv* env, jobjectArray labels, int start, int end, int own, jobject label) {
    for (int j = start; j < end; ++j) {
        if (j != own) {
            env->SetObjectArrayElement(labels, j, label);
        }
    }
}

void placeLabelsPlainly(JNIEnv* env, jobjectArray labels, int atoms, const std::uint8_t* kept, int total) {
    const ArraysFill* fill = nullptr;
    bool fillLookedUp = false;
    int end = total;
    for (int a = atoms - 1; a >= 0; --a) {
        const int start = end - kept[a];
        if (start == a && kept[a] == 1) {
            end = start;
            continue;
        }
        jobject label = env->GetObjectArrayElement(labels, a);
        if (kept[a] >= kArraysFillFromImages && !fillLookedUp) {
            fill = arraysFill(env);
            fillLookedUp = true;
        }
        if (kept[a] >= kArraysFillFromImages && fill != nullptr) {
            env->CallStaticVoidMethod(fill->type, fill->fill, labels, start, end, label);
            // It fails only on entry (no stack left to call Java), before its
            // first store.
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
                storeEach(env, labels, start, end, a, label);
            }
        } else {
            storeEach(env, labels, start, end, a, label);
        }
        end = start;
    }
}

}  // namespace

bool checkLabels(JNIEnv* env, jobjectArray labels, int atoms, LabelRoute* route) {
    route->kept = nullptr;
    if (atoms >= kLabelWorkFromAtoms) {
        if (const LabelWorkClass* work = labelWorkClass(env)) {
            auto* kept = static_cast<jbyteArray>(env->CallStaticObjectMethod(work->type, work->check, labels, atoms));
            if (env->ExceptionCheck()) {
                // Out of stack or memory in Java: the plain route needs neither.
                env->ExceptionClear();
            } else if (kept != nullptr) {
                route->kept = kept;
                return true;
            }
        }
    }
    return checkLabelsPlainly(env, labels, atoms);
}

void placeLabels(JNIEnv* env, jobjectArray labels, int atoms, const std::uint8_t* kept, int total,
                 const LabelRoute& route) {
    if (route.kept != nullptr) {
        const LabelWorkClass* work = labelWorkClass(env);
        env->SetByteArrayRegion(route.kept, 0, atoms, reinterpret_cast<const jbyte*>(kept));
        env->CallStaticVoidMethod(work->type, work->place, labels, route.kept, atoms, total);
        // LabelWork.place calls nothing, so it fails only on entry, before
        // its first store.
        if (!env->ExceptionCheck()) {
            return;
        }
        env->ExceptionClear();
    }
    placeLabelsPlainly(env, labels, atoms, kept, total);
}

}  // namespace vantor
