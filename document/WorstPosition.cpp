// The worst-position search of one load case.
#include "document/WorstPosition.h"

#include <stdexcept>
#include <vector>

#include "assessment/Load.h"
#include "assessment/LoadCaseResult.h"
#include "assessment/RollingExtent.h"
#include "assessment/StructureAssessment.h"
#include "document/SearchSession.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "platform/MessageService.h"

namespace {

// Shown by Search when the other active loads already fail on their own, before the selected load
// is rolled at all.
constexpr const char* THRUST_FAILURE_ALREADY =
    "There is a thrust failure already, unable to find a worst case for this load";

// The active loads without the one at index selected, so the rest can be assessed alone; with
// active loads A, B, C and selected 1 the result is A, C.
std::vector<CLoad*> OtherLoads(const CTolvanDoc& document, int selected)
{
    std::vector<CLoad*> loads = document.GetActiveLoadList();
    loads.erase(loads.begin() + selected);
    return loads;
}

// Steps 2 and 3 of the search, with the adjustments set aside.
void Search(CTolvanDoc& document, CStructure& s, int selected, WorstPositionTarget target,
            const std::function<void(int, double)>& moveLoad)
{
    const CFactors& factors = document.GetCurrentFactors();
    StructureAssessment assessment(s);
    // When the other loads alone already fail, no worst case exists, so Search returns without
    // calling moveLoad and the load keeps its position.
    if (!assessment.AssessLiveLoads(OtherLoads(document, selected), factors)) {
        ShowMessage(document.GetMessages(), THRUST_FAILURE_ALREADY, MessageIcon::Error);
        return;
    }
    const CRoad* road = s.GetRoad();
    if (!road)
        throw std::invalid_argument("The bridge has no road to roll the load along");
    const RollingExtent extent = GetRollingExtent(*road);
    RollLoadOutputs outputs;
    // The selected load is rolled from extent.start to extent.end in steps of ROLLING_LOAD_STEP,
    // with the full active list and its index so the other loads stay in place.
    assessment.RollLoad(factors, extent.start, extent.end, document.GetActiveLoadList(), selected,
                        ROLLING_LOAD_STEP, outputs);
    const double worst =
        target == WorstPositionTarget::Piers ? outputs.worstPierPosition : outputs.worstPosition;
    // The cast truncates toward zero, so a worst position of 12345.8 reaches moveLoad as 12345.
    moveLoad(selected, static_cast<int>(worst));
}

} // namespace

void FindWorstPosition(CTolvanDoc& document, int selected, WorstPositionTarget target,
                       const std::function<void(int load, double x)>& moveLoad)
{
    // Read before the session starts so the catch can put the load back where it stood.
    const double position = document.GetActiveLoad(selected).GetPosition();
    try {
        CSearchSession search(document);
        Search(document, search.GetStructure(), selected, target, moveLoad);
        // Reached when Search returns, including after the thrust-failure message; an exception
        // skips it and goes to the catch.
        search.End();
    } catch (...) {
        // What the failed search left on the arches goes with the load back where it stood.
        document.PlaceActiveLoad(selected, position);
        // Rethrown after the load is placed back, so the caller still sees the original failure.
        throw;
    }
}
