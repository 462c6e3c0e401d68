// Catalogue diagnostics: single lines on standard output, flushed at once so
// they interleave correctly with the Java side's own output.
#pragma once

#include <cstdio>

namespace vantor {

inline void say(const char* line) {
    std::fputs(line, stdout);
    std::fflush(stdout);
}

}  // namespace vantor
