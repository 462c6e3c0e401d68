// Prints what the current edition's lookup gives for every number, one line
// per record, for names.py to compare with gemmi:
//
//   number choices name
//
// through generator(), the lookup behind getHMfromSPG and getNumberOfChoice.
#include <cstdio>

#include "catalogue/generator2.h"

int main() {
    for (int number = 1; number <= vantor::kRecordCount; ++number) {
        int choice = 1;
        char name[vantor::kNameCapacity] = {};
        int generators = 0;
        int rotations[vantor::kRotationSlots];
        vantor::Fraction translations[3 * vantor::kRotationSlots];
        if (vantor::generator(number, &choice, name, &generators, rotations, translations) != 0) {
            std::printf("%d refused\n", number);
            continue;
        }
        std::printf("%d %d %s\n", number, choice, name);
    }
    return 0;
}
