// The reader alone (open, tokens, values, the setting decision, close) on
// the largest corpus file (2240655.cif, 313 kB, 192 operations), on a file
// without a number (all 256 settings are candidates), and on the four files
// of the CIF comparison with gemmi (bench/compare.py).
//   usage: cif_bench [--benchmark_...] (the corpus directory is built in; tools/bench.sh runs it)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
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

// The same read from the file's bytes in memory, handed to the lexer in the
// same blocks: what readStructure costs beyond it is the open, fstat, reads
// and close of the file.
struct MemorySource {
    std::string bytes;
    std::size_t at = 0;
};

long readMemory(void* context, char* into, std::size_t room) {
    auto* m = static_cast<MemorySource*>(context);
    const std::size_t n = std::min(room, m->bytes.size() - m->at);
    std::memcpy(into, m->bytes.data() + m->at, n);
    m->at += n;
    return static_cast<long>(n);
}

bool rewindMemory(void* context) {
    static_cast<MemorySource*>(context)->at = 0;
    return true;
}

void readStructureFromMemory(benchmark::State& state, const char* name) {
    MemorySource m;
    {
        std::ifstream in(std::string(VANTOR_CORPUS_DIR) + "/" + name, std::ios::binary);
        m.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<LabelSlot> labels(kAtomCapacity);
    std::vector<double> positions(3 * kAtomCapacity);
    CifStructure s{};
    if (m.bytes.empty()) {
        state.SkipWithError("no such file");
    }
    for (auto _ : state) {
        m.at = 0;
        if (readCifStructure(ByteSource{readMemory, rewindMemory, &m}, &s, labels.data(), positions.data()) !=
            CifFailure::kNone) {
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
BENCHMARK_CAPTURE(readStructureFromMemory, compare_4319975, "4319975.cif");
BENCHMARK_CAPTURE(readStructureFromMemory, compare_9014915, "9014915.cif");

}  // namespace

BENCHMARK_MAIN();
