// Structures shared by the benchmarks and the comparison with other
// libraries: each is a space group, a setting, a cell and an asymmetric unit.
#pragma once

#include <cstdio>
#include <cstring>
#include <vector>

#include "lattice/lattice.h"

namespace vantor::bench {

struct Site {
    char label[kLabelSlotBytes];
    double x, y, z;
};

struct Structure {
    const char* name;
    int spaceGroup;
    int choice;
    double cell[3];
    std::vector<Site> sites;
};

inline Structure rockSalt() {
    return {"rock salt, Fm-3m", 225, 1, {5.64, 5.64, 5.64}, {{"Na", 0, 0, 0}, {"Cl", 0.5, 0.5, 0.5}}};
}

inline Structure fiveGeneralFm3m() {
    Structure s{"five general positions, Fm-3m", 225, 1, {10, 10, 10}, {}};
    for (int i = 0; i < 5; ++i) {
        Site site{};
        std::snprintf(site.label, sizeof site.label, "G%hu", static_cast<unsigned short>(i + 1));
        site.x = 0.01 + 0.05 * i;
        site.y = 0.13;
        site.z = 0.27;
        s.sites.push_back(site);
    }
    return s;
}

// General positions spread over the cell, four atoms each in the cell. The
// same sites in P 1 21/n 1 (code 1082 of the Hall list's settings) cost the
// same: its operations are looked up, not closed.
inline Structure p21c(int atoms, int choice = 1) {
    Structure s{choice == 1 ? "P2_1/c" : "P 1 21/n 1", 14, choice, {12.3, 9.8, 15.1}, {}};
    for (int i = 0; i < atoms; ++i) {
        Site site{};
        std::snprintf(site.label, sizeof site.label, "C%hu", static_cast<unsigned short>(i + 1));
        site.x = 0.013 + 0.0097 * i;
        site.y = 0.021 + 0.0071 * ((i * 37) % 100);
        site.z = 0.017 + 0.0043 * ((i * 61) % 100);
        s.sites.push_back(site);
    }
    return s;
}

// The asymmetric unit into an AtomList, as the JNI layer copies it.
inline void loadSites(const Structure& s, AtomList<kAtomCapacity>& list) {
    list.count = static_cast<int>(s.sites.size());
    for (int i = 0; i < list.count; ++i) {
        std::memcpy(list.labels[i].data(), s.sites[i].label, kLabelSlotBytes);
        list.positions[3 * i] = s.sites[i].x;
        list.positions[3 * i + 1] = s.sites[i].y;
        list.positions[3 * i + 2] = s.sites[i].z;
    }
}

}  // namespace vantor::bench
