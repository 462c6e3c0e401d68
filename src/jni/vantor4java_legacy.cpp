// The legacy edition's entry points: everything travels in the arguments,
// each scalar as element 0 of an int[]; no field is read and nothing is
// cached.
#include <jni.h>

#include <array>
#include <cstring>

#include "cif/parser.h"
#include "jni/checks.h"
#include "jni/exceptions.h"
#include "jni/label_text.h"
#include "jni/request.h"

namespace {

using namespace vantor;

constexpr int kReadFailed = -1;

using Atoms = AtomList<kAtomCapacity>;

// Element 0 of a checked, non-empty int[]: one element is all that is
// copied, never the whole array.
int readScalar(JNIEnv* env, jintArray array) {
    jint value = 0;
    env->GetIntArrayRegion(array, 0, 1, &value);
    return value;
}

void writeScalar(JNIEnv* env, jintArray array, int value) {
    const jint element = value;
    env->SetIntArrayRegion(array, 0, 1, &element);
}

bool requireScalarArray(JNIEnv* env, jintArray array, const char* what) {
    return requireNonNull(env, array, what) && requireLength(env, array, 1, what);
}

bool requireCellArray(JNIEnv* env, jdoubleArray array, const char* what) {
    return requireNonNull(env, array, what) && requireLength(env, array, kCellValues, what);
}

// A label slot, once its text has become a String, holds that String's
// reference instead: the references of 1000 labels need no room of their
// own.
static_assert(sizeof(jstring) <= sizeof(LabelSlot));

jstring stringIn(const LabelSlot& slot) {
    jstring s;
    std::memcpy(&s, slot.data(), sizeof s);
    return s;
}

// A new String for every label, each kept in its own slot; false with
// OutOfMemoryError pending when one cannot be made.
bool makeLabelStrings(JNIEnv* env, Atoms& list, int atoms) {
    for (int i = 0; i < atoms; ++i) {
        const LabelSlot text = sanitizeLabel(list.labels[i]);
        jstring s = env->NewStringUTF(text.data());
        if (s == nullptr) {
            return false;
        }
        std::memcpy(list.labels[i].data(), &s, sizeof s);
    }
    return true;
}

}  // namespace

extern "C" {

// Reads a CIF file into the arrays. A file that cannot be read gives count -1
// and zeros for space group, setting, lengths and angles, and leaves labels
// and coordinates alone; arrays too short for the atoms read are refused with
// IllegalArgumentException and nothing written. Either everything is written
// (the count last) or nothing is.
JNIEXPORT void JNICALL Java_jp_nelvaro_vantor_Vantor_readCIF(JNIEnv* env, jclass, jstring path, jintArray count,
                                                             jintArray spaceGroup, jintArray choice,
                                                             jdoubleArray lengths, jdoubleArray angles,
                                                             jobjectArray labels, jdoubleArray coords) {
    if (!requireNonNull(env, path, "path") || !requireScalarArray(env, count, "count array") ||
        !requireScalarArray(env, spaceGroup, "space-group array") ||
        !requireScalarArray(env, choice, "setting array") || !requireCellArray(env, lengths, "cell lengths array") ||
        !requireCellArray(env, angles, "cell angles array") || !requireNonNull(env, labels, "label array") ||
        !requireNonNull(env, coords, "coordinate array")) {
        return;
    }

    // Zeros reach Java for whatever the reader does not write: a cell value
    // the file lacks, and everything but the count after a failed read.
    int atoms = 0;
    int group = 0;
    int setting = 0;
    std::array<double, kCellValues> cellLengths{};
    std::array<double, kCellValues> cellAngles{};
    Atoms list{};

    const char* file = env->GetStringUTFChars(path, nullptr);
    if (file == nullptr) {
        return;
    }
    // The file's own operation list, when it has one, decides number and
    // setting; a setting the catalogue lacks reads as 0, which makeLatticeC
    // then refuses instead of expanding the atoms with the wrong operations.
    const int status = parserCIFWithSetting(file, &atoms, &group, &setting, cellLengths.data(), cellAngles.data(),
                                            list.labels.data(), list.positions.data(), nullptr);
    env->ReleaseStringUTFChars(path, file);
    // The buffers hold no more than the capacity, whatever a reader reports.
    if (status != 0 || atoms > kAtomCapacity) {
        // A read that fails part way may have stored some cell values; Java
        // gets the zeros of a failed read, not a half-read cell.
        atoms = kReadFailed;
        group = 0;
        setting = 0;
        cellLengths.fill(0.0);
        cellAngles.fill(0.0);
    }

    const jsize labelRoom = env->GetArrayLength(labels);
    const jsize coordRoom = env->GetArrayLength(coords);
    if (atoms > labelRoom || atoms > coordRoom / kCoordsPerAtom) {
        throwJavaf(env, kIllegalArgument,
                   "%d atoms read, but the label array holds %d and the coordinate array %d elements", atoms,
                   static_cast<int>(labelRoom), static_cast<int>(coordRoom));
        return;
    }
    if (env->PushLocalFrame(atoms > 0 ? atoms + 1 : 1) != 0) {
        return;
    }
    if (makeLabelStrings(env, list, atoms)) {
        if (atoms > 0) {
            env->SetDoubleArrayRegion(coords, 0, kCoordsPerAtom * atoms, list.positions.data());
        }
        for (int i = 0; i < atoms; ++i) {
            env->SetObjectArrayElement(labels, i, stringIn(list.labels[i]));
        }
        writeScalar(env, spaceGroup, group);
        writeScalar(env, choice, setting);
        env->SetDoubleArrayRegion(lengths, 0, kCellValues, cellLengths.data());
        env->SetDoubleArrayRegion(angles, 0, kCellValues, cellAngles.data());
        writeScalar(env, count, atoms);
    }
    env->PopLocalFrame(nullptr);
}

// Expands the asymmetric unit in count/labels/coords into the unit cell in
// place; the fourth argument is never read. Failures and refusals behave as
// in the current edition.
JNIEXPORT void JNICALL Java_jp_nelvaro_vantor_Vantor_makeLatticeC(JNIEnv* env, jclass, jint spaceGroup, jint choice,
                                                                  jintArray count, jobject, jobjectArray labels,
                                                                  jdoubleArray cell, jdoubleArray coords) {
    if (!requireScalarArray(env, count, "count array") || !requireNonNull(env, labels, "label array") ||
        !requireCellArray(env, cell, "cell lengths array") || !requireNonNull(env, coords, "coordinate array")) {
        return;
    }
    const int atoms = readScalar(env, count);
    if (!requireAtomCapacity(env, atoms, "count")) {
        return;
    }
    int result = 0;
    if (expandRequest(env, spaceGroup, choice, atoms, cell, labels, coords, &result)) {
        writeScalar(env, count, result);
    }
}

}  // extern "C"
