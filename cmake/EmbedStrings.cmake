# Compiles res/strings.tsv into the program as one raw string literal, with the version and
# build texts of cmake/BuildText.cmake in place.
include(${CMAKE_SOURCE_DIR}/cmake/BuildText.cmake)
set(TOLVAN_STRINGS_TSV ${CMAKE_SOURCE_DIR}/res/strings.tsv)
set(TOLVAN_STRINGS_CPP ${CMAKE_BINARY_DIR}/generated/StringTableData.cpp)
add_custom_command(
  OUTPUT ${TOLVAN_STRINGS_CPP}
  COMMAND ${CMAKE_COMMAND} -DIN=${TOLVAN_STRINGS_TSV} -DOUT=${TOLVAN_STRINGS_CPP}
          -DVERSION_TEXT=${TOLVAN_VERSION_TEXT} -DBUILD_TEXT=${TOLVAN_BUILD_TEXT}
          -P ${CMAKE_SOURCE_DIR}/cmake/WriteStringTable.cmake
  DEPENDS ${TOLVAN_STRINGS_TSV} ${CMAKE_SOURCE_DIR}/cmake/WriteStringTable.cmake
  COMMENT "Embedding the string table")
