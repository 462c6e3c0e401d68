// The bytes of an opened CIF file for the reader, in few system calls: a
// file larger than the lexer's buffer and below kWholeReadBytes is read at
// once into a Java byte[] (the library has no heap and a small stack), which
// the lexer then takes in blocks through GetByteArrayRegion; any other file,
// and every file when the array cannot be had, is read block by block as
// before (a file that fits the buffer takes two reads either way).
//
// Why not map the file: a mapped file truncated underneath raises SIGBUS on
// Linux and macOS, and a library loaded into a JVM cannot own that signal's
// handler; and one read of the whole file costs no more system calls than a
// mapping (mmap and munmap against one read and the read that finds the
// end). A file that changes while it is read gives what a read loop gives:
// the bytes the reads returned, or, when it has grown past the array, the
// block-by-block read of it from the start.
#pragma once

#include <jni.h>

#include <cstdint>

#include "cif/file.h"
#include "cif/parser.h"

namespace vantor {

inline constexpr std::int64_t kWholeReadBytes = 1 << 20;
static_assert(kWholeReadBytes < INT32_MAX, "a jsize holds the array's length");

// readCifFile of the opened file, reading it as above. Makes no JNI call with
// an exception pending and leaves none: a Java array that cannot be had is
// no failure, only the block-by-block read. Needs a local frame with room for
// one reference.
CifFailure readCifBytesOf(JNIEnv* env, CifFile file, CifStructure* out, LabelSlot* labels, double* positions);

}  // namespace vantor
