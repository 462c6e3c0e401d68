// The current edition's entry points: the object's int fields carry space
// group, setting and atom count; cell, labels and coordinates travel in the
// arguments of makeLatticeC.
#include <jni.h>

#include <array>
#include <atomic>

#include "catalogue/generator2.h"
#include "jni/checks.h"
#include "jni/exceptions.h"
#include "jni/request.h"

namespace {

using namespace vantor;

// ---------------------------------------------------------------------------
// Field-identifier cache

enum Field { kSpaceGroup, kChoice, kCellSystem, kAtomCount, kFieldCount };

constexpr std::array<const char*, kFieldCount> kFieldNames = {"nSPG", "nChoice", "cellSystem", "numAtom"};

// Written by initVantor, read by every call after it, possibly on many
// threads; atomics keep a repeated initVantor from racing with them. `ready`
// is raised only once all four identifiers are in place.
constinit std::array<std::atomic<jfieldID>, kFieldCount> gFieldIds{};
constinit std::atomic<bool> gReady{false};

// The cache as one call sees it; false with IllegalStateException pending.
bool fieldIds(JNIEnv* env, std::array<jfieldID, kFieldCount>& ids) {
    if (!gReady.load(std::memory_order_acquire)) {
        throwJava(env, kIllegalState, "initVantor has not completed: call it once after loading the library");
        return false;
    }
    for (int f = 0; f < kFieldCount; ++f) {
        ids[f] = gFieldIds[f].load(std::memory_order_relaxed);
    }
    return true;
}

}  // namespace

extern "C" {

// Stops at the first missing field and leaves its NoSuchFieldError pending;
// the cache then stays unusable rather than half filled.
JNIEXPORT void JNICALL Java_jp_nelvaro_vantor_Vantor_initVantor(JNIEnv* env, jclass type) {
    std::array<jfieldID, kFieldCount> ids{};
    for (int f = 0; f < kFieldCount; ++f) {
        ids[f] = env->GetFieldID(type, kFieldNames[f], "I");
        if (ids[f] == nullptr) {
            return;
        }
    }
    for (int f = 0; f < kFieldCount; ++f) {
        gFieldIds[f].store(ids[f], std::memory_order_relaxed);
    }
    gReady.store(true, std::memory_order_release);
}

// 0 for a number without a record.
JNIEXPORT jint JNICALL Java_jp_nelvaro_vantor_Vantor_getNumberOfChoice(JNIEnv* env, jobject self) {
    std::array<jfieldID, kFieldCount> ids{};
    if (!fieldIds(env, ids)) {
        return 0;
    }
    return maxChoiceOf(env->GetIntField(self, ids[kSpaceGroup]));
}

// Placeholders of the Java class's interface: no symbol, no number, no type.
JNIEXPORT jstring JNICALL Java_jp_nelvaro_vantor_Vantor_getHMfromSPG(JNIEnv*, jobject) { return nullptr; }

JNIEXPORT jint JNICALL Java_jp_nelvaro_vantor_Vantor_getSPGfromHM(JNIEnv*, jobject, jstring) { return 0; }

JNIEXPORT jint JNICALL Java_jp_nelvaro_vantor_Vantor_getLatticeType(JNIEnv*, jobject, jint) { return 0; }

// Expands the asymmetric unit in numAtom/labels/coords into the unit cell in
// place. A catalogue failure is invisible (nothing is written); a request
// beyond the capacities or the arrays, with a value that is not finite, or
// with one array as both cell lengths and coordinates, is refused with an
// exception before anything is written.
JNIEXPORT void JNICALL Java_jp_nelvaro_vantor_Vantor_makeLatticeC(JNIEnv* env, jobject self, jdoubleArray cell,
                                                                  jobjectArray labels, jdoubleArray coords) {
    std::array<jfieldID, kFieldCount> ids{};
    if (!fieldIds(env, ids) || !requireNonNull(env, cell, "cell lengths array") ||
        !requireNonNull(env, labels, "label array") || !requireNonNull(env, coords, "coordinate array") ||
        !requireDistinct(env, cell, coords, "cell lengths array", "coordinate array")) {
        return;
    }
    const int spaceGroup = env->GetIntField(self, ids[kSpaceGroup]);
    const int choice = env->GetIntField(self, ids[kChoice]);
    const int atoms = env->GetIntField(self, ids[kAtomCount]);
    if (!requireAtomCapacity(env, atoms, "numAtom") || !requireLength(env, cell, kCellValues, "cell lengths array")) {
        return;
    }
    int count = 0;
    if (expandRequest(env, spaceGroup, choice, atoms, cell, labels, coords, &count)) {
        env->SetIntField(self, ids[kAtomCount], count);
    }
}

}  // extern "C"
