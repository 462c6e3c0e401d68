# Writes a class file as a C++ header: the bytes that JNI DefineClass gets,
# under a name that only these bytes have.
#   cmake -DCLASS_FILE=<.class> -DCLASS_NAME=<a/b/C> -DHEADER=<.h> -P embed_class.cmake
#
# The class is renamed C_<digest>, the first 128 bits of the SHA-256 of the
# class file as javac wrote it: a class of that name that the library finds
# already defined in the JVM was defined by another instance of the library
# from the same bytes, and a class of the plain name, an application's own,
# is never looked at. The rename rewrites the one constant-pool entry that
# holds the name (tag 1, u2 length, the bytes); nothing in a class file
# points at byte offsets of its constant pool, so the entry may grow. Adding
# a method to the class changes its digest with it; nothing else needs to.
# Also writes <.h>.name, the binary name (a.b.C_<digest>), for the tests.
file(READ ${CLASS_FILE} hex HEX)
file(SHA256 ${CLASS_FILE} digest)
string(SUBSTRING "${digest}" 0 32 digest)
set(renamed "${CLASS_NAME}_${digest}")

function(utf8_entry text out)
  string(LENGTH "${text}" length)
  if(length GREATER 255)
    message(FATAL_ERROR "embed_class: class name ${text} too long")
  endif()
  string(HEX "${text}" text_hex)
  math(EXPR length_hex "${length}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${length_hex}" 2 -1 length_hex)
  string(LENGTH "${length_hex}" digits)
  if(digits LESS 2)
    set(length_hex "0${length_hex}")
  endif()
  string(TOLOWER "0100${length_hex}${text_hex}" entry)
  set(${out} "${entry}" PARENT_SCOPE)
endfunction()

# Byte pairs with a separator, so that a match can only start on a byte.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1," bytes_list "${hex}")
utf8_entry("${CLASS_NAME}" old_entry)
utf8_entry("${renamed}" new_entry)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1," old_entry "${old_entry}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1," new_entry "${new_entry}")
string(HEX "${CLASS_NAME}" name_hex)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1," name_hex "${name_hex}")
# The name must occur exactly once, as that entry: a descriptor naming the
# class itself would still carry the old name.
string(REGEX MATCHALL "${name_hex}" occurrences "${bytes_list}")
list(LENGTH occurrences count)
string(FIND "${bytes_list}" "${old_entry}" at)
if(NOT count EQUAL 1 OR at EQUAL -1)
  message(FATAL_ERROR "embed_class: ${CLASS_FILE} must name ${CLASS_NAME} once, as its own class "
                      "(found ${count} times); a class that names its own type cannot be renamed here")
endif()
string(REPLACE "${old_entry}" "${new_entry}" bytes_list "${bytes_list}")
string(REPLACE "," "" hex "${bytes_list}")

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
"// Generated at build time from ${CLASS_NAME}.java by cmake/embed_class.cmake;
// do not edit.
#pragma once

namespace vantor {

inline constexpr const char* kLabelWorkName = \"${renamed}\";
inline constexpr unsigned char kLabelWorkBytes[${bytes}] = {
${list}};

}  // namespace vantor
")
file(COPY_FILE ${HEADER}.tmp ${HEADER} ONLY_IF_DIFFERENT)
file(REMOVE ${HEADER}.tmp)
string(REPLACE "/" "." binary_name "${renamed}")
file(WRITE ${HEADER}.name.tmp "${binary_name}\n")
file(COPY_FILE ${HEADER}.name.tmp ${HEADER}.name ONLY_IF_DIFFERENT)
file(REMOVE ${HEADER}.name.tmp)
