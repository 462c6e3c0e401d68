// A seeded generator for the tests that draw many cases: the same cases on
// every machine and run, so that a failure names a case that can be rerun.
#pragma once

#include <cstdint>

namespace vantor {

struct SeededRandom {
    std::uint64_t state;
    // In [0, 1), from the top 53 bits of a linear congruential step.
    double uniform() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
    int below(int n) { return static_cast<int>(uniform() * n); }
};

}  // namespace vantor
