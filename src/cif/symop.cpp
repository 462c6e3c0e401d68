// Reading coordinate triplets into operations.
#include "cif/symop.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "cif/ascii.h"

namespace vantor {
namespace {

constexpr double kLargestConstant = 1.0e6;  // beyond it a constant is nonsense, not a translation

// Digits with at most one '.', at least one digit; no sign, no exponent.
bool readNumber(std::string_view text, std::size_t* i, double* value) {
    double v = 0.0;
    double scale = 1.0;
    bool point = false;
    int digits = 0;
    while (*i < text.size()) {
        const char c = text[*i];
        if (isDigit(c)) {
            if (point) {
                scale /= 10.0;
                v += scale * (c - '0');
            } else {
                v = 10.0 * v + (c - '0');
            }
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++*i;
    }
    *value = v;
    return digits > 0;
}

// One component up to its ',' or the end: coefficients of x, y, z and the
// translation in twelfths.
bool readComponent(std::string_view text, std::size_t* i, std::int32_t* coefficients, std::int32_t* twelfths) {
    int x = 0;
    int y = 0;
    int z = 0;
    double constant = 0.0;
    int terms = 0;
    for (;;) {
        skipBlanks(text, i);
        if (*i == text.size() || text[*i] == ',') {
            break;
        }
        int sign = 1;
        bool signed_ = false;
        if (text[*i] == '+' || text[*i] == '-') {
            sign = text[*i] == '-' ? -1 : 1;
            signed_ = true;
            ++*i;
            skipBlanks(text, i);
        }
        if ((terms > 0 && !signed_) || *i == text.size()) {
            return false;
        }
        const char c = text[*i];
        if (c == 'x' || c == 'X') {
            x += sign;
            ++*i;
        } else if (c == 'y' || c == 'Y') {
            y += sign;
            ++*i;
        } else if (c == 'z' || c == 'Z') {
            z += sign;
            ++*i;
        } else if (isDigit(c) || c == '.') {
            double value = 0.0;
            if (!readNumber(text, i, &value)) {
                return false;
            }
            std::size_t after = *i;
            skipBlanks(text, &after);
            if (after < text.size() && text[after] == '/') {
                *i = after + 1;
                skipBlanks(text, i);
                double denominator = 0.0;
                if (!readNumber(text, i, &denominator) || denominator == 0.0) {
                    return false;
                }
                value /= denominator;
            }
            constant += sign * value;
        } else {
            return false;
        }
        ++terms;
        if (x < -1 || x > 1 || y < -1 || y > 1 || z < -1 || z > 1) {
            return false;
        }
    }
    if (terms == 0 || !(std::fabs(constant) < kLargestConstant)) {
        return false;
    }
    const double steps = constant * kTranslationSteps;
    const double nearest = std::round(steps);
    if (std::fabs(steps - nearest) > kTwelfthTolerance * kTranslationSteps) {
        return false;
    }
    int t = static_cast<int>(nearest) % kTranslationSteps;
    if (t < 0) {
        t += kTranslationSteps;
    }
    coefficients[0] = x;
    coefficients[1] = y;
    coefficients[2] = z;
    *twelfths = t;
    return true;
}

// Sorts the values in use and drops repeats, unless they are so already;
// returns the new count.
template <typename T>
int makeCanonical(T* first, int count) {
    T* last = first + count;
    if (std::adjacent_find(first, last, std::greater_equal<>()) != last) {
        std::sort(first, last);
        last = std::unique(first, last);
    }
    return static_cast<int>(last - first);
}

// Adds a value to an array in use up to count, as to a set, while the state
// is usable. Repeats are dropped only when the array is full, so a list
// within the capacity costs one store per row; a value that is new then makes
// it too long.
template <typename T, std::size_t N>
void addToSet(OpListState& state, int& count, std::array<T, N>& values, T value) {
    if (state != OpListState::kUsable) {
        return;
    }
    if (count == static_cast<int>(N)) {
        count = makeCanonical(values.data(), count);
        if (count == static_cast<int>(N)) {
            if (!std::binary_search(values.begin(), values.end(), value)) {
                state = OpListState::kTooLong;
            }
            return;
        }
    }
    values[static_cast<std::size_t>(count++)] = value;
}

}  // namespace

bool parseTriplet(std::string_view text, SymOp* op) {
    std::size_t i = 0;
    for (int row = 0; row < 3; ++row) {
        if (!readComponent(text, &i, &op->rotation[3 * row], &op->translation[row])) {
            return false;
        }
        if (row < 2) {
            if (i == text.size() || text[i] != ',') {
                return false;
            }
            ++i;
        }
    }
    return i == text.size();
}

bool parseMagneticTriplet(std::string_view text, SymOp* op) {
    std::size_t comma = std::string_view::npos;
    for (int n = 0; n < 3; ++n) {
        comma = text.find(',', comma == std::string_view::npos ? 0 : comma + 1);
        if (comma == std::string_view::npos) {
            return false;
        }
    }
    std::size_t i = comma + 1;
    skipBlanks(text, &i);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    if (i == text.size() || text[i] != '1') {
        return false;
    }
    ++i;
    skipBlanks(text, &i);
    return i == text.size() && parseTriplet(text.substr(0, comma), op);
}

void addOperationKey(OperationList* list, std::int32_t key) {
    addToSet(list->state, list->count, list->keys, key);
}

void addCentring(CentringList* list, const SymOp& centring) {
    constexpr RotationMatrix kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (list->state == OpListState::kUsable && centring.rotation != kIdentity) {
        list->state = OpListState::kUnparsable;
    }
    const std::array<std::int32_t, 3>& t = centring.translation;
    addToSet(list->state, list->count, list->translations,
             static_cast<std::uint16_t>(translationKey(t[0], t[1], t[2])));
}

void combineWithCentrings(OperationList* list, const CentringList& centrings) {
    if (list->state != OpListState::kUsable) {
        return;
    }
    if (centrings.state != OpListState::kUsable) {
        list->state = centrings.state;
        return;
    }
    // The products go into the list itself, so its operations are read from a copy.
    const OperationList operations = *list;
    list->count = 0;
    for (int c = 0; c < centrings.count && list->state == OpListState::kUsable; ++c) {
        const std::array<std::int32_t, 3> t = translationOfKey(centrings.translations[static_cast<std::size_t>(c)]);
        for (int o = 0; o < operations.count; ++o) {
            SymOp op = operationOfKey(operations.keys[static_cast<std::size_t>(o)]);
            for (std::size_t r = 0; r < 3; ++r) {
                op.translation[r] = (op.translation[r] + t[r]) % kTranslationSteps;
            }
            addOperationKey(list, operationKey(op));
        }
    }
}

int canonicalOperations(OperationList* list) {
    list->count = makeCanonical(list->keys.data(), list->count);
    return list->count;
}

}  // namespace vantor
