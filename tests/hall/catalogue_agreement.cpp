// The reference settings that keep a catalogue choice have exactly that
// catalogue setting's operations, and those with a code 1000 + h have none of
// their group's catalogue settings: proven at compile time against the
// closed settings that the library ships. Only units that include
// catalogue/settings_table.h see those as constants, so the proof lives here.
#include "catalogue/centring.h"
#include "catalogue/hall_table.h"
#include "catalogue/settings_table.h"

namespace vantor {
namespace {

// One operation set: the same lattice type and order, and every rotation of
// the record among the catalogue's members with a translation that differs
// by nothing or by a centring translation.
constexpr bool sameOperations(const HallSetting& record, const ClosedSetting& closed) {
    if (static_cast<int>(record.latticeType) != closed.latticeType || record.count != closed.count) {
        return false;
    }
    int position[kRotationSlots];
    for (int& p : position) {
        p = -1;
    }
    const std::int8_t* members = closed.operations.data();
    for (int j = 0; j < closed.count; ++j) {
        position[members[j]] = j;
    }
    const Centring& centring = centringOf(closed.latticeType);
    const std::int8_t* operations = record.operations.data();
    for (int m = 0; m < record.count; ++m) {
        const int j = position[operations[m]];
        if (j < 0) {
            return false;
        }
        const std::int8_t* ours = record.translations.data()[m].data();
        const std::int8_t* theirs = closed.translations.data()[j].data();
        bool found = false;
        for (int block = 0; block <= centring.copies && !found; ++block) {
            found = true;
            for (int axis = 0; axis < 3; ++axis) {
                const int shift = block == 0 ? 0 : centring.shifts[block - 1][axis];
                found = found && (theirs[axis] + shift) % kTwelfths == ours[axis];
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

constexpr bool agreeWithCatalogue() {
    for (const HallSetting& record : hall_table::kSettings) {
        const int group = record.spaceGroup;
        if (record.choice <= 3) {
            const int index = indexOfSetting(group, record.choice);
            if (index < 0 || !sameOperations(record, kClosedSettings[index])) {
                return false;
            }
            continue;
        }
        for (int i = kFirstSettingOf[group]; i < kFirstSettingOf[group + 1]; ++i) {
            if (sameOperations(record, kClosedSettings[i])) {
                return false;
            }
        }
    }
    return true;
}
static_assert(agreeWithCatalogue());

}  // namespace
}  // namespace vantor
