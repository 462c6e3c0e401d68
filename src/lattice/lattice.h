// The lattice builder: expansion of an asymmetric unit into every atom of the
// unit cell, duplicate elimination among the images of one atom, and two
// internal helpers (Cartesian transform, debug listing).
#pragma once

#include "symmetry/atoms.h"

namespace vantor {

struct ClosedSetting;

// Statuses of makeLattice. A capacity refusal is told apart from a catalogue
// failure so that the JNI layer can raise an exception for it only.
inline constexpr int kLatticeOk = 0;
inline constexpr int kLatticeFailed = 1;
inline constexpr int kLatticeOverCapacity = 2;

// Replaces the asymmetric unit in (count, labels, positions) by the unit cell.
// On any status but 0 the caller's data are exactly as they were.
int makeLattice(int spaceGroup, int choice, int* count, LabelSlot* labels, const double* cellLengths,
                double* positions);

// The same, also reporting how many images each input atom kept (entry i for
// input atom i; written only on success), so that a caller can tell which
// input atom each result atom comes from.
int makeLattice(int spaceGroup, int choice, int* count, LabelSlot* labels, const double* cellLengths,
                double* positions, int* imagesPerAtom);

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

// The expansion of a setting the catalogue closed at compile time, shared by
// both editions' makeLattice once their lookup has answered.
int expandSetting(const ClosedSetting& setting, int* count, LabelSlot* labels, const double* cellLengths,
                  double* positions, int* imagesPerAtom = nullptr);

// Every coordinate fully into [0, 1): a value that lands on 1.0 after
// rounding becomes 0.0.
double wrapIntoCell(double value);

}  // namespace vantor
