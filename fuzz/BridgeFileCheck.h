// The property the bridge-file fuzz target checks, shared with the replay of kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Opens the bytes as a bridge file; a file that opens (and recomputes) must save and open
// again, a file that does not must be refused with a message. Returns what went wrong, or an
// empty text.
std::string CheckBridgeFileRoundTrip(const uint8_t* data, std::size_t size);
