// The lattice builder: expansion of an asymmetric unit into every atom of the
// unit cell, duplicate elimination among the images of one atom, and two
// internal helpers (Cartesian transform, debug listing).
#pragma once

#include <array>

#include "lattice/thinning.h"
#include "symmetry/atoms.h"
#include "symmetry/operation.h"
#include "symmetry/types.h"

namespace vantor {

struct ClosedSetting;

// The outcome of an expansion. A capacity refusal is told apart from a
// catalogue failure so that the JNI layer can raise an exception for it only.
// The dumps print them as the numbers 0, 1 and 2.
enum class LatticeStatus { kOk, kFailed, kOverCapacity };

// Replaces the asymmetric unit in (count, labels, positions) by the unit cell,
// through the same loop as a request from Java (lattice/expansion.h). On any
// status but kOk the caller's data are exactly as they were.
LatticeStatus makeLattice(int spaceGroup, int choice, int* count, LabelSlot* labels, const double* cellLengths,
                          double* positions);

// 1 if two fractional positions coincide within 0.1 length units on every
// axis, a difference close to one cell edge counting as none.
int compInternalPos(const double* first, const double* second, const double* cellLengths);

// Removes every entry that coincides with an earlier kept one, in place and in
// order; returns the new count.
int eliminateDupli(int count, double* positions, const double* cellLengths);

// Fractional to Cartesian coordinates, in place; angles in degrees.
void transformLattice(int count, const LabelSlot* labels, double* positions, const double* cellLengths,
                      const double* cellAngles);

void printAtomList(int count, const LabelSlot* labels, const double* positions);

// The closed setting of a request, or nullptr once the edition's catalogue
// lookup has printed why there is none: the one thing in which the editions'
// expansions differ. makeLattice and the JNI request start with it.
const ClosedSetting* settingOfRequest(int spaceGroup, int choice);

// ---------------------------------------------------------------------------
// The images of one atom at a time: what the expansion loop
// (lattice/expansion.h) applies to each input atom.

// The largest coordinate, in magnitude, whose images are all finite: an image
// coordinate sums at most two input coordinates (plan.cpp proves it of both
// rotation sets), a translation below 1 and a centring shift below 1.
inline constexpr double kLargestCoordinate = 0x1p1022;

// One request's operations (in the setting's order), centring and cell,
// turned into doubles once for all its atoms.
struct ImagePlan {
    int operations;
    int blocks;     // the operation images and one block per centring translation
    int rawImages;  // operations * blocks: the room imagesOfAtom writes into
    // Entry e = 3 * row + column of operation k's matrix is matrix[e][k], so
    // that one coordinate of every operation image is one loop.
    std::array<std::array<double, kRotationSlots>, 9> matrix;
    std::array<std::array<double, kRotationSlots>, 3> translation;
    std::array<std::array<double, 3>, kCentringBlocksMax - 1> shifts;
    std::array<double, 3> cellLengths;
    GridShape grid;
    // An atom none of whose images but itself lies within generalReach of
    // it on every axis (the distance to the nearest lattice copy) keeps all
    // its images; generalTest is false where no atom can (lengths not finite
    // and positive, or tolerances of half the edge).
    bool generalTest;
    double generalReach;
};

void planImages(const ClosedSetting& setting, const double* cellLengths, ImagePlan* plan);

// Writes the kept images of the atom at `atom` (x, y, z) to images, in image
// order, and returns how many were kept; images must have room for
// plan.rawImages positions.
int imagesOfAtom(const ImagePlan& plan, const double* atom, double* images);

// Every coordinate fully into [0, 1): a value that lands on 1.0 after
// rounding becomes 0.0.
double wrapIntoCell(double value);

// From 2^52 to 2^53 the doubles are the integers: (v + this) - this is v
// rounded to the nearest integer, ties to even, for |v| below 2^51.
inline constexpr double kIntegers = 0x1.8p52;
static_assert(kIntegers + 0.5 == kIntegers && kIntegers + 1.0 != kIntegers);

// out[k] = wrapIntoCell(in[k] + shift) for k < n, in one loop that
// vectorises; for values whose magnitude is below 2^51 and a shift other
// than -0.0 (in may be out).
void wrapCoordinates(const double* in, double shift, int n, double* out);

// The images raw[axis][k] of block b, k < n, b < blocks, shifted by
// shifts[b - 1] after block 0, wrapped as by wrapIntoCell into
// out[3 * (n * b + k) + axis]; answers how many lie within reach of `atom` on
// every axis, the distance taken to the nearest lattice copy, and stops,
// with the images unfinished, once more than one does. For image values
// below 2^51 in magnitude, shifts other than -0.0 and an atom within a half
// of 0 on every axis.
int wrapImagesNearAtom(const double* const raw[3], int n, int blocks, const std::array<double, 3>* shifts,
                       const double* atom, double reach, double* out);

}  // namespace vantor
