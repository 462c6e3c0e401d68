# vantor_standin_program(<target> <source>): a program that calls the built
# library through the stand-in JVM of standin_jvm.h. It loads the library by
# the path on its command line, or, where programs are linked statically, has
# the library's objects linked in (OrrinVantor_linked, cmake/platform.cmake)
# and binds the same exported names among its own symbols.
function(vantor_standin_program target source)
  add_executable(${target} ${source})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/jni_standin)
  target_link_libraries(${target} PRIVATE vantor_jni_headers)
  if(TARGET OrrinVantor_linked)
    target_link_libraries(${target} PRIVATE OrrinVantor_linked)
    target_compile_definitions(${target} PRIVATE VANTOR_STANDIN_LINKED=1)
  else()
    target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
  endif()
endfunction()
