# Script mode: writes OUT, a C++ file defining the text of the string table IN, with
# VERSION_TEXT and BUILD_TEXT in place of their markers.
file(READ ${IN} TSV)
string(REPLACE "@TOLVAN_VERSION_TEXT@" "${VERSION_TEXT}" TSV "${TSV}")
string(REPLACE "@TOLVAN_BUILD_TEXT@" "${BUILD_TEXT}" TSV "${TSV}")
file(WRITE ${OUT} "// Generated from res/strings.tsv; do not edit.\n"
  "extern const char* const kStringTableTsv;\n"
  "const char* const kStringTableTsv = R\"TOLVANTSV(${TSV})TOLVANTSV\";\n")
