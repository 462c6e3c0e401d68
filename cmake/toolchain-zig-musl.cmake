# Programs for Linux musl, statically linked, built by the compiler of the
# macOS slices (Zig's clang, cmake/zig.cmake) with the same flags: they run
# on this machine, the arm64 ones under qemu-aarch64-static, and so execute
# the code that the macOS slices hold, which nothing here can load.
# tools/cross.sh builds and runs them.
#   -DVANTOR_MUSL_ARCH=x86_64|aarch64 -DVANTOR_ZIG_WRAPPERS=<folder of cc and c++>
set(CMAKE_SYSTEM_NAME Linux)

set(VANTOR_MUSL_ARCH "aarch64" CACHE STRING "Architecture of this build: x86_64 or aarch64")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTOR_MUSL_ARCH)
if(NOT VANTOR_MUSL_ARCH MATCHES "^(x86_64|aarch64)$")
  message(FATAL_ERROR "VANTOR_MUSL_ARCH must be 'x86_64' or 'aarch64', not '${VANTOR_MUSL_ARCH}'")
endif()
set(CMAKE_SYSTEM_PROCESSOR ${VANTOR_MUSL_ARCH})
include(${CMAKE_CURRENT_LIST_DIR}/zig.cmake)

set(CMAKE_C_COMPILER_TARGET ${VANTOR_MUSL_ARCH}-linux-musl)
set(CMAKE_CXX_COMPILER_TARGET ${VANTOR_MUSL_ARCH}-linux-musl)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# A static program cannot load a library: the stand-in JVM programs get the
# library's own objects linked in instead (cmake/platform.cmake).
set(VANTOR_LINK_STATIC ON)
# The CIF reader converts reals as on Darwin (src/cif/decimal_xlocale.cpp):
# this libc++, Darwin's too, has no floating-point std::from_chars, and the
# slices' own variant is what these programs are to run. musl lacks Darwin's
# <xlocale.h>, which cmake/musl stands in for.
set(VANTOR_CIF_DECIMAL xlocale)
string(APPEND CMAKE_C_FLAGS_INIT " -isystem ${CMAKE_CURRENT_LIST_DIR}/musl")
string(APPEND CMAKE_CXX_FLAGS_INIT " -isystem ${CMAKE_CURRENT_LIST_DIR}/musl")
