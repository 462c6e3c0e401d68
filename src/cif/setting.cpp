// The setting rule of the reader, over the catalogue's keyed operation sets.
#include "cif/setting.h"

#include "catalogue/settings.h"

namespace vantor {

int decideSetting(StatedSymmetry* stated, const double*, const double*, int* spaceGroup, int* choice) {
    *spaceGroup = stated->spaceGroup;
    *choice = stated->choice;
    OperationList* list = &stated->operations;
    if (list->state != kOpListUsable || canonicalOperations(list) == 0) {
        return 0;
    }
    const int given = stated->spaceGroup;
    const int index = findSettingByOperations(given, stated->choice, list->keys.data(), list->count);
    SettingOperations matched{};
    if (!settingOperations(index, &matched)) {
        if (given == 0) {
            *spaceGroup = 0;
        }
        *choice = 0;
        return 0;
    }
    *spaceGroup = matched.spaceGroup;
    *choice = matched.choice;
    return 1;
}

}  // namespace vantor
