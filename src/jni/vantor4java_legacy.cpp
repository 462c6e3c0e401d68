// The legacy edition's entry points: everything travels in the arguments,
// each scalar as element 0 of an int[]; no field is read and nothing is
// cached.
#include <jni.h>

#include <array>

#include "cif/file.h"
#include "cif/parser.h"
#include "jni/marshal.h"
#include "jni/path.h"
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

// ---------------------------------------------------------------------------
// readCIF in two frames: the path's buffer is gone before the atoms' buffer
// and the reader's are needed.

enum class OpenedPath { kOpened, kNotOpened, kException };

// The Java path as the platform spells it (jni/path.h), opened; a path that
// cannot name a file is not opened.
[[gnu::noinline]] OpenedPath openJavaPath(JNIEnv* env, jstring path, CifFile* file) {
    Utf8Path utf8;
    switch (readJavaPath(env, path, &utf8)) {
        case JavaPath::kException:
            return OpenedPath::kException;
        case JavaPath::kRefused:
            return OpenedPath::kNotOpened;
        case JavaPath::kRead:
            break;
    }
    return openCifFile(utf8.text(), file) == OpenStatus::kOpened ? OpenedPath::kOpened : OpenedPath::kNotOpened;
}

struct CifOutputs {
    jintArray count;
    jintArray spaceGroup;
    jintArray choice;
    jdoubleArray lengths;
    jdoubleArray angles;
    jobjectArray labels;
    jdoubleArray coords;
};

// Reads the opened file (none: the open failed) and closes it, then writes
// the results.
[[gnu::noinline]] void readAndDeliver(JNIEnv* env, const CifFile* file, const CifOutputs& out) {
    // Zeros reach Java for whatever the reader does not give: a cell value
    // the file lacks, and everything but the count after a failed read.
    CifStructure read{};
    Atoms list{};
    bool ok = false;
    if (file != nullptr) {
        // The file's own operation list, when it has one, decides number and
        // setting; a setting the catalogue lacks reads as 0, which makeLatticeC
        // then refuses instead of expanding the atoms with the wrong operations.
        ok = readCifFile(*file, &read, list.labels.data(), list.positions.data()) == CifFailure::kNone;
        closeCifFile(*file);
    }
    // The buffers hold no more than the capacity, whatever a reader reports.
    int atoms = read.count;
    int group = read.spaceGroup;
    int setting = read.choice;
    if (!ok || atoms < 0 || atoms > kAtomCapacity) {
        atoms = kReadFailed;
        group = 0;
        setting = 0;
        read.cellLengths.fill(0.0);
        read.cellAngles.fill(0.0);
    }

    const jsize labelRoom = env->GetArrayLength(out.labels);
    const jsize coordRoom = env->GetArrayLength(out.coords);
    if (atoms > labelRoom || atoms > coordRoom / kCoordsPerAtom) {
        if (writeScalar(env, out.count, kReadFailed)) {
            throwJavaf(env, kIllegalArgument,
                       "%d atoms read, but the label array holds %d and the coordinate array %d elements", atoms,
                       static_cast<int>(labelRoom), static_cast<int>(coordRoom));
        }
        return;
    }
    if (!writeScalar(env, out.count, atoms) || !writeScalar(env, out.spaceGroup, group) ||
        !writeScalar(env, out.choice, setting) || !writeCell(env, out.lengths, read.cellLengths) ||
        !writeCell(env, out.angles, read.cellAngles)) {
        return;
    }
    writeAtoms(env, out.labels, out.coords, atoms, list);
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
    CifFile file{};
    const OpenedPath opened = openJavaPath(env, path, &file);
    if (opened == OpenedPath::kException) {
        return;
    }
    readAndDeliver(env, opened == OpenedPath::kOpened ? &file : nullptr,
                   CifOutputs{count, spaceGroup, choice, lengths, angles, labels, coords});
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
