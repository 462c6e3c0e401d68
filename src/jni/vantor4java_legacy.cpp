// The legacy edition's entry points: everything travels in the arguments,
// each scalar as element 0 of an int[]; no field is read and nothing is
// cached.
#include <jni.h>

#include <array>

#include "cif/file.h"
#include "jni/cif_bytes.h"
#include "cif/parser.h"
#include "jni/checks.h"
#include "jni/exceptions.h"
#include "jni/label_text.h"
#include "jni/labels.h"
#include "jni/path.h"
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

// readCIF writes every one of its arrays: no two of one type may be the same.
bool requireDistinctOutputs(JNIEnv* env, jintArray count, jintArray spaceGroup, jintArray choice) {
    return requireDistinct(env, count, spaceGroup, "count array", "space-group array") &&
           requireDistinct(env, count, choice, "count array", "setting array") &&
           requireDistinct(env, spaceGroup, choice, "space-group array", "setting array");
}

bool requireDistinctOutputs(JNIEnv* env, jdoubleArray lengths, jdoubleArray angles, jdoubleArray coords) {
    return requireDistinct(env, lengths, angles, "cell lengths array", "cell angles array") &&
           requireDistinct(env, lengths, coords, "cell lengths array", "coordinate array") &&
           requireDistinct(env, angles, coords, "cell angles array", "coordinate array");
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
// the results: everything that can fail first, the count last.
[[gnu::noinline]] void readAndDeliver(JNIEnv* env, const CifFile* file, const CifOutputs& out) {
    // Zeros reach Java for whatever the reader does not give: a cell value
    // the file lacks, and everything but the count after a failed read.
    CifStructure read{};
    // Not cleared: only the atoms read, which the reader writes whole, are looked at.
    Atoms list;
    bool ok = false;
    if (file != nullptr) {
        // The file's own operation list, when it has one, decides number and
        // setting; a setting the catalogue lacks reads as 0, which makeLatticeC
        // then refuses instead of expanding the atoms with the wrong operations.
        ok = readCifBytesOf(env, *file, &read, list.labels.data(), list.positions.data()) == CifFailure::kNone;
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
        throwJavaf(env, kIllegalArgument,
                   "%d atoms read, but the label array holds %d and the coordinate array %d elements", atoms,
                   static_cast<int>(labelRoom), static_cast<int>(coordRoom));
        return;
    }
    if (env->PushLocalFrame(readLabelReferences(atoms > 0 ? atoms : 0)) != 0) {
        return;
    }
    for (int i = 0; i < atoms; ++i) {
        if (!isAsciiLabel(list.labels[i])) {
            list.labels[i] = sanitizeLabel(list.labels[i]);
        }
    }
    // The labels first: they alone can fail, and then nothing is written.
    if (storeReadLabels(env, out.labels, list.labels.data(), atoms > 0 ? atoms : 0)) {
        if (atoms > 0) {
            env->SetDoubleArrayRegion(out.coords, 0, kCoordsPerAtom * atoms, list.positions.data());
        }
        writeScalar(env, out.spaceGroup, group);
        writeScalar(env, out.choice, setting);
        env->SetDoubleArrayRegion(out.lengths, 0, kCellValues, read.cellLengths.data());
        env->SetDoubleArrayRegion(out.angles, 0, kCellValues, read.cellAngles.data());
        writeScalar(env, out.count, atoms);
    }
    env->PopLocalFrame(nullptr);
}

}  // namespace

extern "C" {

// Reads a CIF file into the arrays. A file that cannot be read gives count -1
// and zeros for space group, setting, lengths and angles, and leaves labels
// and coordinates alone; arrays too short for the atoms read are refused with
// IllegalArgumentException and nothing written, as are two arguments that are
// the same array. Either everything is written (the count last) or nothing is.
JNIEXPORT void JNICALL Java_jp_nelvaro_vantor_Vantor_readCIF(JNIEnv* env, jclass, jstring path, jintArray count,
                                                             jintArray spaceGroup, jintArray choice,
                                                             jdoubleArray lengths, jdoubleArray angles,
                                                             jobjectArray labels, jdoubleArray coords) {
    if (!requireNonNull(env, path, "path") || !requireScalarArray(env, count, "count array") ||
        !requireScalarArray(env, spaceGroup, "space-group array") ||
        !requireScalarArray(env, choice, "setting array") || !requireCellArray(env, lengths, "cell lengths array") ||
        !requireCellArray(env, angles, "cell angles array") || !requireNonNull(env, labels, "label array") ||
        !requireNonNull(env, coords, "coordinate array") || !requireDistinctOutputs(env, count, spaceGroup, choice) ||
        !requireDistinctOutputs(env, lengths, angles, coords)) {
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
        !requireCellArray(env, cell, "cell lengths array") || !requireNonNull(env, coords, "coordinate array") ||
        !requireDistinct(env, cell, coords, "cell lengths array", "coordinate array")) {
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
