// Each benchmark structure's request made a fixed number of times, for an
// instruction count per request that does not depend on the machine's load:
//   valgrind --tool=callgrind --toggle-collect='vantor::makeLattice*' instructions
// then the collected count divided by the requests printed
// (bench/instructions.sh). An argument picks one structure by its index.
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <cstring>

#include "corpus_structure.h"
#include "structures.h"

namespace vantor::bench {
namespace {

constexpr int kRequests = 100;

int expandOnce(const Structure& s, AtomList<kAtomCapacity>& list) {
    loadSites(s, list);
    makeLattice(s.spaceGroup, s.choice, &list.count, list.labels.data(), s.cell, list.positions.data());
    return list.count;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
    using namespace vantor::bench;
    const Structure all[] = {rockSalt(), fiveGeneralFm3m(), p21c(10), p21c(100), p21c(250), corpus9009232(),
                             corpus2000695(),
                             corpus9014915()};
    static vantor::AtomList<vantor::kAtomCapacity> list;
    const int only = argc > 1 ? std::atoi(argv[1]) : -1;
    for (int c = 0; c < static_cast<int>(std::size(all)); ++c) {
        if (only >= 0 && c != only) {
            continue;
        }
        const Structure& s = all[c];
        int atoms = 0;
        for (int r = 0; r < kRequests; ++r) {
            atoms = expandOnce(s, list);
        }
        std::printf("%d %s: %d requests of %d atoms\n", c, s.name, kRequests, atoms);
    }
    return 0;
}
