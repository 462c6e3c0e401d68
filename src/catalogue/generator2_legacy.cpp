// Legacy-edition lookup: generators and lattice type of one choice of a record.
#include <cstdlib>

#include "catalogue/generator2.h"
#include "catalogue/say.h"

namespace vantor {

int generator(int spaceGroup, int choice, LatticeType* latticeType, int* generatorCount, int* rotations,
              Fraction* translations) {
    RecordView record{};
    for (int index = 0;; ++index) {
        record = recordAtIndex(index);
        *generatorCount = record.generators;
        if (record.number == spaceGroup) {
            break;
        }
        if (record.number == kRecordCount) {
            say("ERROR\n");
            return 1;
        }
    }
    // The choice is tested before the lattice letters, unlike the current edition.
    if (choice > record.choices || choice < 1) {
        say("Choice dose not exist.\n");
        return 1;
    }
    if (!decodeLatticeLetters(record, latticeType)) {
        // No record has such a name, so only a corrupted table gets here.
        say("Bad lattice type.\n");
        std::exit(1);
    }
    decodeGeneratorBlock(record, choice, rotations, translations);
    return 0;
}

}  // namespace vantor
