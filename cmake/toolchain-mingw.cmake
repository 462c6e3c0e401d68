# Cross build for Windows with Debian's mingw-w64, 32-bit (g++-mingw-w64-i686)
# or 64-bit (g++-mingw-w64-x86-64):
#   -DVANTOR_WINDOWS_ARCH=i686|x86_64   (i686 when not given)
set(CMAKE_SYSTEM_NAME Windows)

set(VANTOR_WINDOWS_ARCH "i686" CACHE STRING "Architecture of this build: i686 or x86_64")
# try_compile projects read this file again and need it too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTOR_WINDOWS_ARCH)
if(NOT VANTOR_WINDOWS_ARCH MATCHES "^(i686|x86_64)$")
  message(FATAL_ERROR "VANTOR_WINDOWS_ARCH must be 'i686' or 'x86_64', not '${VANTOR_WINDOWS_ARCH}'")
endif()
set(CMAKE_SYSTEM_PROCESSOR ${VANTOR_WINDOWS_ARCH})

set(VANTOR_MINGW_TRIPLE ${VANTOR_WINDOWS_ARCH}-w64-mingw32)
# The posix thread model: its libstdc++ has std::mutex, which GoogleTest
# needs, and the library and its tests are then built by the same compiler.
set(CMAKE_C_COMPILER ${VANTOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTOR_MINGW_TRIPLE}-windres)

if(VANTOR_WINDOWS_ARCH STREQUAL "i686")
  # Doubles are rounded to 64 bits after every operation, as on x86-64: x87
  # extended precision would change which images count as duplicates.
  # (mingw's i686 target already assumes a 4-byte aligned incoming stack, as
  # the JVM leaves it, and realigns where SSE spills need 16.) x86-64 has
  # SSE2 doubles by default.
  set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
  set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
endif()

# Test programs need no runtime DLL beside them either (the library itself
# gets its link options in platform.cmake).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_FIND_ROOT_PATH /usr/${VANTOR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine when it is there (a 64-bit program needs
# wine64 beside it, and a prefix made for 64 bits).
find_program(VANTOR_WINE wine)
if(VANTOR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTOR_WINE})
endif()
