// Autorun selections of named vehicles and scripted rolls, for the tests of Autorun's search and
// of its results table.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assessment/Load.h"
#include "assessment/LoadCaseResult.h"
#include "document/AutorunSearch.h"
#include "document/TolvanDoc.h"
#include "support/TestBridges.h"

namespace autorun_test {

// A named vehicle of axles (offset mm, load t) that needs minWidth mm to be carried.
inline std::unique_ptr<CLoad> NamedVehicle(const std::string& name,
                                           const std::vector<std::pair<int, double>>& axles,
                                           int minWidth = 2500)
{
    std::unique_ptr<CLoad> load = test_bridges::Vehicle(axles);
    load->SetName(name);
    load->SetMinWidthToCarry(minWidth);
    load->SetAxleWidth(1800);
    return load;
}

// The vehicles become library loads 0, 1, ... and, in that order, the Autorun selection (an
// asymmetric one twice, the second time reversed).
inline void SelectForAutorun(CTolvanDoc& doc, std::vector<std::unique_ptr<CLoad>> vehicles)
{
    doc.ClearLoadLibrary();
    doc.ClearAutorunLoads();
    const int count = static_cast<int>(vehicles.size());
    for (int i = 0; i < count; ++i) {
        vehicles[static_cast<std::size_t>(i)]->SetId(i);
        doc.InsertLibraryLoad(std::move(vehicles[static_cast<std::size_t>(i)]), i);
    }
    for (int i = 0; i < count; ++i)
        doc.AddAutorunLoad(i);
}

// What a scripted roll gives for one case.
struct Outcome {
    bool ok = true;
    double position = 0;
    double offset = 0;
    double backing = 0;
    double pierUtilisation = 0;
    double pierPosition = 0;
    LoadCaseResult result = LoadCaseResult::Ok; // a failed roll gives ThrustFail
};

// Rolls that give the outcomes in turn, one a case, without rolling anything.
inline AutorunRoll Scripted(const std::vector<Outcome>& outcomes)
{
    auto next = std::make_shared<std::size_t>(0);
    return [outcomes, next](CStructure&, const CFactors&, double, double,
                            const std::vector<CLoad*>&, RollLoadOutputs& out) {
        const Outcome& o = outcomes.at((*next)++);
        out.result = o.ok ? o.result : LoadCaseResult::ThrustFail;
        out.worstPosition = o.position;
        out.offsetProportion = o.offset;
        out.backingProportion = o.backing;
        out.minEffectiveWidth = 4100;
        out.pierUtilisation = o.pierUtilisation;
        out.worstPierPosition = o.pierPosition;
        out.pierMinEffectiveWidth = 3900;
        return o.ok;
    };
}

} // namespace autorun_test
