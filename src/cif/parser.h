// The CIF reader of the legacy edition: the cell, the symmetry and the atom
// sites of one structure, from the tokens of cif/lexer.h, with a fixed
// amount of memory and no heap.
//
// Which block is the structure, what is read from it, which rows are skipped
// and which values are unknown: docs/behaviour.md, "Reading CIF files". The
// reader stops at the end of the structure's block; numbers are read by
// cifNumber (cif/number.h). Every call is reentrant: all state, the buffer
// included, belongs to the call.
//
// The parts: the grammar (cif/grammar.h) over the lexer's tokens; what the
// structure takes from it (structure.cpp) and how its fields read values
// (cif/fields.h); the file sources and parserCIF (source.cpp).
#pragma once

#include <array>

#include "cif/file.h"
#include "cif/lexer.h"
#include "cif/setting.h"
#include "symmetry/atoms.h"

namespace vantor {

// The lexer's buffer, in the reader's frame. readCIF holds the 33 kB of its
// atoms while the reader runs, within a native stack of 40 KiB: 2 kB keeps
// the whole reader near 3 kB (4 kB would read about 5 % faster).
inline constexpr std::size_t kReadBufferBytes = 2048;
static_assert(kReadBufferBytes >= Lexer::kMinimumBufferBytes);
static_assert(kReadBufferBytes / 2 - 1 >= kSymbolBytes, "a kept token holds a whole symbol");

// Why a read failed; readCIF reports every one of them as count -1.
enum class CifFailure {
    kNone,
    kCannotOpen,         // no path, no such file, no permission
    kNotRegularFile,     // a FIFO, a device, a directory
    kReadError,          // the file could not be read to the end
    kNotText,            // UTF-16 or UTF-32 (a byte order mark), or a NUL on the first line
    kBadSyntax,          // CIF 2.0: a quote, triple quote, list or table not closed
    kTooManyAtoms,       // a 1001st atom row
    kRaggedAtomLoop,     // the structure's atom-site loop: its values do not fill its last row
    kRepeatedAtomSites,  // a second atom-site loop in the structure's block
};

struct CifStructure {
    int count;                          // atoms stored
    std::array<double, 3> cellLengths;  // a, b, c; 0 where the block gives none
    std::array<double, 3> cellAngles;   // alpha, beta, gamma in degrees; 0 likewise
    std::array<bool, 6> cellGiven;      // lengths then angles: the block has the tag with a value
    StatedSymmetry stated;              // what the block says (number, symbols, operations)
    int spaceGroup;                     // decided by decideSetting (cif/setting.h)
    int choice;
    SettingSource source;               // where spaceGroup and choice come from
};

// Reads one structure from the source. labels and positions must hold
// kAtomCapacity atoms: atom i fills labels[i] and positions[3i..3i+2]. On
// failure *out is unspecified, and labels and positions may hold atoms read
// before it.
CifFailure readCifStructure(ByteSource source, CifStructure* out, LabelSlot* labels, double* positions);

// The same over a file that openCifFile opened (and that the caller closes).
CifFailure readCifFile(CifFile file, CifStructure* out, LabelSlot* labels, double* positions);

// Opens the file at the UTF-8 path (cif/file.h), reads it and closes it.
CifFailure readCifPath(const char* utf8Path, CifStructure* out, LabelSlot* labels, double* positions);

// The reader's documented interface: returns 0 when the file was read, 1 when
// readCifPath failed (and then nothing but labels and positions is written).
// On success: *count atoms; *spaceGroup and *choice as the block states them
// (the number, 0 when none; the setting after the symbol's ':', 1 when
// none), without the decision by operations; the cell elements the block
// gives (others keep the caller's values); labels and positions.
int parserCIF(const char* path, int* count, int* spaceGroup, int* choice, double* cellLengths, double* cellAngles,
              LabelSlot* labels, double* positions);

// Every byte up to the NUL to lower case in the classic locale ('A'..'Z').
void toLower(char* s);

}  // namespace vantor
