// The string table of res/strings.tsv, compiled into the program.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

// The text of a string-table number as stored; empty when the number has none; "? <n>" only
// when loading raises an error.
std::string LoadResourceString(unsigned id);

// Replaces %1 .. %4 in text by the given inserts ("SPAN %1", "Page %1 of %2").
std::string FillInserts(const std::string& text, std::initializer_list<std::string> inserts);

// True when the table holds a text for id.
bool HasResourceString(unsigned id);

using StringTableMap = std::unordered_map<unsigned, std::string>;

// Parses a string table: one line per text, the number, a tab, then the text with line feeds,
// tabs and backslashes written as \n, \t and \\. Lines without a number and a tab are skipped.
StringTableMap ParseStringTable(std::string_view tsv);
