// readCIF-level parsing of the largest corpus file (2240655.cif, 313 kB, 192
// operations) by parserCIF and by parserCIFWithSetting: the cost of reading
// the operation list and matching it against the catalogue. Also a file
// without a number, where all 256 settings are candidates.
//   usage: cif_bench [--benchmark_...] (the corpus directory is built in)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cif/parser.h"

namespace {

using namespace vantor;

struct Buffers {
    int count = 0, spaceGroup = 0, choice = 0;
    double lengths[3] = {}, angles[3] = {};
    std::vector<LabelSlot> labels = std::vector<LabelSlot>(kAtomCapacity);
    std::vector<double> positions = std::vector<double>(3 * kAtomCapacity);
};

std::string corpusFile(const char* name) {
    return std::string(VANTOR_CORPUS_DIR) + "/" + name;
}

void readPlain(benchmark::State& state, const char* name) {
    const std::string path = corpusFile(name);
    Buffers b;
    for (auto _ : state) {
        if (parserCIF(path.c_str(), &b.count, &b.spaceGroup, &b.choice, b.lengths, b.angles, b.labels.data(),
                      b.positions.data()) != 0) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(b.count);
    }
}

void readWithSetting(benchmark::State& state, const char* name) {
    const std::string path = corpusFile(name);
    Buffers b;
    SettingCheck check{};
    for (auto _ : state) {
        if (parserCIFWithSetting(path.c_str(), &b.count, &b.spaceGroup, &b.choice, b.lengths, b.angles,
                                 b.labels.data(), b.positions.data(), &check) != 0) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(b.choice);
    }
}

BENCHMARK_CAPTURE(readPlain, largest_2240655, "2240655.cif");
BENCHMARK_CAPTURE(readWithSetting, largest_2240655, "2240655.cif");
BENCHMARK_CAPTURE(readPlain, no_number_9000618, "9000618.cif");
BENCHMARK_CAPTURE(readWithSetting, no_number_9000618, "9000618.cif");

}  // namespace

BENCHMARK_MAIN();
