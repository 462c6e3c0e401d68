// Expands one generic point through the edition's makeLattice in every
// setting of the Hall list, by the code that the list gives it, and prints
// one line per Hall number for expansion_oracle.py:
//   H G CODE N  x y z  x y z ...
// (N images, coordinates with 17 significant digits). A refused request
// prints N as -1.
#include <cstdio>

#include "catalogue/hall_settings.h"
#include "lattice/lattice.h"

int main() {
    using namespace vantor;
    static AtomList<kAtomCapacity> list;
    const double cell[3] = {10.0, 10.0, 10.0};
    for (int h = 1; h <= kHallSettingCount; ++h) {
        const ClosedSetting* s = hallSettingOf(h);
        list.count = 1;
        list.labels[0] = LabelSlot{'X'};
        list.positions[0] = 0.1127;
        list.positions[1] = 0.2381;
        list.positions[2] = 0.3659;
        const LatticeStatus status =
            makeLattice(s->spaceGroup, s->code, &list.count, list.labels.data(), cell, list.positions.data());
        std::printf("%d %d %d %d", h, s->spaceGroup, s->code, status == LatticeStatus::kOk ? list.count : -1);
        for (int i = 0; status == LatticeStatus::kOk && i < 3 * list.count; ++i) {
            std::printf(" %.17g", list.positions[i]);
        }
        std::printf("\n");
    }
    return 0;
}
