// Opening the file that the reader is given, as the platform spells paths:
// the bytes of a UTF-8 path as they are on POSIX systems (open_posix.cpp),
// the same path converted to UTF-16 for the wide-character open on Windows
// (open_win32.cpp). The build compiles one of the two.
//
// Only a regular file is read: a FIFO, a device or a directory is refused
// at once, before any read could block or never end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

// Bytes of a path with its NUL, at most; a longer path is not opened.
inline constexpr std::size_t kPathBytes = 4096;

enum class OpenStatus {
    kOpened,
    kCannotOpen,     // no such file, no permission, a path too long or not UTF-8 (Windows)
    kNotRegularFile  // a FIFO, a device, a directory, a socket
};

struct CifFile {
    std::intptr_t handle;  // a descriptor on POSIX, a FILE* on Windows
    std::int64_t size;     // bytes, as the open found them (the file may change after)
};

OpenStatus openCifFile(const char* utf8Path, CifFile* file);

// Up to `room` bytes; 0 at the end, -1 on a read error.
long readCifBytes(CifFile file, char* into, std::size_t room);

// Back to the first byte; false when that fails.
bool rewindCifFile(CifFile file);

void closeCifFile(CifFile file);

}  // namespace vantor
