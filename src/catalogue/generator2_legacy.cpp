// Legacy-edition lookup: generators and lattice type of one choice of a record.
#include <cstdlib>

#include "catalogue/generator2.h"
#include "catalogue/say.h"

namespace vantor {

int generator(int spaceGroup, int choice, int* latticeType, int* generatorCount, int* rotations,
              Fraction* translations) {
    RecordView record = recordAt(0);
    for (;;) {
        *generatorCount = record.generators;
        if (record.number == spaceGroup) {
            break;
        }
        if (record.number == kRecordCount) {
            say("ERROR\n");
            return 1;
        }
        record = recordAt(record.offset + record.length);
    }
    // The choice is tested before the lattice letters, unlike the current edition.
    if (choice > record.choices || choice < 1) {
        say("Choice dose not exist.\n");
        return 1;
    }
    const char family = static_cast<char>(kGeneratorTable[record.nameOffset]);
    const char lattice = static_cast<char>(kGeneratorTable[record.nameOffset + 1]);
    if (!decodeLatticeLetters(family, lattice, latticeType)) {
        // No record has such a name, so only a corrupted table gets here.
        say("Bad lattice type.\n");
        std::exit(1);
    }
    for (int block = 0; block < choice; ++block) {
        const int blockOffset = record.blocksOffset + kEntryBytes * record.generators * block;
        for (int g = 0; g < record.generators; ++g) {
            const int entry = blockOffset + kEntryBytes * g;
            rotations[g] = kGeneratorTable[entry];
            for (int axis = 0; axis < 3; ++axis) {
                translations[3 * g + axis] = decodeTranslation(kGeneratorTable[entry + 1 + axis]);
            }
        }
    }
    return 0;
}

}  // namespace vantor
