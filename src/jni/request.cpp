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
// frame, and, when the result might not fit, a count of it. The count waits
// for the block to fill: a result that never leaves the block is checked
// once it is made, and a larger one is counted on from the first atom the
// block cannot take, only until the rest fits whatever it keeps, so that a
// result just above the raw bound costs far less than a second expansion.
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
// expansion streamed to Java, which refuses a result that does not fit
// before it writes anything.
struct CoordinateStreams {
    InputWindow window;
    const ImagePlan* plan;
    int limit;      // the largest result that the capacity and the caller's arrays allow
    jsize labelRoom;
    jsize coordRoom;
    bool settled;   // the result is known to fit within limit
    bool refused;   // it does not, and the exception that says so is pending
    int expanded;   // input atoms whose images are in the block or in Java
    int written;    // result atoms in Java
    int filled;     // result atoms in the block
    std::array<double, kCoordsPerAtom * kBlockAtoms> block;

    void write() {
        const int end = written + filled;
        readUpTo(window, end < window.atoms ? end : window.atoms);
        window.env->SetDoubleArrayRegion(window.coords, kCoordsPerAtom * written, kCoordsPerAtom * filled,
                                         block.data());
        written = end;
        filled = 0;
    }
    double* room(int rawImages);
    const double* atom(int i) { return nextAtom(window, i); }
    void keep(int images) {
        filled += images;
        ++expanded;
    }
};
static_assert(ImageSink<CoordinateStreams>);

bool refuseRoom(CoordinateStreams& s, int total) {
    s.refused = !requireAtomRoom(s.window.env, s.labelRoom, total, 1, "label array") ||
                !requireAtomRoom(s.window.env, s.coordRoom, total, kCoordsPerAtom, "coordinate array");
    return s.refused;
}

// Before anything is written: counts the images of the atoms not yet
// expanded, into the block's last room for one atom, until the rest fits
// within the limit whatever it keeps. False, with the exception thrown, when
// the result does not fit.
[[gnu::noinline]] bool settleCount(CoordinateStreams& s, int rawImages) {
    double* scratch = &s.block[kCoordsPerAtom * (kBlockAtoms - rawImages)];
    const int atoms = s.window.atoms;
    int total = s.filled;
    for (int j = s.expanded; total > s.limit - (atoms - j) * rawImages; ++j) {
        if (j == atoms) {
            // Counted to the end, within the capacity: the arrays are too short.
            refuseRoom(s, total);
            return false;
        }
        const int n = imagesOfAtom(*s.plan, nextAtom(s.window, j), scratch);
        if (n > kAtomCapacity - total) {
            throwJavaf(s.window.env, kIllegalArgument, "the unit cell would exceed the capacity of %d atoms",
                       kAtomCapacity);
            s.refused = true;
            return false;
        }
        total += n;
    }
    if (atoms > kWindowAtoms) {
        s.window.read = s.expanded;  // the count has moved the window on: read again from there
    }
    s.settled = true;
    return true;
}

double* CoordinateStreams::room(int rawImages) {
    // Unsettled, the block keeps room for one atom's raw images behind those
    // it holds, for the count, which then comes before the first write.
    if (!settled && filled > kBlockAtoms - 2 * rawImages && !settleCount(*this, rawImages)) {
        return nullptr;
    }
    if (filled > kBlockAtoms - rawImages) {
        write();
    }
    return &block[kCoordsPerAtom * filled];
}

// Everything after the coordinate check, in the request's local frame.
bool expandInFrame(JNIEnv* env, int spaceGroup, int choice, CoordinateStreams& out, const double* cellLengths,
                   jobjectArray labels, int* result) {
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
    out.plan = &plan;
    out.limit = kAtomCapacity;
    out.limit = out.labelRoom < out.limit ? out.labelRoom : out.limit;
    out.limit = out.coordRoom / kCoordsPerAtom < out.limit ? out.coordRoom / kCoordsPerAtom : out.limit;
    // At most the raw bound: a bound that fits needs no count.
    out.settled = atoms * plan.rawImages <= out.limit;
    std::array<std::uint8_t, kAtomCapacity> kept;
    int total = 0;
    if (expandAtoms(plan, atoms, out, kept.data(), &total) != LatticeStatus::kOk) {
        if (!out.refused) {
            throwJavaf(env, kIllegalArgument, "the unit cell would exceed the capacity of %d atoms", kAtomCapacity);
        }
        return false;
    }
    // A result that never left the block has not been counted: still nothing in Java.
    if (!out.settled && refuseRoom(out, total)) {
        return false;
    }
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
    streams.labelRoom = labelRoom;
    streams.coordRoom = coordRoom;
    streams.refused = false;
    streams.expanded = 0;
    streams.written = 0;
    streams.filled = 0;
    if (!checkCoordinates(env, window)) {
        return false;
    }
    // One local frame for every reference the request makes.
    if (env->PushLocalFrame(labelReferences(atoms)) != 0) {
        return false;
    }
    const bool expanded = expandInFrame(env, spaceGroup, choice, streams, cellLengths.data(), labels, result);
    env->PopLocalFrame(nullptr);
    return expanded;
}

}  // namespace vantor
