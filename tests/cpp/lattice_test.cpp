#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/settings.h"
#include "lattice/expansion.h"
#include "lattice/lattice.h"
#include "seeded_random.h"

namespace vantor {
namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

struct Atom {
    const char* label;
    double x, y, z;
};

// An AtomList of the JNI layer's capacity, filled with sentinels behind the atoms.
struct List {
    AtomList<kAtomCapacity> atoms;
    double cell[3];

    List(std::initializer_list<Atom> input, double a = 10, double b = 10, double c = 10) : cell{a, b, c} {
        for (LabelSlot& s : atoms.labels) std::memcpy(s.data(), "sentinel", 9);
        atoms.positions.fill(-7.0);
        atoms.count = 0;
        for (const Atom& atom : input) {
            LabelSlot& slot = atoms.labels[atoms.count];
            slot.fill(0);
            std::strncpy(slot.data(), atom.label, kLabelTextBytes);
            atoms.positions[3 * atoms.count] = atom.x;
            atoms.positions[3 * atoms.count + 1] = atom.y;
            atoms.positions[3 * atoms.count + 2] = atom.z;
            ++atoms.count;
        }
    }

    LatticeStatus expand(int spaceGroup, int choice) {
        return makeLattice(spaceGroup, choice, &atoms.count, atoms.labels.data(), cell, atoms.positions.data());
    }
    const double* at(int i) const { return &atoms.positions[3 * i]; }
};

TEST(Lattice, GeneralPositionGivesTheFullMultiplicity) {
    struct Case {
        int spaceGroup, choice, atoms;
    };
    for (const Case& c : {Case{225, 1, 192}, {166, 1, 36}, {194, 1, 24}, {146, 1, 9}, {1, 1, 1}, {14, 1, 4},
                          {227, 1, 192}, {227, 2, 192}, {230, 1, 96}, {7, 3, 2}}) {
        List list({{"X", 0.11, 0.23, 0.37}});
        ASSERT_EQ(list.expand(c.spaceGroup, c.choice), LatticeStatus::kOk) << c.spaceGroup;
        EXPECT_EQ(list.atoms.count, c.atoms) << c.spaceGroup << ":" << c.choice;
    }
}

TEST(Lattice, SpecialPositionsThinToOneImagePerSite) {
    List origin225({{"Na", 0, 0, 0}});
    ASSERT_EQ(origin225.expand(225, 1), LatticeStatus::kOk);
    ASSERT_EQ(origin225.atoms.count, 4);
    // One image per centring block, in table order.
    const double expected[4][3] = {{0, 0, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}};
    for (int i = 0; i < 4; ++i) {
        for (int a = 0; a < 3; ++a) EXPECT_DOUBLE_EQ(origin225.at(i)[a], expected[i][a]) << i;
    }

    List origin229({{"Fe", 0, 0, 0}});
    ASSERT_EQ(origin229.expand(229, 1), LatticeStatus::kOk);
    EXPECT_EQ(origin229.atoms.count, 2);

    List rockSalt({{"Na", 0, 0, 0}, {"Cl", 0.5, 0.5, 0.5}}, 5.64, 5.64, 5.64);
    ASSERT_EQ(rockSalt.expand(225, 1), LatticeStatus::kOk);
    ASSERT_EQ(rockSalt.atoms.count, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(rockSalt.atoms.labels[i].data(), i < 4 ? "Na" : "Cl") << "grouped by input atom, in order";
    }
}

TEST(Lattice, ResultIsGroupedWithTheInputAtomFirstAndFullyWrapped) {
    // In I4_1 an operation with z + 3/4 and the centring 1/2 take z = 0.97 to 2.22.
    List list({{"A", 0.93, 0.87, 0.97}, {"B", -0.25, 1.625, 2.125}, {"C", 0.3, -1e-17, 0.2}});
    ASSERT_EQ(list.expand(80, 1), LatticeStatus::kOk);
    ASSERT_EQ(list.atoms.count, 24);
    EXPECT_DOUBLE_EQ(list.at(0)[0], 0.93);
    EXPECT_DOUBLE_EQ(list.at(0)[2], 0.97);
    EXPECT_DOUBLE_EQ(list.at(8)[0], 0.75) << "the input atom, wrapped, heads its group";
    EXPECT_DOUBLE_EQ(list.at(8)[1], 0.625);
    EXPECT_DOUBLE_EQ(list.at(8)[2], 0.125);
    EXPECT_EQ(list.at(16)[1], 0.0) << "a value just below 0 wraps to 0, not to 1";
    for (int i = 0; i < list.atoms.count; ++i) {
        for (int a = 0; a < 3; ++a) {
            EXPECT_GE(list.at(i)[a], 0.0) << i;
            EXPECT_LT(list.at(i)[a], 1.0) << i;
        }
    }
    EXPECT_EQ(wrapIntoCell(1.0), 0.0);
    EXPECT_EQ(wrapIntoCell(-1.0), 0.0);
    EXPECT_EQ(wrapIntoCell(2.25), 0.25);
    EXPECT_EQ(wrapIntoCell(-1.25), 0.75);
    EXPECT_EQ(wrapIntoCell(1e300), 0.0);
}

// The wraps of the grid's blocks and of the general path against
// wrapIntoCell, bit for bit: around integers and halves (the rounding it
// floors from ties to even), just off them, zeros of both signs, and up to
// the ends of its range, in blocks of every length up to a vector loop and
// its remainder.
TEST(Lattice, TheBlockWrapIsWrapIntoCellBitForBit) {
    std::vector<double> values = {0.0, -0.0, 1e-300, -1e-300, 5e-324, -5e-324, -1e-17, 0.9999999999999999,
                                  -0x1p-60, 0x1p31 - 0.5, -0x1p31 + 0.5, 0x1p50 + 0.5, -0x1p50 - 0.25,
                                  0x1p51 - 1.0, -0x1p51 + 1.0};
    for (int k = -5; k <= 5; ++k) {
        for (const double f : {0.0, 0.25, 0.5, 0.75}) {
            const double v = k + f;
            values.insert(values.end(), {v, std::nextafter(v, -10.0), std::nextafter(v, 10.0)});
        }
    }
    for (const double shift : {0.0, 1.0 / 3.0, 0.5, 2.0 / 3.0}) {
        for (std::size_t n = 1; n <= values.size(); n += n < 8 ? 1 : 13) {
            std::vector<double> out(n);
            wrapCoordinates(values.data(), shift, static_cast<int>(n), out.data());
            for (std::size_t k = 0; k < n; ++k) {
                const double expected = wrapIntoCell(values[k] + shift);
                EXPECT_EQ(std::memcmp(&out[k], &expected, sizeof expected), 0)
                    << values[k] << " + " << shift << ": " << out[k] << " against " << expected;
            }
        }
    }
    // The general path's wrap takes the three rows at once, the same values
    // in another order on each, in a block without shift and one with; a
    // reach below 0 finds no image near, so that every block is wrapped.
    std::vector<double> y(values.rbegin(), values.rend());
    std::vector<double> z(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) z[k] = values[(k + 7) % values.size()];
    const double* rows[3] = {values.data(), y.data(), z.data()};
    const double atom[3] = {0.25, -0.5, 0.0};
    for (const double shift : {1.0 / 3.0, 0.5, 2.0 / 3.0}) {
        const std::array<double, 3> shifts[1] = {{shift, shift, shift}};
        for (std::size_t n = 1; n <= values.size(); n += n < 8 ? 1 : 13) {
            std::vector<double> images(2 * 3 * n);
            ASSERT_EQ(wrapImagesNearAtom(rows, static_cast<int>(n), 2, shifts, atom, -1.0, images.data()), 0);
            for (std::size_t k = 0; k < 2 * n; ++k) {
                for (int axis = 0; axis < 3; ++axis) {
                    const double raw = rows[axis][k % n];
                    const double expected = wrapIntoCell(raw + (k < n ? 0.0 : shift));
                    EXPECT_EQ(std::memcmp(&images[3 * k + axis], &expected, sizeof expected), 0)
                        << raw << " in block " << k / n << ": " << images[3 * k + axis] << " against " << expected;
                }
            }
        }
    }
}

// The images of one atom as the rule makes them, from its request's plan:
// 0.0 + R x + t row by row, plus the block's shift, wrapped; then the plain
// scan, each image against every one kept before it.
std::vector<double> plainScanOf(const ImagePlan& plan, const double* atom, const double* cell) {
    std::vector<double> kept;
    for (int b = 0; b < plan.blocks; ++b) {
        for (int k = 0; k < plan.operations; ++k) {
            double p[3];
            for (int row = 0; row < 3; ++row) {
                double v = 0.0;
                for (int column = 0; column < 3; ++column) v += plan.matrix[3 * row + column][k] * atom[column];
                v += plan.translation[row][k];
                if (b > 0) v += plan.shifts[b - 1][row];
                p[row] = wrapIntoCell(v);
            }
            bool seen = false;
            for (std::size_t i = 0; i < kept.size() && !seen; i += 3) seen = compInternalPos(&kept[i], p, cell) == 1;
            if (!seen) kept.insert(kept.end(), p, p + 3);
        }
    }
    return kept;
}

// Atoms within a few tolerances of special points (twelfths and eighths,
// the grid of a centring or a site), on either side of every reach that
// decides between the paths of the expansion, in every setting: an image
// dropped or kept otherwise than by the plain scan, or wrapped otherwise, is
// a wrong cell. Cubes and unequal edges, a copy a cell or two away now and
// then.
TEST(Lattice, AtomsNearSpecialPointsKeepWhatThePlainScanKeeps) {
    SeededRandom random{2026};
    auto uniform = [&random] { return random.uniform(); };
    auto below = [&random](int n) { return random.below(n); };
    int requests = 0;
    for (int group = 1; group <= 230; ++group) {
        for (int choice = 1; choice <= kMaxCatalogueChoice; ++choice) {
            if (settingIndex(group, choice) < 0) continue;
            const ClosedSetting* setting = settingOfRequest(group, choice);
            ASSERT_NE(setting, nullptr) << group << ":" << choice;
            for (int q = 0; q < 24; ++q, ++requests) {
                double cell[3];
                const double edge = 0.8 + uniform() * 15.0;
                for (double& c : cell) c = q % 3 == 0 ? edge : 0.8 + uniform() * 15.0;
                double atom[3];
                for (int a = 0; a < 3; ++a) {
                    const double special = below(3) == 0 ? below(8) / 8.0 : below(12) / 12.0;
                    // Up to three tolerances, the widest reach of the hexagonal set and more.
                    const double off = (uniform() - 0.5) * 6.0 * 0.1 / cell[a];
                    atom[a] = special + (below(4) == 0 ? 0.0 : off) + (below(8) == 0 ? below(5) - 2 : 0);
                }
                ImagePlan plan;
                planImages(*setting, cell, &plan);
                const std::vector<double> expected = plainScanOf(plan, atom, cell);
                List list({{"X", atom[0], atom[1], atom[2]}}, cell[0], cell[1], cell[2]);
                ASSERT_EQ(list.expand(group, choice), LatticeStatus::kOk);
                ASSERT_EQ(3 * list.atoms.count, static_cast<int>(expected.size()))
                    << group << ":" << choice << " atom " << atom[0] << " " << atom[1] << " " << atom[2];
                ASSERT_EQ(std::memcmp(list.atoms.positions.data(), expected.data(), sizeof(double) * expected.size()),
                          0)
                    << group << ":" << choice << " atom " << atom[0] << " " << atom[1] << " " << atom[2];
            }
        }
    }
    EXPECT_EQ(requests, kSettingCount * 24);
}

TEST(Lattice, DuplicatesAreRemovedOnlyAmongImagesOfOneAtom) {
    List list({{"A", 0.1, 0.2, 0.3}, {"B", 0.1, 0.2, 0.3}});
    ASSERT_EQ(list.expand(2, 1), LatticeStatus::kOk);
    EXPECT_EQ(list.atoms.count, 4);
    EXPECT_STREQ(list.atoms.labels[2].data(), "B");
}

TEST(Lattice, EmptyAndNegativeCounts) {
    List empty({});
    ASSERT_EQ(empty.expand(225, 1), LatticeStatus::kOk);
    EXPECT_EQ(empty.atoms.count, 0);
    EXPECT_EQ(empty.atoms.positions[0], -7.0);

    List negative({});
    negative.atoms.count = -3;
    ASSERT_EQ(negative.expand(225, 1), LatticeStatus::kOk);
    EXPECT_EQ(negative.atoms.count, 0);
}

TEST(Lattice, FailuresLeaveTheCallersDataUntouched) {
    struct Case {
        int spaceGroup, choice;
        LatticeStatus status;
        const char* printed;
    };
    for (const Case& c : {Case{14, 2, LatticeStatus::kFailed, "Choice dose not exist.\n"},
                          {231, 1, LatticeStatus::kFailed, "ERROR\n"},
                          {225, 0, LatticeStatus::kFailed, "Choice dose not exist.\n"},
                          {230, INT_MAX, LatticeStatus::kFailed, "Choice dose not exist.\n"},
                          {7, INT_MIN, LatticeStatus::kFailed, "Choice dose not exist.\n"},
                          {INT_MIN, 1, LatticeStatus::kFailed, "ERROR\n"},
                          {INT_MAX, INT_MAX, LatticeStatus::kFailed, "ERROR\n"}}) {
        List list({{"A", 1.5, 0.2, 0.3}});
        CaptureStdout();
        EXPECT_EQ(list.expand(c.spaceGroup, c.choice), c.status);
        const std::string printed = GetCapturedStdout();
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
        EXPECT_EQ(list.atoms.count, 1);
        EXPECT_EQ(list.at(0)[0], 1.5);
        EXPECT_STREQ(list.atoms.labels[0].data(), "A");
    }
}

TEST(Lattice, CapacityRefusalsChangeNothing) {
    // Five general positions in Fm-3m fill 960 atoms; six would need 1152.
    std::vector<Atom> general;
    for (int i = 0; i < 6; ++i) general.push_back({"G", 0.01 + 0.05 * i, 0.13, 0.27});
    List fits({general[0], general[1], general[2], general[3], general[4]});
    ASSERT_EQ(fits.expand(225, 1), LatticeStatus::kOk);
    EXPECT_EQ(fits.atoms.count, 960);

    List over({general[0], general[1], general[2], general[3], general[4], general[5]});
    EXPECT_EQ(over.expand(225, 1), LatticeStatus::kOverCapacity);
    EXPECT_EQ(over.atoms.count, 6);
    EXPECT_EQ(over.at(5)[0], 0.26);
    EXPECT_EQ(over.atoms.positions[18], -7.0);

    List full({});
    full.atoms.count = kAtomCapacity;
    EXPECT_EQ(full.expand(1, 1), LatticeStatus::kOk);
    full.atoms.count = kAtomCapacity + 1;
    EXPECT_EQ(full.expand(1, 1), LatticeStatus::kOverCapacity);
    EXPECT_EQ(full.atoms.count, kAtomCapacity + 1);
}

// What the JNI sink relies on: for each atom in turn, room for its raw
// images first, then the atom, then the count kept; and a refusal comes
// before the atom that would overflow is kept, with nothing told after it.
struct RecordingSink {
    std::vector<std::string> calls;
    std::array<double, 3 * kMaxCentredOperations> images;
    double atoms[3 * 6];

    double* room(int rawImages) {
        calls.push_back("room " + std::to_string(rawImages));
        return images.data();
    }
    const double* atom(int i) {
        calls.push_back("atom " + std::to_string(i));
        return &atoms[3 * i];
    }
    void keep(int images) { calls.push_back("keep " + std::to_string(images)); }
};

TEST(Lattice, TheLoopAsksForRoomThenTheAtomThenKeeps) {
    ImagePlan plan;
    const double cell[3] = {10, 10, 10};
    planImages(*findClosedSetting(225, 1), cell, &plan);
    RecordingSink sink;
    // The origin (4 images), a general position (192), and four more general ones.
    for (int i = 0; i < 6; ++i) {
        sink.atoms[3 * i] = i == 0 ? 0.0 : 0.01 + 0.05 * i;
        sink.atoms[3 * i + 1] = i == 0 ? 0.0 : 0.13;
        sink.atoms[3 * i + 2] = i == 0 ? 0.0 : 0.27;
    }
    std::array<std::uint8_t, kAtomCapacity> kept{};
    int total = -1;
    ASSERT_EQ(expandAtoms(plan, 2, sink, kept.data(), &total), LatticeStatus::kOk);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"room 192", "atom 0", "keep 4", "room 192", "atom 1", "keep 192"}));
    EXPECT_EQ(kept[0], 4);
    EXPECT_EQ(kept[1], 192);
    EXPECT_EQ(total, 196);

    // Six general positions: 5 * 192 = 960 fit, the sixth atom's images are
    // made, then refused.
    sink.atoms[0] = 0.36;
    sink.atoms[1] = 0.13;
    sink.atoms[2] = 0.27;
    sink.calls.clear();
    total = -1;
    EXPECT_EQ(expandAtoms(plan, 6, sink, kept.data(), &total), LatticeStatus::kOverCapacity);
    ASSERT_EQ(sink.calls.size(), 6u * 3 - 1);
    EXPECT_EQ(sink.calls.back(), "atom 5");
    EXPECT_EQ(total, -1);
}

}  // namespace
}  // namespace vantor
