// What a bridge file may hold: the range of every kind of stored length, level and
// coordinate. The ranges are ten times those the input pages accept, so that every bridge
// the pages make opens, while no stored value can carry the derived geometry beyond the
// range of a double. The counts that bound the memory of a bridge live with their classes
// (CStructure::MAX_ARCHES, MAX_RING_SEGMENTS, MAX_PIER_LEVELS), except the segments of one
// arch, which the arch and its backings' records both need.
#pragma once

#include <limits>

// Largest segment count of an arch.
constexpr int FILE_MAX_ARCH_SEGMENTS = 10000;

// Coordinates and levels [mm]: the pages accept -1 000 000 to 1 000 000.
constexpr double FILE_MAX_COORDINATE = 1.0e7;
// Spans, rises, ring and support thicknesses, mortar loss, road depths [mm]: the pages accept
// at most 1 000 000.
constexpr double FILE_MAX_LENGTH = 1.0e7;
// Backing widths and heights [mm]: the backing page takes any whole number of millimetres.
constexpr double FILE_MAX_BACKING_SIZE = std::numeric_limits<int>::max();
// Values without a bound of their own (unit weights, strengths, values rebuilt on loading).
constexpr double FILE_MAX_FINITE = std::numeric_limits<double>::max();
