# The compiler hands its assembly to the assembler through a pipe rather than a file in /tmp, and
# debug information, most of what a debug build writes to disk, is stored compressed where the
# tools can: a sanitized debug build directory then fits on a machine with little room left.
# Included by the main build and by the fuzz targets' own build.
add_compile_options(-pipe)
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-g -gz")
check_cxx_source_compiles("int main() { return 0; }" CHAPAK_HAS_COMPRESSED_DEBUG_INFO)
unset(CMAKE_REQUIRED_FLAGS)
if(CHAPAK_HAS_COMPRESSED_DEBUG_INFO)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()
