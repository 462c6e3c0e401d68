// The closed settings: their compile-time facts and their run-time access.
#include "catalogue/settings_table.h"

namespace vantor {
namespace {

constexpr bool everySettingClosed() {
    for (const ClosedSetting& s : kClosedSettings) {
        if (s.count < 1 || s.operations[0] != 0) {
            return false;
        }
    }
    return true;
}

constexpr bool translationsAreTwelfths() {
    for (const ClosedSetting& s : kClosedSettings) {
        for (int m = 0; m < s.count; ++m) {
            for (int axis = 0; axis < 3; ++axis) {
                if (s.translations[m][axis] < 0 || s.translations[m][axis] >= kTwelfths) {
                    return false;
                }
            }
        }
    }
    return true;
}

constexpr bool holds(int spaceGroup, int choice) { return indexOfSetting(spaceGroup, choice) >= 0; }

constexpr const ClosedSetting& setting(int spaceGroup, int choice) {
    return kClosedSettings[indexOfSetting(spaceGroup, choice)];
}

static_assert(everySettingClosed(), "every setting closes, with the identity first");
static_assert(translationsAreTwelfths());
static_assert(kClosedSettings[kSettingCount - 1].spaceGroup == kRecordCount);
static_assert(holds(7, 3) && !holds(7, 4));
static_assert(setting(227, 2).choice == 2 && setting(227, 2).count == 48);
static_assert(setting(221, 1).count == 48 && setting(191, 1).count == 24);
static_assert(setting(1, 1).count == 1 && !holds(0, 1) && !holds(231, 1) && !holds(14, 0));
static_assert(!holds(230, 2147483647) && !holds(-2147483647 - 1, 1), "no choice can overflow the index");

}  // namespace

int closedSettingIndex(int spaceGroup, int choice) { return indexOfSetting(spaceGroup, choice); }

const ClosedSetting* findClosedSetting(int spaceGroup, int choice) {
    const int index = indexOfSetting(spaceGroup, choice);
    return index < 0 ? nullptr : &kClosedSettings[index];
}

const ProductTable& productTableOf(bool cubic) {
    return cubic ? detail::kCubicProducts : detail::kHexagonalProducts;
}

}  // namespace vantor
