// A lattice request through JNI, with a small native frame: the caller's
// coordinates are read through a window of 500 atoms and the images go back
// to Java in blocks, so the request never holds a whole list of atoms.
//
// Why a window of 500 is enough: the images of input atom i start at result
// element base_i >= i, so writing them overwrites only coordinates of later
// input atoms, which must have been read before. Every atom keeps at least
// one image, so a result of R <= 1000 atoms has R >= base_i + (atoms - i)
// and the atoms still to be expanded whose coordinates lie below base_i are
// at most min(atoms - i, base_i - i) <= R / 2 <= 500 (and likewise behind the
// images of atom i, when a block is written after it).
//
// Everything that can fail comes before the first write: the checks, the
// label check (which makes the only object the request needs), the local
// frame, and, when the result might not fit, a first pass that counts it.
#include "jni/request.h"

#include <array>
#include <cstdint>

#include "jni/checks.h"
#include "jni/labels.h"
#include "lattice/lattice.h"

namespace vantor {
namespace {

inline constexpr int kWindowAtoms = kAtomCapacity / 2;
inline constexpr int kBlockAtoms = 256;  // the result, written to Java a block at a time
static_assert(kBlockAtoms >= kMaxCentredOperations, "a block holds the raw images of any atom");
static_assert(kMaxCentredOperations <= UINT8_MAX, "an atom's image count fits a byte");

// The caller's coordinates, read ahead of the expansion: atoms [0, read) have
// been read, atom j into slot j % kWindowAtoms.
struct InputWindow {
    jdoubleArray coords;
    int atoms;
    int read;
    std::array<double, kCoordsPerAtom * kWindowAtoms> ring;
};

// Reads atoms [window.read, target); their slots hold no atom still needed.
void readUpTo(JNIEnv* env, InputWindow& w, int target) {
    while (w.read < target) {
        const int slot = w.read % kWindowAtoms;
        const int run = target - w.read < kWindowAtoms - slot ? target - w.read : kWindowAtoms - slot;
        env->GetDoubleArrayRegion(w.coords, kCoordsPerAtom * w.read, kCoordsPerAtom * run,
                                  &w.ring[kCoordsPerAtom * slot]);
        w.read += run;
    }
}

const double* atomAt(const InputWindow& w, int atom) { return &w.ring[kCoordsPerAtom * (atom % kWindowAtoms)]; }

// Every coordinate that will be read, checked; the window keeps them when
// they fit, and starts over otherwise.
bool checkCoordinates(JNIEnv* env, InputWindow& w) {
    for (int first = 0; first < w.atoms; first += kWindowAtoms) {
        const int run = w.atoms - first < kWindowAtoms ? w.atoms - first : kWindowAtoms;
        env->GetDoubleArrayRegion(w.coords, kCoordsPerAtom * first, kCoordsPerAtom * run, w.ring.data());
        if (!requireFiniteCoordinates(env, w.ring.data(), run, first)) {
            return false;
        }
    }
    w.read = w.atoms <= kWindowAtoms ? w.atoms : 0;
    return true;
}

// The result count and each atom's share of it, without writing anything.
int countImages(JNIEnv* env, InputWindow& w, const ImagePlan& plan, double* scratch, std::uint8_t* kept) {
    int total = 0;
    for (int i = 0; i < w.atoms; ++i) {
        if (i == w.read) {
            readUpTo(env, w, w.atoms - i < kWindowAtoms ? w.atoms : i + kWindowAtoms);
        }
        kept[i] = static_cast<std::uint8_t>(imagesOfAtom(plan, atomAt(w, i), scratch));
        total += kept[i];
    }
    if (w.atoms > kWindowAtoms) {
        w.read = 0;
    }
    return total;
}

struct ResultBlocks {
    jdoubleArray coords;
    int written;  // result atoms in Java
    int filled;   // result atoms in the block
    std::array<double, kCoordsPerAtom * kBlockAtoms> block;
};

void writeBlock(JNIEnv* env, InputWindow& w, ResultBlocks& out) {
    const int end = out.written + out.filled;
    readUpTo(env, w, end < w.atoms ? end : w.atoms);
    env->SetDoubleArrayRegion(out.coords, kCoordsPerAtom * out.written, kCoordsPerAtom * out.filled,
                              out.block.data());
    out.written = end;
    out.filled = 0;
}

// The expansion, its images streamed to Java; returns the result count.
int streamImages(JNIEnv* env, InputWindow& w, const ImagePlan& plan, ResultBlocks& out, std::uint8_t* kept) {
    for (int i = 0; i < w.atoms; ++i) {
        if (out.filled > kBlockAtoms - plan.rawImages) {
            writeBlock(env, w, out);
        }
        if (i == w.read) {
            readUpTo(env, w, w.atoms - i < kWindowAtoms ? w.atoms : i + kWindowAtoms);
        }
        kept[i] = static_cast<std::uint8_t>(imagesOfAtom(plan, atomAt(w, i), &out.block[kCoordsPerAtom * out.filled]));
        out.filled += kept[i];
    }
    if (out.filled > 0) {
        writeBlock(env, w, out);
    }
    return out.written;
}

// Everything after the coordinate check, in the request's local frame.
bool expandInFrame(JNIEnv* env, int spaceGroup, int choice, InputWindow& window, const double* cellLengths,
                   jobjectArray labels, jsize labelRoom, jsize coordRoom, int* result) {
    const int atoms = window.atoms;
    LabelRoute route{};
    if (!checkLabels(env, labels, atoms, &route)) {
        return false;
    }
    const ClosedSetting* setting = settingOfRequest(spaceGroup, choice);
    if (setting == nullptr) {
        return false;
    }

    ImagePlan plan;
    planImages(*setting, cellLengths, &plan);
    ResultBlocks out;
    out.coords = window.coords;
    out.written = 0;
    out.filled = 0;
    std::array<std::uint8_t, kAtomCapacity> kept;
    // The result is at most `bound`; when that might not fit, count first.
    const int bound = atoms * plan.rawImages;
    if (bound > kAtomCapacity || bound > labelRoom || bound > coordRoom / kCoordsPerAtom) {
        const int total = countImages(env, window, plan, out.block.data(), kept.data());
        if (total > kAtomCapacity) {
            throwJavaf(env, kIllegalArgument, "the unit cell would exceed the capacity of %d atoms", kAtomCapacity);
            return false;
        }
        if (!requireAtomRoom(env, labelRoom, total, 1, "label array") ||
            !requireAtomRoom(env, coordRoom, total, kCoordsPerAtom, "coordinate array")) {
            return false;
        }
    }
    const int total = streamImages(env, window, plan, out, kept.data());
    placeLabels(env, labels, atoms, kept.data(), total, route);
    *result = total;
    return true;
}

}  // namespace

bool expandRequest(JNIEnv* env, int spaceGroup, int choice, int atoms, jdoubleArray cell, jobjectArray labels,
                   jdoubleArray coords, int* result) {
    atoms = atoms > 0 ? atoms : 0;
    const jsize labelRoom = env->GetArrayLength(labels);
    const jsize coordRoom = env->GetArrayLength(coords);
    if (!requireAtomRoom(env, labelRoom, atoms, 1, "label array") ||
        !requireAtomRoom(env, coordRoom, atoms, kCoordsPerAtom, "coordinate array")) {
        return false;
    }
    std::array<double, kCellValues> cellLengths{};
    env->GetDoubleArrayRegion(cell, 0, kCellValues, cellLengths.data());
    if (!requireCellLengths(env, cellLengths.data())) {
        return false;
    }
    InputWindow window;
    window.coords = coords;
    window.atoms = atoms;
    window.read = 0;
    if (!checkCoordinates(env, window)) {
        return false;
    }
    // One local frame for every reference the request makes.
    if (env->PushLocalFrame(labelReferences(atoms)) != 0) {
        return false;
    }
    const bool expanded = expandInFrame(env, spaceGroup, choice, window, cellLengths.data(), labels, labelRoom,
                                        coordRoom, result);
    env->PopLocalFrame(nullptr);
    return expanded;
}

}  // namespace vantor
