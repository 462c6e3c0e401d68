// The identity check of the expansion: 102,400 seeded random requests (400
// per setting of the catalogue), every result hashed bit for bit, so that a
// faster expansion can be shown to give exactly the cells of the one before
// it. Prints one digest per setting and the digest of the whole run; run it
// on two builds and compare the output (diff shows the settings that moved).
//
// The atoms mix what takes every path of the expansion: general positions
// anywhere in [-1.5, 2.5), special positions on twelfths and eighths, pairs
// of coordinates a tolerance apart, values just off a face of the cell, and
// now and then one that is not finite; the cells range from zero and tiny
// (no grid) to 40 length units, most of them 3 to 20.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "catalogue/settings.h"
#include "lattice/lattice.h"

namespace vantor::bench {
namespace {

constexpr int kRequestsPerSetting = 400;
constexpr int kAtomsMax = 5;

struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 11;
    }
    double uniform() { return static_cast<double>(next()) / 9007199254740992.0; }
    int below(int n) { return static_cast<int>(uniform() * n); }
};

struct Digest {
    std::uint64_t h = 14695981039346656037ull;
    void add(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) {
            h = (h ^ p[i]) * 1099511628211ull;
        }
    }
};

double coordinate(Random& r, double previous) {
    switch (r.below(10)) {
        case 0:
        case 1:
        case 2:
            return r.below(12) / 12.0 + (r.below(3) - 1);
        case 3:
            return r.below(8) / 8.0;
        case 4:  // a tolerance or so from the last coordinate drawn
            return previous + (r.uniform() - 0.5) * 0.05;
        case 5:  // just off a face
            return (r.below(2) == 0 ? 0.0 : 1.0) + (r.uniform() - 0.5) * 1e-9;
        case 6:
            if (r.below(50) == 0) {
                const double odd[] = {std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(), -1e300, 1e17};
                return odd[r.below(4)];
            }
            [[fallthrough]];
        default:
            return r.uniform() * 4.0 - 1.5;
    }
}

double cellLength(Random& r) {
    switch (r.below(12)) {
        case 0:
            return 0.0;
        case 1:
            return r.uniform();  // below the grid's smallest edge, mostly
        case 2:
            return 20.0 + r.uniform() * 20.0;
        default:
            return 3.0 + r.uniform() * 17.0;
    }
}

}  // namespace
}  // namespace vantor::bench

int main() {
    using namespace vantor;
    using namespace vantor::bench;
    Digest whole;
    int requests = 0;
    for (int group = 1; group <= 230; ++group) {
        for (int choice = 1; choice <= kMaxCatalogueChoice; ++choice) {
            if (settingIndex(group, choice) < 0) {
                continue;
            }
            Random r{static_cast<std::uint64_t>(group * 4 + choice)};
            Digest setting;
            for (int q = 0; q < kRequestsPerSetting; ++q, ++requests) {
                static AtomList<kAtomCapacity> list;
                list.count = 1 + r.below(kAtomsMax);
                const double cube = r.below(3) == 0 ? cellLength(r) : -1.0;
                double cell[3];
                for (double& c : cell) {
                    c = cube >= 0.0 ? cube : cellLength(r);
                }
                double previous = 0.3;
                for (int i = 0; i < list.count; ++i) {
                    list.labels[i].fill(0);
                    list.labels[i][0] = 'A';
                    list.labels[i][1] = static_cast<char>('0' + i);
                    for (int axis = 0; axis < 3; ++axis) {
                        previous = coordinate(r, previous);
                        list.positions[3 * i + axis] = previous;
                    }
                }
                const int status = static_cast<int>(
                    makeLattice(group, choice, &list.count, list.labels.data(), cell, list.positions.data()));
                setting.add(&status, sizeof status);
                setting.add(&list.count, sizeof list.count);
                setting.add(list.positions.data(), sizeof(double) * 3 * list.count);
                setting.add(list.labels.data(), kLabelSlotBytes * list.count);
            }
            std::printf("%3d:%d %016llx\n", group, choice, static_cast<unsigned long long>(setting.h));
            whole.add(&setting.h, sizeof setting.h);
        }
    }
    std::printf("requests %d digest %016llx\n", requests, static_cast<unsigned long long>(whole.h));
    return 0;
}
