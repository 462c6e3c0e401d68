# Target properties of the delivered library on Windows and macOS; included
# by src/CMakeLists.txt once the OrrinVantor target exists. They hold for a
# SHARED and a MODULE target alike.

if(WIN32)
  # The JVM loads OrrinVantor.dll and binds names without the @N that
  # __stdcall adds on 32-bit Windows (64-bit names carry none); libgcc,
  # libstdc++ and winpthread go inside the DLL so it needs nothing beside
  # KERNEL32.dll and msvcrt.dll.
  set_target_properties(OrrinVantor PROPERTIES PREFIX "" IMPORT_PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(OrrinVantor PRIVATE
    -Wl,--kill-at -static -static-libgcc -static-libstdc++)
elseif(APPLE)
  # Built here by tools/macos.sh, never run: nothing here runs macOS.
  # The legacy edition's deliverable is libOrrinVantor.jnilib, the name every
  # macOS JVM looks for. The current edition is not delivered for macOS and
  # gets libOrrinVantor.dylib, which current JVMs try first.
  if(VANTOR_EDITION STREQUAL "legacy")
    set_target_properties(OrrinVantor PROPERTIES PREFIX "lib" SUFFIX ".jnilib")
  else()
    set_target_properties(OrrinVantor PROPERTIES PREFIX "lib" SUFFIX ".dylib")
  endif()
  # A JVM opens the library by its path, so its install name only has to
  # say nothing of the folder it was built in (a cross build would otherwise
  # record that absolute path).
  set_target_properties(OrrinVantor PROPERTIES INSTALL_NAME_DIR "@rpath" BUILD_WITH_INSTALL_NAME_DIR ON)
endif()

# A platform whose programs are linked statically (cmake/toolchain-zig-musl.cmake)
# cannot load the library, so its stand-in JVM programs get the library's own
# objects, compiled as for the library (tests/jni_standin/standin.cmake).
if(VANTOR_LINK_STATIC)
  get_target_property(vantor_library_sources OrrinVantor SOURCES)
  add_library(OrrinVantor_linked OBJECT ${vantor_library_sources})
  target_include_directories(OrrinVantor_linked PRIVATE $<TARGET_PROPERTY:OrrinVantor,INCLUDE_DIRECTORIES>)
  target_link_libraries(OrrinVantor_linked PUBLIC vantor_edition vantor_jni_headers)
endif()
