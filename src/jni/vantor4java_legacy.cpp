// The legacy edition's entry points: everything travels in the arguments,
// each scalar as element 0 of an int[]; no field is read and nothing is
// cached.
#include <jni.h>

#include <array>

#include "cif/parser.h"
#include "jni/marshal.h"
#include "lattice/lattice.h"

namespace {

using namespace vantor;

constexpr int kReadFailed = -1;

// Element 0 of a checked, non-empty int[].
bool readScalar(JNIEnv* env, jintArray array, int* value) {
    jint* elements = env->GetIntArrayElements(array, nullptr);
    if (elements == nullptr) {
        return false;
    }
    *value = elements[0];
    env->ReleaseIntArrayElements(array, elements, 0);
    return true;
}

bool writeScalar(JNIEnv* env, jintArray array, int value) {
    jint* elements = env->GetIntArrayElements(array, nullptr);
    if (elements == nullptr) {
        return false;
    }
    elements[0] = value;
    env->ReleaseIntArrayElements(array, elements, 0);
    return true;
}

bool writeCell(JNIEnv* env, jdoubleArray array, const std::array<double, kCellValues>& values) {
    env->SetDoubleArrayRegion(array, 0, kCellValues, values.data());
    return !env->ExceptionCheck();
}

bool requireScalarArray(JNIEnv* env, jintArray array, const char* what) {
    return requireNonNull(env, array, what) && requireLength(env, array, 1, what);
}

bool requireCellArray(JNIEnv* env, jdoubleArray array, const char* what) {
    return requireNonNull(env, array, what) && requireLength(env, array, kCellValues, what);
}

}  // namespace

extern "C" {

// Reads a CIF file into the arrays. A file that cannot be read gives count -1
// and zeros for space group, setting, lengths and angles, and leaves labels
// and coordinates alone; arrays too short for the atoms read give count -1
// and IllegalArgumentException with nothing else written.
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
        if (writeScalar(env, count, kReadFailed)) {
            throwJavaf(env, kIllegalArgument,
                       "%d atoms read, but the label array holds %d and the coordinate array %d elements", atoms,
                       static_cast<int>(labelRoom), static_cast<int>(coordRoom));
        }
        return;
    }
    if (!writeScalar(env, count, atoms) || !writeScalar(env, spaceGroup, group) ||
        !writeScalar(env, choice, setting) || !writeCell(env, lengths, cellLengths) ||
        !writeCell(env, angles, cellAngles)) {
        return;
    }
    writeAtoms(env, labels, coords, atoms, list);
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
    int atoms = 0;
    if (!readScalar(env, count, &atoms)) {
        return;
    }
    if (!requireAtomCapacity(env, atoms, "count")) {
        return;
    }
    expandRequest(env, spaceGroup, choice, atoms, cell, labels, coords,
                  [&](int result) { return writeScalar(env, count, result); });
}

}  // extern "C"
