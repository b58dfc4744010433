# Script mode: writes OUT, a C++ file defining the text of the string table IN.
file(READ ${IN} TSV)
file(WRITE ${OUT} "// Generated from res/strings.tsv; do not edit.\n"
  "extern const char* const kStringTableTsv;\n"
  "const char* const kStringTableTsv = R\"TOLVANTSV(${TSV})TOLVANTSV\";\n")
