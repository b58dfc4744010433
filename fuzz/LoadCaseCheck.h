// The property the load-case fuzz target checks, shared with the replay of kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Parses the bytes as a load-case file; a refused file must say why, an accepted one has a
// short warning and every vehicle in it becomes a library load placed on a bridge. Returns what
// went wrong, or an empty text.
std::string CheckLoadCaseFile(const uint8_t* data, std::size_t size);
