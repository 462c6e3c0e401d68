// The 530 records of the Hall list, reached by Hall number or setting code.
#include "catalogue/hall_settings.h"

#include "catalogue/hall_table.h"

namespace vantor {

using hall_table::kSettings;

const ClosedSetting* hallSettingOf(int hallNumber) {
    return hallNumber >= 1 && hallNumber <= kHallSettingCount ? &kSettings[hallNumber - 1] : nullptr;
}

int hallNumberOf(const ClosedSetting& setting) { return static_cast<int>(&setting - kSettings.data()) + 1; }

const ClosedSetting* findHallSetting(int spaceGroup, int code) {
    if (code <= kHallCodeBase || code > kHallCodeBase + kHallSettingCount) {
        return nullptr;
    }
    const ClosedSetting& s = kSettings[code - kHallCodeBase - 1];
    return s.spaceGroup == spaceGroup ? &s : nullptr;
}

}  // namespace vantor
