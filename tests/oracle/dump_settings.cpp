// Prints every setting of the catalogue as the library closes it, one line per
// setting, for oracle.py to compare with an independent library:
//
//   number choice name latticeType status | index m00 ... m22 tx ty tz | ...
//
// with one "|" group per member operation in ascending index order and each
// translation component as numerator/denominator, exactly as the closure left
// it. Centring is not applied here; that is the lattice builder's job and the
// oracle adds it from the lattice type.
#include <cstdio>

#include "catalogue/generator2.h"
#include "symmetry/rotation.h"
#include "symmetry/spacegroup.h"

namespace {

// Returns false when the lookup refuses the setting; it has printed why.
bool dumpSetting(int spaceGroup, int choice, int* choiceCount) {
    int reported = choice;
    char name[vantor::kNameCapacity] = {};
    int generatorCount = 0;
    int rotations[vantor::kRotationSlots] = {};
    vantor::Fraction translations[vantor::kRotationSlots * 3] = {};
    if (vantor::generator(spaceGroup, &reported, name, &generatorCount, rotations, translations) != 0) {
        return false;
    }
    *choiceCount = reported;

    const int latticeType = vantor::latticeCode(vantor::latticeTypeFromName(name));
    const bool cubicFamily = latticeType > 0;
    const vantor::RotationSet& set = cubicFamily ? vantor::kCubicSet : vantor::kHexagonalSet;
    const int n = cubicFamily ? vantor::kCubicOperations : vantor::kHexagonalOperations;
    vantor::ProductTable table;
    vantor::makeProductTable(n, set, table);

    int operations[vantor::kRotationSlots] = {};
    vantor::FracVector fracVectors[vantor::kRotationSlots] = {};
    for (int g = 0; g < generatorCount; ++g) {
        operations[g] = rotations[g];
        fracVectors[g] = vantor::FracVector{translations[3 * g], translations[3 * g + 1],
                                            translations[3 * g + 2]};
    }
    const int status = vantor::generateSpaceGroup(generatorCount, operations, table, set, fracVectors);

    std::printf("%d %d %s %d %d", spaceGroup, choice, name, latticeType, status);
    for (int k = 0; k < vantor::kRotationSlots; ++k) {
        if (operations[k] != 1) {
            continue;
        }
        std::printf(" | %d", k);
        for (int e = 0; e < 9; ++e) {
            std::printf(" %d", set[k][e]);
        }
        for (const vantor::Fraction& f : fracVectors[k]) {
            std::printf(" %d/%d", f.numerator, f.denominator);
        }
    }
    std::printf("\n");
    return true;
}

}  // namespace

int main() {
    int failures = 0;
    for (int spaceGroup = 1; spaceGroup <= vantor::kRecordCount; ++spaceGroup) {
        int choiceCount = 1;
        for (int choice = 1; choice <= choiceCount; ++choice) {
            if (!dumpSetting(spaceGroup, choice, &choiceCount)) {
                std::printf("lookup failed: %d %d\n", spaceGroup, choice);
                ++failures;
                break;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
