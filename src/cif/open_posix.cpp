// The file on POSIX systems: open(2) without blocking, fstat(2) to keep to
// regular files, read(2) in the lexer's blocks.
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cif/file.h"

namespace vantor {
namespace {

int descriptorOf(CifFile file) {
    return static_cast<int>(file.handle);
}

}  // namespace

OpenStatus openCifFile(const char* utf8Path, CifFile* file) {
    if (utf8Path == nullptr || std::memchr(utf8Path, '\0', kPathBytes) == nullptr) {
        return OpenStatus::kCannotOpen;
    }
    // O_NONBLOCK: opening a FIFO that has no writer returns at once instead
    // of waiting for one; the regular file that passes the check below reads
    // as it would without the flag.
    int descriptor = -1;
    do {
        descriptor = ::open(utf8Path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return OpenStatus::kCannotOpen;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        ::close(descriptor);
        return OpenStatus::kCannotOpen;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return OpenStatus::kNotRegularFile;
    }
    file->handle = descriptor;
    file->size = static_cast<std::int64_t>(info.st_size);
    return OpenStatus::kOpened;
}

long readCifBytes(CifFile file, char* into, std::size_t room) {
    if (room > static_cast<std::size_t>(LONG_MAX)) {
        room = static_cast<std::size_t>(LONG_MAX);
    }
    for (;;) {
        const ssize_t n = ::read(descriptorOf(file), into, room);
        if (n >= 0) {
            return static_cast<long>(n);
        }
        if (errno != EINTR) {
            return -1;
        }
    }
}

bool rewindCifFile(CifFile file) {
    return ::lseek(descriptorOf(file), 0, SEEK_SET) == 0;
}

void closeCifFile(CifFile file) {
    ::close(descriptorOf(file));
}

}  // namespace vantor
