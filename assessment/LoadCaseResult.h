// Verdict of one rolling search of a load case along the road, the step it moves by, and the
// worst positions and values it found.
#pragma once

#include <cstdint>

// Step of the rolling search between two load positions (mm).
constexpr int ROLLING_LOAD_STEP = 100;

// Worst outcome over the positions of one rolling search.
enum class LoadCaseResult : int32_t {
    Ok = 0,        // every line of thrust inside its ring
    Inspect = 1,   // worst verdict IntoBacking
    Fail = 2,      // worst verdict OutsideRing or OutOfBacking
    ThrustFail = 3 // the thrust calculation of some arch failed at some position
};

// The text the Autorun table shows for a result.
inline const char* GetLoadCaseResultText(LoadCaseResult result)
{
    switch (result) {
    case LoadCaseResult::Ok: return "OK";
    case LoadCaseResult::Inspect: return "Inspect";
    case LoadCaseResult::Fail: return "Fail";
    case LoadCaseResult::ThrustFail: return "Thrust Fail";
    }
    return "";
}

// What CStructure::RollLoad reports. Positions are the x of the rolled load's first axle (mm);
// widths are the rolled load's minimum effective width at the worst position (mm).
struct RollLoadOutputs {
    LoadCaseResult result = LoadCaseResult::Ok;
    double worstPosition = 0.0;
    int archIndex = 0;              // arch of the worst verdict
    double offsetProportion = 0.0;  // worst upper zone limit over joint length
    double backingProportion = 0.0; // share of the backing height used at the worst position
    int minEffectiveWidth = 0;
    // Filled only for a bridge of more than one arch.
    double pierUtilisation = 0.0;
    double worstPierPosition = 0.0;
    int pierMinEffectiveWidth = 0;
};
