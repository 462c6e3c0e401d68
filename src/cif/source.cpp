// The reader's file sources: an opened file as the lexer's byte source, the
// path opened and closed around the read, and the documented parserCIF.
#include "cif/parser.h"

namespace vantor {
namespace {

// The context is the address of the CifFile that readCifFile puts in its ByteSource; the cast
// holds for no other source.
long readFromFile(void* context, char* into, std::size_t room) {
    return readCifBytes(*static_cast<CifFile*>(context), into, room);
}

bool rewindFile(void* context) {
    return rewindCifFile(*static_cast<CifFile*>(context));
}

}  // namespace

CifFailure readCifFile(CifFile file, CifStructure* out, LabelSlot* labels, double* positions) {
    // The source points at this call's own copy of file, so it must not outlive the call. The
    // rewind serves the second pass, made when several blocks hold no atom-site loop.
    return readCifStructure(ByteSource{readFromFile, rewindFile, &file}, out, labels, positions);
}

CifFailure readCifPath(const char* utf8Path, CifStructure* out, LabelSlot* labels, double* positions) {
    CifFile file{};
    switch (openCifFile(utf8Path, &file)) {
        case OpenStatus::kOpened:
            break;
        case OpenStatus::kNotRegularFile:
            return CifFailure::kNotRegularFile;
        default:
            return CifFailure::kCannotOpen;
    }
    // The result is held until the file is closed, so a failed read closes it too.
    const CifFailure failure = readCifFile(file, out, labels, positions);
    closeCifFile(file);
    return failure;
}

int parserCIF(const char* path, int* count, int* spaceGroup, int* choice, double* cellLengths, double* cellAngles,
              LabelSlot* labels, double* positions) {
    CifStructure s;
    if (readCifPath(path, &s, labels, positions) != CifFailure::kNone) {
        return 1;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // A tag whose value numberOf rejects still counts as given, with 0.0: such a
        // _cell_length_b sets cellGiven[1] and overwrites the caller's cellLengths[1] with 0.
        if (s.cellGiven[i]) {
            cellLengths[i] = s.cellLengths[i];
        }
        if (s.cellGiven[3 + i]) {
            cellAngles[i] = s.cellAngles[i];
        }
    }
    *spaceGroup = s.stated.spaceGroup;
    *choice = s.stated.choice;
    *count = s.count;
    return 0;
}

}  // namespace vantor
