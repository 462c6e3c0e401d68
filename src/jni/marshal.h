// Moving a request between Java arrays and the fixed buffers of a native
// frame, shared by both editions' entry points.
//
// Every helper that returns bool answers false with a Java exception pending
// (raised here or left by the VM); the entry point then returns at once.
// Every check that can refuse a request runs before the first write to a Java
// array or field, so a refused request changes nothing.
#pragma once

#include <jni.h>

#include <array>
#include <cstdio>

#include "lattice/lattice.h"

namespace vantor {

inline constexpr const char* kIllegalArgument = "java/lang/IllegalArgumentException";
inline constexpr const char* kIllegalState = "java/lang/IllegalStateException";
inline constexpr const char* kNullPointer = "java/lang/NullPointerException";

inline constexpr jsize kCellValues = 3;       // a, b, c or alpha, beta, gamma
inline constexpr jsize kCoordsPerAtom = 3;
inline constexpr int kMessageBytes = 160;

using Atoms = AtomList<kAtomCapacity>;

// ---------------------------------------------------------------------------
// Exceptions

// The one place that raises: an exception already pending wins, and a class
// that cannot be found leaves the VM's own error pending. The class reference
// is local to this call and freed here.
inline void throwJava(JNIEnv* env, const char* className, const char* message) {
    if (env->ExceptionCheck()) {
        return;
    }
    jclass type = env->FindClass(className);
    if (type == nullptr) {
        return;
    }
    env->ThrowNew(type, message);
    env->DeleteLocalRef(type);
}

template <typename... Values>
void throwJavaf(JNIEnv* env, const char* className, const char* format, Values... values) {
    char message[kMessageBytes];
    std::snprintf(message, sizeof message, format, values...);
    throwJava(env, className, message);
}

// ---------------------------------------------------------------------------
// Argument checks

inline bool requireNonNull(JNIEnv* env, jobject value, const char* what) {
    if (value == nullptr) {
        throwJavaf(env, kNullPointer, "%s is null", what);
        return false;
    }
    return true;
}

// At least `needed` elements.
inline bool requireLength(JNIEnv* env, jarray array, jsize needed, const char* what) {
    const jsize length = env->GetArrayLength(array);
    if (length < needed) {
        throwJavaf(env, kIllegalArgument, "%s holds %d elements, at least %d needed", what,
                   static_cast<int>(length), static_cast<int>(needed));
        return false;
    }
    return true;
}

// Room for `atoms` atoms of `width` elements each; compared by division so
// that no product of untrusted values can overflow.
inline bool requireAtomRoom(JNIEnv* env, jarray array, int atoms, jsize width, const char* what) {
    const jsize length = env->GetArrayLength(array);
    if (atoms > length / width) {
        throwJavaf(env, kIllegalArgument, "%s holds %d elements, too few for %d atoms", what,
                   static_cast<int>(length), atoms);
        return false;
    }
    return true;
}

inline bool requireAtomCapacity(JNIEnv* env, int atoms, const char* what) {
    if (atoms > kAtomCapacity) {
        throwJavaf(env, kIllegalArgument, "%s %d exceeds the capacity of %d atoms", what, atoms, kAtomCapacity);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Labels

// Copies the modified UTF-8 of labels[index] with its NUL into the slot;
// refuses a null element and text of more than 8 bytes. The text is copied
// straight into the slot, so the VM makes no copy of its own per label.
inline bool copyLabelIn(JNIEnv* env, jobjectArray labels, jsize index, LabelSlot& slot) {
    auto* label = static_cast<jstring>(env->GetObjectArrayElement(labels, index));
    if (env->ExceptionCheck()) {
        return false;
    }
    if (label == nullptr) {
        throwJavaf(env, kNullPointer, "label %d is null", static_cast<int>(index));
        return false;
    }
    const jsize bytes = env->GetStringUTFLength(label);
    if (bytes > kLabelTextBytes || bytes < 0) {
        env->DeleteLocalRef(label);
        throwJavaf(env, kIllegalArgument, "label %d is longer than %d bytes of modified UTF-8",
                   static_cast<int>(index), kLabelTextBytes);
        return false;
    }
    slot.fill('\0');
    env->GetStringUTFRegion(label, 0, env->GetStringLength(label), slot.data());
    env->DeleteLocalRef(label);
    slot[kLabelTextBytes] = '\0';
    return !env->ExceptionCheck();
}

// Length of the continuation run that `lead` opens in modified UTF-8, or -1
// for a byte that cannot begin a character. NUL itself travels as C0 80.
constexpr int continuationsAfter(unsigned char lead) {
    if (lead >= 0x01 && lead <= 0x7F) {
        return 0;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 1;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 2;
    }
    return -1;
}

constexpr bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Text for NewStringUTF, which must never see invalid modified UTF-8 (labels
// read from a file can hold anything): each byte that does not begin a
// complete, shortest-form sequence becomes '?', and the scan goes on with the
// next byte. Valid text comes through unchanged.
constexpr LabelSlot sanitizeLabel(const LabelSlot& slot) {
    LabelSlot out{};
    int length = 0;
    while (length < kLabelTextBytes && slot[length] != '\0') {
        ++length;
    }
    int i = 0;
    while (i < length) {
        const auto lead = static_cast<unsigned char>(slot[i]);
        const int extra = continuationsAfter(lead);
        bool valid = extra >= 0 && extra < length - i;
        for (int k = 1; valid && k <= extra; ++k) {
            valid = isContinuation(static_cast<unsigned char>(slot[i + k]));
        }
        if (valid && extra == 1) {
            const auto next = static_cast<unsigned char>(slot[i + 1]);
            valid = lead >= 0xC2 || (lead == 0xC0 && next == 0x80);
        }
        if (valid && extra == 2) {
            valid = lead != 0xE0 || static_cast<unsigned char>(slot[i + 1]) >= 0xA0;
        }
        if (!valid) {
            out[i] = '?';
            ++i;
            continue;
        }
        for (int k = 0; k <= extra; ++k) {
            out[i + k] = slot[i + k];
        }
        i += extra + 1;
    }
    out[length] = '\0';
    return out;
}

constexpr bool sameText(const LabelSlot& slot, const char* text) {
    for (int i = 0; i < kLabelSlotBytes; ++i) {
        if (slot[i] != text[i]) {
            return false;
        }
        if (text[i] == '\0') {
            return true;
        }
    }
    return false;
}

constexpr LabelSlot slotOf(const char* text) {
    LabelSlot slot{};
    for (int i = 0; i < kLabelTextBytes && text[i] != '\0'; ++i) {
        slot[i] = text[i];
    }
    return slot;
}

static_assert(sameText(sanitizeLabel(slotOf("Na1")), "Na1"));
static_assert(sameText(sanitizeLabel(slotOf("\xC3\x85\xC3\xB6\xE2\x82\xAC")), "\xC3\x85\xC3\xB6\xE2\x82\xAC"));
static_assert(sameText(sanitizeLabel(slotOf("A\xC0\x80")), "A\xC0\x80"));          // NUL as Java writes it
static_assert(sameText(sanitizeLabel(slotOf("\xED\xA0\xBD\xED\xB8\x80")), "\xED\xA0\xBD\xED\xB8\x80"));  // surrogates
static_assert(sameText(sanitizeLabel(slotOf("Fe\xE9")), "Fe?"));                   // Latin-1
static_assert(sameText(sanitizeLabel(slotOf("X\xF0\x9F\x98\x80")), "X????"));      // standard 4-byte form
static_assert(sameText(sanitizeLabel(slotOf("O\xC3")), "O?"));                     // cut sequence
static_assert(sameText(sanitizeLabel(slotOf("\xC1\x81\xE0\x80\x80")), "?????"));   // overlong forms
static_assert(sameText(sanitizeLabel(slotOf("\x80" "Cl")), "?Cl"));                // stray continuation

// ---------------------------------------------------------------------------
// Atoms in and out

// Reads `atoms` labels and positions (nothing for 0 or less); the arrays have
// been checked to hold them.
inline bool readAtoms(JNIEnv* env, jobjectArray labels, jdoubleArray coords, int atoms, Atoms& list) {
    if (atoms <= 0) {
        return true;
    }
    env->GetDoubleArrayRegion(coords, 0, kCoordsPerAtom * atoms, list.positions.data());
    if (env->ExceptionCheck()) {
        return false;
    }
    for (int i = 0; i < atoms; ++i) {
        if (!copyLabelIn(env, labels, i, list.labels[i])) {
            return false;
        }
    }
    return true;
}

// Writes the first `atoms` positions, then a new string for each label; a
// failed write returns at once with its exception pending.
inline bool writeAtoms(JNIEnv* env, jobjectArray labels, jdoubleArray coords, int atoms, const Atoms& list) {
    if (atoms <= 0) {
        return true;
    }
    env->SetDoubleArrayRegion(coords, 0, kCoordsPerAtom * atoms, list.positions.data());
    if (env->ExceptionCheck()) {
        return false;
    }
    for (int i = 0; i < atoms; ++i) {
        const LabelSlot text = sanitizeLabel(list.labels[i]);
        jstring label = env->NewStringUTF(text.data());
        if (label == nullptr) {
            return false;
        }
        env->SetObjectArrayElement(labels, i, label);
        const bool stored = !env->ExceptionCheck();
        env->DeleteLocalRef(label);
        if (!stored) {
            return false;
        }
    }
    return true;
}

// Writes the result of an expansion: the positions, then the labels. The
// images of one input atom carry one label, so each input atom gets one new
// string, stored in every element of its images.
inline bool writeExpandedAtoms(JNIEnv* env, jobjectArray labels, jdoubleArray coords, int atoms,
                               const int* imagesPerAtom, int count, const Atoms& list) {
    if (count <= 0) {
        return true;
    }
    env->SetDoubleArrayRegion(coords, 0, kCoordsPerAtom * count, list.positions.data());
    if (env->ExceptionCheck()) {
        return false;
    }
    int element = 0;
    for (int atom = 0; atom < atoms; ++atom) {
        const LabelSlot text = sanitizeLabel(list.labels[element]);
        jstring label = env->NewStringUTF(text.data());
        if (label == nullptr) {
            return false;
        }
        for (int image = 0; image < imagesPerAtom[atom]; ++image) {
            env->SetObjectArrayElement(labels, element++, label);
            if (env->ExceptionCheck()) {
                env->DeleteLocalRef(label);
                return false;
            }
        }
        env->DeleteLocalRef(label);
    }
    return true;
}

// The lattice request that both editions make, from a count already checked
// against the capacity: room in the arrays, the request copied in, the
// expansion, its refusal, and the result written back. `storeCount` writes
// the new count where the edition keeps it, after the last refusal and before
// the atoms; it answers false with an exception pending.
template <typename StoreCount>
void expandRequest(JNIEnv* env, int spaceGroup, int choice, int atoms, jdoubleArray cell, jobjectArray labels,
                   jdoubleArray coords, StoreCount storeCount) {
    if (!requireAtomRoom(env, labels, atoms, 1, "label array") ||
        !requireAtomRoom(env, coords, atoms, kCoordsPerAtom, "coordinate array")) {
        return;
    }
    std::array<double, kCellValues> cellLengths{};
    env->GetDoubleArrayRegion(cell, 0, kCellValues, cellLengths.data());
    if (env->ExceptionCheck()) {
        return;
    }
    Atoms list;
    if (!readAtoms(env, labels, coords, atoms, list)) {
        return;
    }

    int count = atoms;
    std::array<int, kAtomCapacity> imagesPerAtom;
    const int status = makeLattice(spaceGroup, choice, &count, list.labels.data(), cellLengths.data(),
                                   list.positions.data(), imagesPerAtom.data());
    if (status == kLatticeOverCapacity) {
        throwJavaf(env, kIllegalArgument, "the unit cell would exceed the capacity of %d atoms", kAtomCapacity);
        return;
    }
    if (!requireAtomRoom(env, labels, count, 1, "label array") ||
        !requireAtomRoom(env, coords, count, kCoordsPerAtom, "coordinate array") || !storeCount(count)) {
        return;
    }
    // A failed expansion leaves the request as it came: each label is written
    // back as a new string equal to the old one.
    if (status == kLatticeOk) {
        writeExpandedAtoms(env, labels, coords, atoms, imagesPerAtom.data(), count, list);
    } else {
        writeAtoms(env, labels, coords, count, list);
    }
}

}  // namespace vantor
