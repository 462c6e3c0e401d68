// Prints what the reader makes of each file named on the command line, for
// tests that compare it with an independent reader (fixtures_vs_gemmi.py):
//   FILE <path>
//   READ <failure> <count> <spaceGroup> <choice> <a> <b> <c> <alpha> <beta> <gamma>
//   ATOM <label>\t<x> <y> <z>      (one line per atom, numbers exact)
#include <cstdio>
#include <vector>

#include "cif/parser.h"

namespace {

const char* failureName(vantor::CifFailure f) {
    switch (f) {
        case vantor::CifFailure::kNone: return "none";
        case vantor::CifFailure::kCannotOpen: return "cannot_open";
        case vantor::CifFailure::kNotRegularFile: return "not_regular_file";
        case vantor::CifFailure::kReadError: return "read_error";
        case vantor::CifFailure::kNotText: return "not_text";
        case vantor::CifFailure::kBadSyntax: return "bad_syntax";
        case vantor::CifFailure::kTooManyAtoms: return "too_many_atoms";
        case vantor::CifFailure::kRaggedAtomLoop: return "ragged_atom_loop";
        case vantor::CifFailure::kRepeatedAtomSites: return "repeated_atom_sites";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vantor;
    std::vector<LabelSlot> labels(kAtomCapacity);
    std::vector<double> positions(3 * kAtomCapacity);
    for (int a = 1; a < argc; ++a) {
        CifStructure s{};
        const CifFailure failure = readCifPath(argv[a], &s, labels.data(), positions.data());
        const int count = failure == CifFailure::kNone ? s.count : 0;
        std::printf("FILE %s\nREAD %s %d %d %d %.17g %.17g %.17g %.17g %.17g %.17g\n", argv[a], failureName(failure),
                    count, s.spaceGroup, s.choice, s.cellLengths[0], s.cellLengths[1], s.cellLengths[2],
                    s.cellAngles[0], s.cellAngles[1], s.cellAngles[2]);
        for (int i = 0; i < count; ++i) {
            std::printf("ATOM %s\t%.17g %.17g %.17g\n", labels[static_cast<std::size_t>(i)].data(), positions[3 * i],
                        positions[3 * i + 1], positions[3 * i + 2]);
        }
    }
    return 0;
}
