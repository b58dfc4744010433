// The load distribution modes in the order of the parameter form's list, each with the
// list's text and the report's name.
#pragma once

#include <array>

#include "model/ModelTypes.h"

struct DistributionModeEntry {
    DistributionMode mode;
    const char* listText;   // the parameter form's list
    const char* reportName; // the report's live-load settings
    bool obsolete;          // choosing it from the list asks first
};

inline constexpr std::array<DistributionModeEntry, 6> DISTRIBUTION_MODES = {{
    {DistributionMode::CS454, "CS454", "CS454/BD21", false},
    {DistributionMode::NRGNCIV025, "NR/GN/CIV/025", "NR/GN/CIV/025", false},
    {DistributionMode::EN1991, "EN1991-2:2003", "EN1991-2:2003", false},
    {DistributionMode::Custom, "Custom", "Custom", false},
    {DistributionMode::LegacyRailway, "Legacy Railway", "Legacy Railway", false},
    {DistributionMode::TolvanMulti, "Tolvan/Multi", "Tolvan/Multi", true},
}};

// The entry of the mode, or null for a value outside the table.
inline const DistributionModeEntry* FindDistributionMode(DistributionMode mode)
{
    for (const DistributionModeEntry& entry : DISTRIBUTION_MODES) {
        if (entry.mode == mode)
            return &entry;
    }
    return nullptr;
}
