// The file on Windows: the UTF-8 path back in UTF-16 for the wide-character
// _wfopen, so that every name the file system holds can be opened; only a
// disk file is read (not a console, a pipe or a device such as NUL).
#include <cstdio>
#include <cwchar>
#include <io.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "cif/file.h"

namespace vantor {
namespace {

std::FILE* streamOf(CifFile file) {
    return reinterpret_cast<std::FILE*>(file.handle);
}

}  // namespace

OpenStatus openCifFile(const char* utf8Path, CifFile* file) {
    if (utf8Path == nullptr) {
        return OpenStatus::kCannotOpen;
    }
    // A UTF-8 path of kPathBytes bytes has at most as many UTF-16 units.
    wchar_t wide[kPathBytes];
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Path, -1, wide, kPathBytes);
    if (units <= 0) {
        return OpenStatus::kCannotOpen;
    }
    std::FILE* stream = _wfopen(wide, L"rb");
    if (stream == nullptr) {
        return OpenStatus::kCannotOpen;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) {
        std::fclose(stream);
        return OpenStatus::kNotRegularFile;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size)) {
        std::fclose(stream);
        return OpenStatus::kCannotOpen;
    }
    file->handle = reinterpret_cast<std::intptr_t>(stream);
    file->size = static_cast<std::int64_t>(size.QuadPart);
    return OpenStatus::kOpened;
}

long readCifBytes(CifFile file, char* into, std::size_t room) {
    std::FILE* stream = streamOf(file);
    const std::size_t n = std::fread(into, 1, room, stream);
    if (n == 0 && std::ferror(stream) != 0) {
        return -1;
    }
    return static_cast<long>(n);
}

bool rewindCifFile(CifFile file) {
    std::FILE* stream = streamOf(file);
    std::clearerr(stream);
    return std::fseek(stream, 0, SEEK_SET) == 0;
}

void closeCifFile(CifFile file) {
    std::fclose(streamOf(file));
}

}  // namespace vantor
