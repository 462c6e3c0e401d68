// Answers hall_oracle.py's questions about the reference settings, one line
// of input per question, one line of output per answer:
//
//   record H                     -> G CODE LATTICE COUNT, then the operations
//                                   "INDEX TX TY TZ" in order, on the same line
//   hall SYMBOL...               -> H G CODE of the setting the Hall symbol names
//   hm AXES SYMBOL...            -> H G CODE of the Hermann-Mauguin symbol,
//                                   AXES 1 for rhombohedral axes, else 0
//   ops N  R1..R9 T1 T2 T3  ...  -> H G CODE of the setting with exactly these
//                                   N operations (matrix row-major, twelfths)
//   cosets L N  ...              -> the same after completing the N operations
//                                   with the centring of lattice letter L
//
// A question without an answer gives "0 0 0"; a malformed one "error".
#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "catalogue/hall_settings.h"
#include "symmetry/operation.h"

namespace {

using namespace vantor;

void answer(const ClosedSetting* s) {
    if (s == nullptr) {
        std::printf("0 0 0\n");
    } else {
        std::printf("%d %d %d\n", hallNumberOf(*s), s->spaceGroup, s->code);
    }
}

std::string rest(std::istringstream& in) {
    std::string text;
    std::getline(in, text);
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Reads N operations into sorted distinct keys; false when malformed.
bool readOperations(std::istringstream& in, std::array<std::int32_t, kMaxCentredOperations>* keys, int* count) {
    int n = 0;
    if (!(in >> n) || n < 0 || n > kMaxCentredOperations) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        RotationMatrix m{};
        int t[3];
        for (auto& v : m) {
            if (!(in >> v) || v < -1 || v > 1) {
                return false;
            }
        }
        for (int& v : t) {
            if (!(in >> v) || v < 0 || v >= kTranslationSteps) {
                return false;
            }
        }
        (*keys)[i] = operationKey(m, t[0], t[1], t[2]);
    }
    std::sort(keys->begin(), keys->begin() + n);
    *count = static_cast<int>(std::unique(keys->begin(), keys->begin() + n) - keys->begin());
    return true;
}

bool handle(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "record") {
        int h = 0;
        in >> h;
        const ClosedSetting* s = hallSettingOf(h);
        if (s == nullptr) {
            return false;
        }
        std::printf("%d %d %d %d", s->spaceGroup, s->code, static_cast<int>(s->latticeType), s->count);
        for (int m = 0; m < s->count; ++m) {
            std::printf(" %d %d %d %d", s->operations[m], s->translations[m][0], s->translations[m][1],
                        s->translations[m][2]);
        }
        std::printf("\n");
        return true;
    }
    if (verb == "hall") {
        answer(findHallSymbol(rest(in)));
        return true;
    }
    if (verb == "hm") {
        int axes = 0;
        in >> axes;
        answer(findHermannMauguin(rest(in), axes != 0));
        return true;
    }
    std::array<std::int32_t, kMaxCentredOperations> keys{};
    int count = 0;
    if (verb == "ops") {
        if (!readOperations(in, &keys, &count)) {
            return false;
        }
        answer(matchHallOperations(keys.data(), count));
        return true;
    }
    if (verb == "cosets") {
        char letter = 0;
        if (!(in >> letter) || !readOperations(in, &keys, &count)) {
            return false;
        }
        std::array<std::int32_t, kMaxCentredOperations> full{};
        const int n = completeCentring(letter, keys.data(), count, full.data(), kMaxCentredOperations);
        answer(n < 0 ? nullptr : matchHallOperations(full.data(), n));
        return true;
    }
    return false;
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!handle(line)) {
            std::printf("error\n");
        }
    }
    return 0;
}
