// A lattice request through JNI, with a small native frame: the expansion
// loop of lattice/expansion.h, its sink taking the caller's coordinates into
// one array of 756 atoms and sending the images back to Java from there in
// blocks, so the request never holds a whole list of atoms.
//
// The array serves in one of two ways. An input of at most 500 atoms lies in
// it whole, at its top, and the images gather below it, up to the first atom
// still to be expanded: each atom expanded frees its slot. A larger input is
// read through a window of 500 atoms (the array's first 500 slots), and the
// images gather in the block of 256 behind it.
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
// until the images would have to be written: a result that never has to be
// is checked once it is made, and a larger one is counted on from the first
// atom there is no room for, only until the rest fits whatever it keeps, so
// that a result just above the raw bound costs far less than a second
// expansion.
#include "jni/request.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "jni/checks.h"
#include "jni/labels.h"
#include "lattice/expansion.h"
#include "lattice/lattice.h"

namespace vantor {
namespace {

inline constexpr int kWindowAtoms = kAtomCapacity / 2;
inline constexpr int kBlockAtoms = 256;  // behind the window: the images, written to Java a block at a time
inline constexpr int kSpaceAtoms = kWindowAtoms + kBlockAtoms;
static_assert(kBlockAtoms >= kMaxCentredOperations, "a block holds the raw images of any atom");

// The caller's coordinate array both ways: the input read, the images
// written back a block at a time. As a sink, the expansion streamed to Java,
// which refuses a result that does not fit before it writes anything.
struct CoordinateStreams {
    JNIEnv* env;  // of the request
    jdoubleArray coords;
    int atoms;
    bool resident;  // every input atom lies in space, at its top (atoms <= kWindowAtoms)
    int read;       // read through the window: atoms [0, read), atom j in slot j % kWindowAtoms
    const ImagePlan* plan;
    int limit;  // the largest result that the capacity and the caller's arrays allow
    jsize labelRoom;
    jsize coordRoom;
    bool settled;  // the result is known to fit within limit
    bool refused;  // it does not, and the exception that says so is pending
    int expanded;  // input atoms whose images are in space or in Java
    int written;   // result atoms in Java
    int filled;    // result atoms in space
    std::array<double, kCoordsPerAtom * kSpaceAtoms> space;

    int top() const { return kSpaceAtoms - atoms; }  // the slot of a resident input's first atom
    double* images() { return &space[resident ? 0 : kCoordsPerAtom * kWindowAtoms]; }
    // Result atoms that fit behind those in space, before an input atom still needed.
    int free() const { return (resident ? top() + expanded : kBlockAtoms) - filled; }

    void readUpTo(int target);
    void write();
    double* room(int rawImages);
    const double* atom(int i);
    void keep(int images) {
        filled += images;
        ++expanded;
    }
};
static_assert(ImageSink<CoordinateStreams>);

// Reads atoms [read, target) into the window; their slots hold no atom still needed.
void CoordinateStreams::readUpTo(int target) {
    while (read < target) {
        const int slot = read % kWindowAtoms;
        const int run = target - read < kWindowAtoms - slot ? target - read : kWindowAtoms - slot;
        env->GetDoubleArrayRegion(coords, kCoordsPerAtom * read, kCoordsPerAtom * run, &space[kCoordsPerAtom * slot]);
        read += run;
    }
}

// Atom i, asked for in ascending order: the window moves on when i reaches
// its end.
const double* CoordinateStreams::atom(int i) {
    if (resident) {
        return &space[kCoordsPerAtom * (top() + i)];
    }
    if (i == read) {
        readUpTo(atoms - i < kWindowAtoms ? atoms : i + kWindowAtoms);
    }
    return &space[kCoordsPerAtom * (i % kWindowAtoms)];
}

void CoordinateStreams::write() {
    const int end = written + filled;
    if (!resident) {
        readUpTo(end < atoms ? end : atoms);
    }
    env->SetDoubleArrayRegion(coords, kCoordsPerAtom * written, kCoordsPerAtom * filled, images());
    written = end;
    filled = 0;
}

// Every coordinate that will be read, checked; a resident input stays where
// it was read, a larger one is read again through the window.
bool checkCoordinates(CoordinateStreams& s) {
    if (s.resident) {
        double* input = &s.space[kCoordsPerAtom * s.top()];
        s.env->GetDoubleArrayRegion(s.coords, 0, kCoordsPerAtom * s.atoms, input);
        return requireFiniteCoordinates(s.env, input, s.atoms, 0);
    }
    for (int first = 0; first < s.atoms; first += kWindowAtoms) {
        const int run = s.atoms - first < kWindowAtoms ? s.atoms - first : kWindowAtoms;
        s.env->GetDoubleArrayRegion(s.coords, kCoordsPerAtom * first, kCoordsPerAtom * run, s.space.data());
        if (!requireFiniteCoordinates(s.env, s.space.data(), run, first)) {
            return false;
        }
    }
    s.read = 0;
    return true;
}

void refuseCapacity(CoordinateStreams& s) {
    throwJavaf(s.env, kIllegalArgument, "the unit cell would exceed the capacity of %d atoms", kAtomCapacity);
    s.refused = true;
}

bool refuseRoom(CoordinateStreams& s, int total) {
    s.refused = !requireAtomRoom(s.env, s.labelRoom, total, 1, "label array") ||
                !requireAtomRoom(s.env, s.coordRoom, total, kCoordsPerAtom, "coordinate array");
    return s.refused;
}

// Before anything is written: counts the images of the atoms not yet
// expanded, in the room for one atom behind the images in space, until the
// rest fits within the limit whatever it keeps. False, with the exception
// thrown, when the result does not fit.
[[gnu::noinline]] bool settleCount(CoordinateStreams& s, int rawImages) {
    double* scratch = s.images() + kCoordsPerAtom * s.filled;
    int total = s.filled;
    for (int j = s.expanded; total > s.limit - (s.atoms - j) * rawImages; ++j) {
        if (j == s.atoms) {
            // Counted to the end, within the capacity: the arrays are too short.
            refuseRoom(s, total);
            return false;
        }
        const int n = imagesOfAtom(*s.plan, s.atom(j), scratch);
        if (n > kAtomCapacity - total) {
            refuseCapacity(s);
            return false;
        }
        total += n;
    }
    if (!s.resident) {
        s.read = s.expanded;  // the count has moved the window on: read again from there
    }
    s.settled = true;
    return true;
}

double* CoordinateStreams::room(int rawImages) {
    // Unsettled, room for one atom's raw images is kept free behind the
    // images for the count, which so comes before the first write. (That
    // room is there: the space begins with at least kBlockAtoms free, and
    // an atom takes no more than its raw images.)
    if (!settled && free() < 2 * rawImages && !settleCount(*this, rawImages)) {
        return nullptr;
    }
    if (free() < rawImages) {
        write();
    }
    return images() + kCoordsPerAtom * filled;
}

// Everything after the coordinate check, in the request's local frame.
bool expandInFrame(JNIEnv* env, int spaceGroup, int choice, CoordinateStreams& out, const double* cellLengths,
                   jobjectArray labels, int* result) {
    const int atoms = out.atoms;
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
    out.limit = std::min({kAtomCapacity, static_cast<int>(out.labelRoom),
                          static_cast<int>(out.coordRoom / kCoordsPerAtom)});
    // At most the raw bound: a bound that fits needs no count.
    out.settled = atoms * plan.rawImages <= out.limit;
    std::array<std::uint8_t, kAtomCapacity> kept;
    int total = 0;
    if (expandAtoms(plan, atoms, out, kept.data(), &total) != LatticeStatus::kOk) {
        if (!out.refused) {
            refuseCapacity(out);
        }
        return false;
    }
    // A result that never had to be written has not been counted: nothing is in Java yet.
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
    streams.env = env;
    streams.coords = coords;
    streams.atoms = atoms;
    streams.resident = atoms <= kWindowAtoms;
    streams.read = 0;
    streams.labelRoom = labelRoom;
    streams.coordRoom = coordRoom;
    streams.refused = false;
    streams.expanded = 0;
    streams.written = 0;
    streams.filled = 0;
    if (!checkCoordinates(streams)) {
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
