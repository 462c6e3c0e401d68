# Cross build for macOS with Zig's clang (LLVM 19), which brings its own
# libc++, macOS headers and libSystem stubs, so no Apple SDK is needed. One
# architecture per build folder; tools/macos.sh fetches Zig, writes the cc
# and c++ wrappers named here and joins the two builds with llvm-lipo.
#   -DVANTOR_MACOS_ARCH=x86_64|arm64 -DVANTOR_ZIG_WRAPPERS=<folder of cc and c++>
set(CMAKE_SYSTEM_NAME Darwin)

set(VANTOR_MACOS_ARCH "x86_64" CACHE STRING "Architecture of this build: x86_64 or arm64")
# try_compile projects read this file again and need it too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTOR_MACOS_ARCH)
include(${CMAKE_CURRENT_LIST_DIR}/zig.cmake)

if(VANTOR_MACOS_ARCH STREQUAL "x86_64")
  set(zig_arch x86_64)
elseif(VANTOR_MACOS_ARCH STREQUAL "arm64")
  set(zig_arch aarch64)
else()
  message(FATAL_ERROR "VANTOR_MACOS_ARCH must be 'x86_64' or 'arm64', not '${VANTOR_MACOS_ARCH}'")
endif()
set(CMAKE_SYSTEM_PROCESSOR ${VANTOR_MACOS_ARCH})

# macOS 11, the first release that runs on arm64, rather than Zig's default
# of 13: the library takes only long-standing C functions from libSystem
# (tests/macos/check_dylib.sh holds it to them). The version goes into the
# target, which Zig reads (CMAKE_OSX_DEPLOYMENT_TARGET would add a second,
# clang-style flag).
set(VANTOR_MACOS_MINIMUM 11.0)
set(CMAKE_C_COMPILER_TARGET ${zig_arch}-macos.${VANTOR_MACOS_MINIMUM})
set(CMAKE_CXX_COMPILER_TARGET ${zig_arch}-macos.${VANTOR_MACOS_MINIMUM})
set(CMAKE_OSX_ARCHITECTURES "" CACHE STRING "" FORCE)
set(CMAKE_OSX_SYSROOT "" CACHE PATH "" FORCE)
set(CMAKE_INSTALL_NAME_TOOL llvm-install-name-tool-14 CACHE FILEPATH "")
