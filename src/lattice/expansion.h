// The one loop that expands a request's atoms, whoever receives the images:
// makeLattice stages them for the caller's AtomList, the JNI layer sends them
// to Java in blocks. Each receiver is a sink; the loop, the order of the
// result and the capacity rule are the same for all of them.
#pragma once

#include <concepts>
#include <cstdint>

#include "lattice/lattice.h"

namespace vantor {

// Where the images of each atom go, and where the atom itself comes from: a
// sink that writes its images over its own input (the JNI layer's window on
// the caller's coordinates) must see every read and write in their order.
// For each input atom in turn the loop asks for room for its raw images,
// then for the atom, and then tells how many images it kept there.
template <class Sink>
concept ImageSink = requires(Sink& sink, int n) {
    // Room for n positions behind the images kept so far, or nullptr once
    // the sink has found that the result cannot be taken: the loop stops.
    { sink.room(n) } -> std::same_as<double*>;
    // Input atom n (x, y, z), asked for in ascending order.
    { sink.atom(n) } -> std::same_as<const double*>;
    // n of the images in the last room are kept.
    sink.keep(n);
};

// Expands atoms [0, atoms) of a plan's request into the sink, in input
// order, the kept images of atom i right behind those of atom i - 1, and
// writes each atom's share to kept[i] and the result's size to *total. A
// count of 0 or less is no atom. kOverCapacity as soon as the result would
// exceed kAtomCapacity atoms, so that no sink holds more than the capacity
// plus the raw images of one atom, or when the sink has no room to give.
template <ImageSink Sink>
LatticeStatus expandAtoms(const ImagePlan& plan, int atoms, Sink& sink, std::uint8_t* kept, int* total) {
    static_assert(kMaxCentredOperations <= UINT8_MAX, "an atom's image count fits a byte");
    if (atoms > kAtomCapacity) {
        return LatticeStatus::kOverCapacity;
    }
    int base = 0;
    for (int i = 0; i < atoms; ++i) {
        double* images = sink.room(plan.rawImages);
        if (images == nullptr) {
            return LatticeStatus::kOverCapacity;
        }
        const int n = imagesOfAtom(plan, sink.atom(i), images);
        if (n > kAtomCapacity - base) {
            return LatticeStatus::kOverCapacity;
        }
        kept[i] = static_cast<std::uint8_t>(n);
        base += n;
        sink.keep(n);
    }
    *total = base;
    return LatticeStatus::kOk;
}

}  // namespace vantor
