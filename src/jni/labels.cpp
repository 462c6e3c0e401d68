// The label work of jni/labels.h, on both routes. Neither calls
// ExceptionCheck where nothing can be pending: every index has been checked,
// a String always fits a String[], and the local frame has room. Only a call
// into Java can end in an exception, synchronous or thrown into the thread
// (the VM delivers those while Java code runs, not inside JNI functions).
#include "jni/labels.h"

#include <cstring>
#include <optional>

#include "jni/exceptions.h"
#include "jni/jvm_classes.h"
#include "symmetry/atoms.h"

namespace vantor {
namespace {

enum class JavaCall { kReturned, kRedo, kThrew };

// What a call into Java left. A StackOverflowError, when `stoppedBeforeStoring`
// agrees, is cleared: the call could not enter, or stopped before it stored
// anything, and the caller does the same work with plain JNI calls, which need
// no Java stack. Anything else stays pending, the very exception object.
template <typename StoppedBeforeStoring>
JavaCall afterJavaCall(JNIEnv* env, jclass stackOverflow, StoppedBeforeStoring stoppedBeforeStoring) {
    if (!env->ExceptionCheck()) {
        return JavaCall::kReturned;
    }
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    const bool redo = thrown != nullptr && env->IsInstanceOf(thrown, stackOverflow) && stoppedBeforeStoring();
    if (!redo) {
        env->Throw(thrown);
    }
    env->DeleteLocalRef(thrown);
    return redo ? JavaCall::kRedo : JavaCall::kThrew;
}

constexpr auto kStoresNothing = [] { return true; };

// After a call whose work the plain route can do again: true or false when
// the call settled it (returned, or failed for good), nothing when the plain
// route is to do it.
template <typename StoppedBeforeStoring>
std::optional<bool> settledInJava(JNIEnv* env, jclass stackOverflow, StoppedBeforeStoring stoppedBeforeStoring) {
    switch (afterJavaCall(env, stackOverflow, stoppedBeforeStoring)) {
        case JavaCall::kReturned:
            return true;
        case JavaCall::kThrew:
            return false;
        case JavaCall::kRedo:
            break;
    }
    return std::nullopt;
}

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

bool placeLabelsPlainly(JNIEnv* env, jobjectArray labels, int atoms, const std::uint8_t* kept, int total) {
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
            // Storing the same object into the same elements again is no
            // harm, so a fill stopped anywhere by StackOverflowError is redone.
            switch (afterJavaCall(env, fill->stackOverflow, kStoresNothing)) {
                case JavaCall::kReturned:
                    break;
                case JavaCall::kRedo:
                    storeEach(env, labels, start, end, a, label);
                    break;
                case JavaCall::kThrew:
                    return false;
            }
        } else {
            storeEach(env, labels, start, end, a, label);
        }
        end = start;
    }
    return true;
}

// A label slot, once its text has become a String, holds that String's
// reference instead: the references of 1000 labels need no room of their
// own.
static_assert(sizeof(jstring) <= sizeof(LabelSlot));

bool storeReadLabelsPlainly(JNIEnv* env, jobjectArray labels, LabelSlot* texts, int atoms) {
    for (int i = 0; i < atoms; ++i) {
        jstring s = env->NewStringUTF(texts[i].data());
        if (s == nullptr) {
            return false;
        }
        std::memcpy(texts[i].data(), &s, sizeof s);
    }
    for (int i = 0; i < atoms; ++i) {
        jstring s;
        std::memcpy(&s, texts[i].data(), sizeof s);
        env->SetObjectArrayElement(labels, i, s);
    }
    return true;
}

}  // namespace

bool storeReadLabels(JNIEnv* env, jobjectArray labels, LabelSlot* texts, int atoms) {
    const LabelWorkClass* work = atoms >= kReadLabelWorkFromAtoms ? labelWorkClass(env) : nullptr;
    if (work != nullptr && work->strings != nullptr) {
        // The slots as they lie, 9 bytes each: LabelWork reads up to the NUL.
        static_assert(sizeof(LabelSlot) == kLabelSlotBytes);
        const jsize bytes = kLabelSlotBytes * atoms;
        jbyteArray text = env->NewByteArray(bytes);
        if (text == nullptr) {
            return false;  // OutOfMemoryError pending
        }
        env->SetByteArrayRegion(text, 0, bytes, reinterpret_cast<const jbyte*>(texts[0].data()));
        env->CallStaticVoidMethod(work->type, work->strings, labels, text, atoms);
        // strings stores nothing until it has made every String, and its
        // stores call nothing: a StackOverflowError came before them.
        if (const std::optional<bool> settled = settledInJava(env, work->stackOverflow, kStoresNothing)) {
            return *settled;
        }
    }
    return storeReadLabelsPlainly(env, labels, texts, atoms);
}

bool checkLabels(JNIEnv* env, jobjectArray labels, int atoms, LabelRoute* route) {
    route->work = nullptr;
    route->kept = nullptr;
    if (atoms >= kLabelWorkFromAtoms) {
        if (const LabelWorkClass* work = labelWorkClass(env)) {
            auto* kept = static_cast<jbyteArray>(env->CallStaticObjectMethod(work->type, work->check, labels, atoms));
            switch (afterJavaCall(env, work->stackOverflow, kStoresNothing)) {
                case JavaCall::kThrew:
                    return false;
                case JavaCall::kRedo:
                    break;
                case JavaCall::kReturned:
                    // null: a label that the plain check below names. The
                    // library's own class never answers another length.
                    if (kept != nullptr && env->GetArrayLength(kept) == atoms + 1) {
                        route->work = work;
                        route->kept = kept;
                        return true;
                    }
                    break;
            }
        }
    }
    return checkLabelsPlainly(env, labels, atoms);
}

bool placeLabels(JNIEnv* env, jobjectArray labels, int atoms, const std::uint8_t* kept, int total,
                 const LabelRoute& route) {
    if (route.work != nullptr) {
        const LabelWorkClass& work = *route.work;
        env->SetByteArrayRegion(route.kept, 0, atoms, reinterpret_cast<const jbyte*>(kept));
        env->CallStaticVoidMethod(work.type, work.place, labels, route.kept, atoms, total);
        // place marks kept[atoms] before its first store; once it has begun,
        // the labels it read may be overwritten, and the work cannot be redone.
        const auto notBegun = [&] {
            jbyte mark = 1;
            env->GetByteArrayRegion(route.kept, atoms, 1, &mark);
            return mark == 0;
        };
        if (const std::optional<bool> settled = settledInJava(env, work.stackOverflow, notBegun)) {
            return *settled;
        }
    }
    return placeLabelsPlainly(env, labels, atoms, kept, total);
}

}  // namespace vantor
