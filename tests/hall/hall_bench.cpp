// What deciding a setting from the reference table costs beside reading the
// file: readCifPath of a small file with 192 operations (9008460,
// F m -3 m, 4.5 kB) against the decision on 192 operations (sorting the keys
// and matching them against all 530 settings; the match alone), on the 48 coset
// representatives (completing them with F and matching), and by symbol.
// Run with --benchmark_enable_random_interleaving=true
// --benchmark_repetitions=N to alternate the sides.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "catalogue/hall_settings.h"
#include "cif/parser.h"
#include "symmetry/rotation.h"

namespace {

using namespace vantor;

constexpr int kFmm3m = 523;  // Hall number of F m -3 m

void readFile(benchmark::State& state) {
    const std::string path = std::string(VANTOR_CORPUS_DIR) + "/9008460.cif";
    std::vector<LabelSlot> labels(kAtomCapacity);
    std::vector<double> positions(3 * kAtomCapacity);
    CifStructure structure{};
    for (auto _ : state) {
        if (readCifPath(path.c_str(), &structure, labels.data(), positions.data()) != CifFailure::kNone ||
            structure.stated.operations.count != 192) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(structure.choice);
    }
}

// The full list in a file's order (shuffled), sorted and matched per round.
void decideFromAll(benchmark::State& state) {
    std::array<std::int32_t, kMaxCentredOperations> keys{};
    const int n = hallOperationKeys(*hallSettingOf(kFmm3m), keys.data());
    std::shuffle(keys.begin(), keys.begin() + n, std::mt19937(9008460));
    std::array<std::int32_t, kMaxCentredOperations> work{};
    for (auto _ : state) {
        std::copy(keys.begin(), keys.begin() + n, work.begin());
        std::sort(work.begin(), work.begin() + n);
        const ClosedSetting* s = matchHallOperations(work.data(), n);
        benchmark::DoNotOptimize(s);
    }
}

// The match alone, on keys that the reader has already sorted.
void matchSorted(benchmark::State& state) {
    std::array<std::int32_t, kMaxCentredOperations> keys{};
    const int n = hallOperationKeys(*hallSettingOf(kFmm3m), keys.data());
    for (auto _ : state) {
        const ClosedSetting* s = matchHallOperations(keys.data(), n);
        benchmark::DoNotOptimize(s);
    }
}

void decideFromCosets(benchmark::State& state) {
    const ClosedSetting& s = *hallSettingOf(kFmm3m);
    std::array<std::int32_t, kRotationSlots> cosets{};
    for (int m = 0; m < s.count; ++m) {
        const auto& t = s.translations[m];
        cosets[m] = operationKey(kCubicSet[s.operations[m]], t[0], t[1], t[2]);
    }
    std::sort(cosets.begin(), cosets.begin() + s.count);
    std::array<std::int32_t, kMaxCentredOperations> full{};
    for (auto _ : state) {
        const int n = completeCentring('F', cosets.data(), s.count, full.data(), kMaxCentredOperations);
        const ClosedSetting* found = matchHallOperations(full.data(), n);
        benchmark::DoNotOptimize(found);
    }
}

void decideFromSymbols(benchmark::State& state) {
    for (auto _ : state) {
        const ClosedSetting* a = findHallSymbol("-F 4 2 3");
        const ClosedSetting* b = findHermannMauguin("F m -3 m", false);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}

BENCHMARK(readFile);
BENCHMARK(decideFromAll);
BENCHMARK(matchSorted);
BENCHMARK(decideFromCosets);
BENCHMARK(decideFromSymbols);

}  // namespace

BENCHMARK_MAIN();
