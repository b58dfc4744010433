# Compiles res/strings.tsv into the program as one raw string literal.
set(TOLVAN_STRINGS_TSV ${CMAKE_SOURCE_DIR}/res/strings.tsv)
set(TOLVAN_STRINGS_CPP ${CMAKE_BINARY_DIR}/generated/StringTableData.cpp)
add_custom_command(
  OUTPUT ${TOLVAN_STRINGS_CPP}
  COMMAND ${CMAKE_COMMAND} -DIN=${TOLVAN_STRINGS_TSV} -DOUT=${TOLVAN_STRINGS_CPP}
          -P ${CMAKE_SOURCE_DIR}/cmake/WriteStringTable.cmake
  DEPENDS ${TOLVAN_STRINGS_TSV} ${CMAKE_SOURCE_DIR}/cmake/WriteStringTable.cmake
  COMMENT "Embedding the string table")
