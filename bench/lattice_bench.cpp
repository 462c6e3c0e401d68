// The cost of one expansion request: copy the asymmetric unit into an
// AtomList, expand (makeLattice runs the expansion loop of a request from
// Java, lattice/expansion.h, into a staging sink), read the count.
#include <benchmark/benchmark.h>

#include "corpus_structure.h"
#include "structures.h"

namespace vantor::bench {
namespace {

void expand(benchmark::State& state, const Structure& s) {
    AtomList<kAtomCapacity> list;
    int cellAtoms = 0;
    for (auto _ : state) {
        loadSites(s, list);
        makeLattice(s.spaceGroup, s.choice, &list.count, list.labels.data(), s.cell, list.positions.data());
        cellAtoms = list.count;
        benchmark::DoNotOptimize(list.positions.data());
    }
    state.counters["atoms"] = cellAtoms;
}

BENCHMARK_CAPTURE(expand, rock_salt_Fm3m, rockSalt());
BENCHMARK_CAPTURE(expand, five_general_Fm3m, fiveGeneralFm3m());
BENCHMARK_CAPTURE(expand, 10_atoms_P21c, p21c(10));
BENCHMARK_CAPTURE(expand, 100_atoms_P21c, p21c(100));
BENCHMARK_CAPTURE(expand, 100_atoms_P21n_code_1082, p21c(100, 1082));
BENCHMARK_CAPTURE(expand, 250_atoms_P21c, p21c(250));
BENCHMARK_CAPTURE(expand, corpus_9009232_C2c, corpus9009232());
BENCHMARK_CAPTURE(expand, corpus_2000695_R-3, corpus2000695());
BENCHMARK_CAPTURE(expand, corpus_9014915_P3, corpus9014915());

}  // namespace
}  // namespace vantor::bench
