# Writes a class file as a C++ header: the bytes that JNI DefineClass gets.
#   cmake -DCLASS_FILE=<.class> -DCLASS_NAME=<a/b/C> -DHEADER=<.h> -P embed_class.cmake
file(READ ${CLASS_FILE} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR bytes "${digits} / 2")
# Sixteen bytes to a line.
set(list "")
set(at 0)
while(at LESS digits)
  string(SUBSTRING "${hex}" ${at} 32 line)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " line "${line}")
  string(STRIP "${line}" line)
  string(APPEND list "    ${line}\n")
  math(EXPR at "${at} + 32")
endwhile()
file(WRITE ${HEADER}.tmp
"// Generated at build time from src/jni/java/${CLASS_NAME}.java by
// cmake/embed_class.cmake; do not edit.
#pragma once

namespace vantor {

inline constexpr const char* kLabelWorkName = \"${CLASS_NAME}\";
inline constexpr unsigned char kLabelWorkBytes[${bytes}] = {
${list}};

}  // namespace vantor
")
file(COPY_FILE ${HEADER}.tmp ${HEADER} ONLY_IF_DIFFERENT)
file(REMOVE ${HEADER}.tmp)
