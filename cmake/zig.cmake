# What every build with Zig's clang shares, macOS slices and Linux musl
# programs alike (included by the toolchain-zig-*.cmake files): the compiler
# through the cc and c++ wrappers that tools/zig.sh writes, Debian's llvm-14
# archiver, and the flags that the project gives its own code, here for the
# test projects configured with these files too.
#   -DVANTOR_ZIG_WRAPPERS=<folder of cc and c++>
get_filename_component(zig_wrappers "${CMAKE_CURRENT_LIST_DIR}/../build/macos-toolchain/bin" ABSOLUTE)
set(VANTOR_ZIG_WRAPPERS "${zig_wrappers}" CACHE PATH "Folder of the cc and c++ wrappers around zig")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTOR_ZIG_WRAPPERS)

set(CMAKE_C_COMPILER ${VANTOR_ZIG_WRAPPERS}/cc)
set(CMAKE_CXX_COMPILER ${VANTOR_ZIG_WRAPPERS}/c++)
# llvm-ar archives Mach-O and ELF objects of any architecture alike.
set(CMAKE_AR llvm-ar-14 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-14 CACHE FILEPATH "")

# No fused multiply-add, and the constexpr steps that clang needs.
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off -fconstexpr-steps=200000000")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
