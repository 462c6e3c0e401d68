// Completing a file's list of coset representatives with the centring
// translations of its lattice letter, before it is matched by operation set.
#include "catalogue/centring.h"

#include <algorithm>
#include <array>

#include "catalogue/generator2.h"
#include "symmetry/operation.h"
#include "symmetry/operation_keys.h"

namespace vantor {
namespace {

// Sorts keys that are in order but within runs of one rotation: the copies of
// a sorted list share their key's rotation digits, which lead the key.
void sortNearlySorted(std::int32_t* keys, int n) {
    for (int i = 1; i < n; ++i) {
        const std::int32_t key = keys[i];
        int j = i;
        for (; j > 0 && keys[j - 1] > key; --j) {
            keys[j] = keys[j - 1];
        }
        keys[j] = key;
    }
}

}  // namespace

int completeCentring(char latticeLetter, const std::int32_t* keys, int count, std::int32_t* out, int capacity) {
    LatticeType type{};
    if (!decodeLatticeLetter(latticeLetter, &type) || count < 0 || count > kMaxCentredOperations || capacity < 0 ||
        (count > 0 && keys == nullptr) || (capacity > 0 && out == nullptr)) {
        return -1;
    }
    const Centring& centring = centringOf(type);
    std::array<std::int32_t, kMaxCentredOperations * kCentringBlocksMax> all;
    int n = 0;
    bool sorted = true;
    for (int i = 0; i < count; ++i) {
        if (keys[i] < 0 || keys[i] >= kKeyLimit) {
            return -1;
        }
        sorted = sorted && (i == 0 || keys[i - 1] <= keys[i]);
        const SymOp op = operationOfKey(keys[i]);
        const std::array<std::int32_t, 3>& t = op.translation;
        n += withCentring(keys[i] - translationKey(t[0], t[1], t[2]), t[0], t[1], t[2], centring, all.data() + n);
    }
    if (sorted) {
        sortNearlySorted(all.data(), n);
    } else {
        std::sort(all.begin(), all.begin() + n);
    }
    n = static_cast<int>(std::unique(all.begin(), all.begin() + n) - all.begin());
    if (n > capacity) {
        return -1;
    }
    std::copy(all.begin(), all.begin() + n, out);
    return n;
}

}  // namespace vantor
