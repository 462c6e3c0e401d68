// Prints every setting that the library ships, closed at compile time, one
// line per setting, for the oracle scripts to compare with independent
// references:
//
//   number choice latticeType count | index m00 ... m22 tx ty tz | ...
//
// with one "|" group per member operation in the stored order and each
// translation component in twelfths, exactly as the table holds it. Centring
// is not applied here; that is the lattice builder's job and the oracle adds
// it from the lattice type.
//
// The walk asks for every choice until the lookup refuses one, and also asks
// for the numbers just outside 1..230, so that a setting the table should not
// hold shows up in the dump instead of going unnoticed.
#include <cstdio>

#include "catalogue/settings.h"
#include "symmetry/rotation.h"

namespace {

constexpr int kLastSpaceGroup = 230;
constexpr int kChoiceProbe = 8;  // more than any space group has

void dumpSetting(const vantor::ClosedSetting& s) {
    const int latticeType = static_cast<int>(s.latticeType);
    // Positive lattice types are the cubic family's letters.
    const vantor::RotationSet& set = latticeType > 0 ? vantor::kCubicSet : vantor::kHexagonalSet;
    std::printf("%d %d %d %d", static_cast<int>(s.spaceGroup), static_cast<int>(s.code), latticeType,
                static_cast<int>(s.count));
    for (int m = 0; m < s.count; ++m) {
        const int k = s.operations[m];
        std::printf(" | %d", k);
        for (int e = 0; e < 9; ++e) {
            std::printf(" %d", set[k][e]);
        }
        for (int axis = 0; axis < 3; ++axis) {
            std::printf(" %d", static_cast<int>(s.translations[m][axis]));
        }
    }
    std::printf("\n");
}

}  // namespace

int main() {
    for (int spaceGroup = 0; spaceGroup <= kLastSpaceGroup + 1; ++spaceGroup) {
        for (int choice = 0; choice <= kChoiceProbe; ++choice) {
            const vantor::ClosedSetting* s = vantor::findClosedSetting(spaceGroup, choice);
            if (s == nullptr) {
                continue;
            }
            if (s->spaceGroup != spaceGroup || s->code != choice) {
                std::printf("lookup of %d %d returned setting %d %d\n", spaceGroup, choice,
                            static_cast<int>(s->spaceGroup), static_cast<int>(s->code));
            }
            dumpSetting(*s);
        }
    }
    return 0;
}
