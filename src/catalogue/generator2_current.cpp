// Current-edition lookup: generators, name and number of choices of a record,
// the lattice type of a name, and the number of settings of a group.
#include <cstdio>
#include <cstdlib>

#include "catalogue/generator2.h"
#include "catalogue/say.h"

#ifndef VANTOR_TRACE
#define VANTOR_TRACE 0
#endif

namespace vantor {
namespace {

// Fixed when the library is built; 0 in the delivered library.
constexpr int kTrace = VANTOR_TRACE;

void copyName(const RecordView& record, char* out) {
    for (int i = 0; i <= record.nameLength; ++i) {
        out[i] = static_cast<char>(kGeneratorTable[record.nameOffset + i]);
    }
}

}  // namespace

int generator(int spaceGroup, int* choice, char* name, int* generatorCount, int* rotations,
              Fraction* translations) {
    char localName[kNameCapacity];
    RecordView record{};
    for (int index = 0;; ++index) {
        record = recordAtIndex(index);
        *generatorCount = record.generators;
        copyName(record, localName);
        if constexpr (kTrace == 1) {
            std::printf("%d %x\n", record.number, record.counts);
            std::printf("%s \n", localName);
            std::fflush(stdout);
        }
        if (record.number == spaceGroup) {
            break;
        }
        if (record.number == kRecordCount) {
            say("ERROR\n");
            return 1;
        }
    }
    copyName(record, name);
    if constexpr (kTrace == 1) {
        std::printf("generator2: %s \n", name);
        std::printf("Check: %d %d %d \n", spaceGroup, record.generators, record.choices);
        std::fflush(stdout);
    }
    // A choice below 1 would leave the generator lists unwritten.
    if (*choice > record.choices || *choice < 1) {
        say("Vantor: Choice dose not exist.\n");
        return 1;
    }
    // The trace shows every block up to the requested one, as the lookup
    // passes them; the last one decoded is the answer.
    for (int block = 1; block <= *choice; ++block) {
        decodeGeneratorBlock(record, block, rotations, translations);
        if constexpr (kTrace == 1) {
            for (int g = 0; g < record.generators; ++g) {
                std::printf("rotation:%3d  translation:", rotations[g]);
                for (int axis = 0; axis < 3; ++axis) {
                    std::printf(" %d/%d, ", translations[3 * g + axis].numerator,
                                translations[3 * g + axis].denominator);
                }
                std::printf("\n");
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    *choice = record.choices;
    return 0;
}

LatticeType latticeTypeFromName(const char* name) {
    LatticeType type = LatticeType::P;
    if (!decodeLatticeLetters(name[0], name[1], &type)) {
        // No record has such a name, so only a corrupted table gets here.
        if (name[0] == 'C') {
            say("Bad lattice type.[221]\n");
        } else if (name[0] == 'H') {
            say("Bad lattice type.[222]\n");
        } else {
            say("Bad lattice type.[223]\n");
        }
        std::exit(1);
    }
    if constexpr (kTrace == 1) {
        std::printf("lattice type: %d\n", latticeCode(type));
        std::fflush(stdout);
    }
    return type;
}

int maxChoiceOf(int spaceGroup) {
    int choice = 1;
    char name[kNameCapacity];
    int generatorCount = 0;
    int rotations[kRotationSlots];
    Fraction translations[kRotationSlots * 3];
    if (generator(spaceGroup, &choice, name, &generatorCount, rotations, translations) == 0) {
        return choice;
    }
    say("Vantor: Cannot get maxChoice.[312]\n");
    return 0;
}

}  // namespace vantor
