// A lattice request through JNI, with a small native frame: the expansion
// loop of lattice/expansion.h, its sink reading the caller's coordinates
// through a window of 500 atoms and sending the images back to Java in
// blocks, so the request never holds a whole list of atoms.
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
#include "lattice/expansion.h"
#include "lattice/lattice.h"

namespace vantor {
namespace {

inline constexpr int kWindowAtoms = kAtomCapacity / 2;
inline constexpr int kBlockAtoms = 256;  // the result, written to Java a block at a time
static_assert(kBlockAtoms >= kMaxCentredOperations, "a block holds the raw images of any atom");

// The caller's coordinates, read ahead of the expansion: atoms [0, read) have
// been read, atom j into slot j % kWindowAtoms.
struct InputWindow {
    JNIEnv* env;  // of the request
    jdoubleArray coords;
    int atoms;
    int read;
    std::array<double, kCoordsPerAtom * kWindowAtoms> ring;
};

// Reads atoms [window.read, target); their slots hold no atom still needed.
void readUpTo(InputWindow& w, int target) {
    while (w.read < target) {
        const int slot = w.read % kWindowAtoms;
        const int run = target - w.read < kWindowAtoms - slot ? target - w.read : kWindowAtoms - slot;
        w.env->GetDoubleArrayRegion(w.coords, kCoordsPerAtom * w.read, kCoordsPerAtom * run,
                                    &w.ring[kCoordsPerAtom * slot]);
        w.read += run;
    }
}

// Atom i, asked for in ascending order: the window moves on when i reaches
// its end.
const double* nextAtom(InputWindow& w, int i) {
    if (i == w.read) {
        readUpTo(w, w.atoms - i < kWindowAtoms ? w.atoms : i + kWindowAtoms);
    }
    return &w.ring[kCoordsPerAtom * (i % kWindowAtoms)];
}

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

// The caller's coordinate array both ways: the input read through the
// window, the images written back a block at a time. As a sink, the
// expansion streamed to Java.
struct CoordinateStreams {
    InputWindow window;
    int written;  // result atoms in Java
    int filled;   // result atoms in the block
    std::array<double, kCoordsPerAtom * kBlockAtoms> block;

    void write() {
        const int end = written + filled;
        readUpTo(window, end < window.atoms ? end : window.atoms);
        window.env->SetDoubleArrayRegion(window.coords, kCoordsPerAtom * written, kCoordsPerAtom * filled,
                                         block.data());
        written = end;
        filled = 0;
    }
    double* room(int rawImages) {
        if (filled > kBlockAtoms - rawImages) {
            write();
        }
        return &block[kCoordsPerAtom * filled];
    }
    const double* atom(int i) { return nextAtom(window, i); }
    void keep(int images) { filled += images; }
};

// The expansion counted, without writing anything: the images go to the
// block, which only the pass that follows writes to Java.
struct CountingSink {
    CoordinateStreams& streams;

    double* room(int /*rawImages*/) { return streams.block.data(); }
    const double* atom(int i) { return streams.atom(i); }
    void keep(int /*images*/) {}
};
static_assert(ImageSink<CoordinateStreams> && ImageSink<CountingSink>);

// Everything after the coordinate check, in the request's local frame.
bool expandInFrame(JNIEnv* env, int spaceGroup, int choice, CoordinateStreams& out, const double* cellLengths,
                   jobjectArray labels, jsize labelRoom, jsize coordRoom, int* result) {
    const int atoms = out.window.atoms;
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
    std::array<std::uint8_t, kAtomCapacity> kept;
    int total = 0;
    // The result is at most `bound`; when that might not fit, count first.
    const int bound = atoms * plan.rawImages;
    if (bound > kAtomCapacity || bound > labelRoom || bound > coordRoom / kCoordsPerAtom) {
        CountingSink counting{out};
        if (expandAtoms(plan, atoms, counting, kept.data(), &total) != LatticeStatus::kOk) {
            throwJavaf(env, kIllegalArgument, "the unit cell would exceed the capacity of %d atoms", kAtomCapacity);
            return false;
        }
        if (!requireAtomRoom(env, labelRoom, total, 1, "label array") ||
            !requireAtomRoom(env, coordRoom, total, kCoordsPerAtom, "coordinate array")) {
            return false;
        }
        if (atoms > kWindowAtoms) {
            out.window.read = 0;  // the count has moved the window on: read again from the start
        }
    }
    // Counted or bounded, the result fits: this pass cannot be refused.
    expandAtoms(plan, atoms, out, kept.data(), &total);
    if (out.filled > 0) {
        out.write();
    }
    // Fails only when an exception was thrown into the thread while Java ran
    // (Thread.stop, a debugger): the count is then not written.
    if (!placeLabels(env, labels, atoms, kept.data(), total, route)) {
        return false;
    }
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
    CoordinateStreams streams;
    InputWindow& window = streams.window;
    window.env = env;
    window.coords = coords;
    window.atoms = atoms;
    window.read = 0;
    streams.written = 0;
    streams.filled = 0;
    if (!checkCoordinates(env, window)) {
        return false;
    }
    // One local frame for every reference the request makes.
    if (env->PushLocalFrame(labelReferences(atoms)) != 0) {
        return false;
    }
    const bool expanded = expandInFrame(env, spaceGroup, choice, streams, cellLengths.data(), labels, labelRoom,
                                        coordRoom, result);
    env->PopLocalFrame(nullptr);
    return expanded;
}

}  // namespace vantor
