// The reader alone (open, tokens, values, the setting decision, close) on
// the largest corpus file (2240655.cif, 313 kB, 192 operations), on a file
// without a number (all 256 settings are candidates), and on the four files
// of the CIF comparison with gemmi (bench/compare.py).
//   usage: cif_bench [--benchmark_...] (the corpus directory is built in; tools/bench.sh runs it)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cif/parser.h"

namespace {

using namespace vantor;

void readStructure(benchmark::State& state, const char* name) {
    const std::string path = std::string(VANTOR_CORPUS_DIR) + "/" + name;
    std::vector<LabelSlot> labels(kAtomCapacity);
    std::vector<double> positions(3 * kAtomCapacity);
    CifStructure s{};
    for (auto _ : state) {
        if (readCifPath(path.c_str(), &s, labels.data(), positions.data()) != CifFailure::kNone) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(s.count);
    }
    state.counters["atoms"] = s.count;
}

BENCHMARK_CAPTURE(readStructure, largest_2240655, "2240655.cif");
BENCHMARK_CAPTURE(readStructure, no_number_9000618, "9000618.cif");
BENCHMARK_CAPTURE(readStructure, compare_2310261, "2310261.cif");
BENCHMARK_CAPTURE(readStructure, compare_4319975, "4319975.cif");
BENCHMARK_CAPTURE(readStructure, compare_2000695, "2000695.cif");
BENCHMARK_CAPTURE(readStructure, compare_9014915, "9014915.cif");

}  // namespace

BENCHMARK_MAIN();
