// The worst-position search of the selected load: where it puts the load, its message when the
// other loads already fail, and the thrust adjustments afterwards on every path.
#include <gtest/gtest.h>

#include <stdexcept>

#include "assessment/LoadCaseResult.h"
#include "assessment/RollingExtent.h"
#include "assessment/StructureAssessment.h"
#include "document/SearchSession.h"
#include "document/WorstPosition.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedMessageService.h"

using namespace document_test;

namespace {

// The search run directly on a copy of the document's modified structure, rebuilt and
// assessed as the document assesses it.
RollLoadOutputs DirectRoll(const CTolvanDoc& doc, int k)
{
    // The search and the checks below run on this copy, so the document's own structure is not
    // changed by building the expected result.
    CStructure copy = doc.GetModifiedStructure();
    // The owned copies keep each raw pointer in loads valid until the function returns, and the
    // roll moves these copies rather than the document's loads.
    std::vector<std::unique_ptr<CLoad>> owned;
    std::vector<CLoad*> loads;
    for (int i = 0; i < doc.GetActiveLoadCount(); ++i) {
        owned.push_back(std::make_unique<CLoad>(doc.GetActiveLoad(i)));
        loads.push_back(owned.back().get());
    }
    // Analyse runs with the modified factors before RollLoad, which takes the current factors, in
    // the same order the document assesses.
    StructureAssessment(copy).Analyse(loads, doc.GetModifiedFactors());
    // The roll covers the road's rolling extent from start to end in steps of ROLLING_LOAD_STEP,
    // moving only load k.
    const RollingExtent extent = GetRollingExtent(*copy.GetRoad());
    RollLoadOutputs outputs;
    StructureAssessment(copy).RollLoad(doc.GetCurrentFactors(), extent.start, extent.end, loads, k,
                                       ROLLING_LOAD_STEP, outputs);
    return outputs;
}

// The mover passed to FindWorstPosition, so the placement goes through the document as a user move
// would.
void MoveTo(CTolvanDoc& doc, int i, double x)
{
    doc.PlaceActiveLoad(i, x);
}

} // namespace

// For each target the document search must end with load 0 where the direct roll reports its worst
// effect, with the other load left alone.
TEST(WorstPosition, PlacesTheLoadWhereADirectRollFindsItsWorstEffect)
{
    ScriptedMessageService messages;
    for (WorstPositionTarget target : {WorstPositionTarget::Spans, WorstPositionTarget::Piers}) {
        auto doc = OpenExample("three-span.brg");
        AddVehicle(*doc, 2000, {{0, 11.0}, {1300, 11.0}, {3000, 9.0}});
        AddVehicle(*doc, 17000);
        const RollLoadOutputs direct = DirectRoll(*doc, 0);
        // The search is expected to place the load at a whole position: a worst position of 2345.7
        // from the roll is expected as 2345.
        const double expected = static_cast<int>(
            target == WorstPositionTarget::Piers ? direct.worstPierPosition : direct.worstPosition);
        // If the worst position were the starting 2000, the position check would pass even when
        // nothing moved.
        ASSERT_NE(expected, 2000); // the search moves the load
        FindWorstPosition(*doc, 0, target, [&](int i, double x) { MoveTo(*doc, i, x); });
        EXPECT_EQ(doc->GetActiveLoad(0).GetPosition(), expected);
        // The second vehicle must stay at 17000, because only the selected load is searched.
        EXPECT_EQ(doc->GetActiveLoad(1).GetPosition(), 17000);
    }
}

// When the other loads fail on their own, the search reports it and calls the mover never, so the
// selected load keeps its place.
TEST(WorstPosition, AFailureWithoutTheLoadLeavesItWhereItWas)
{
    ScriptedMessageService messages;
    auto doc = OpenExample("single-arch.brg");
    AddVehicle(*doc, 3000);
    AddVehicle(*doc, 4000, {{0, 900.0}});
    {
        CSearchSession search(*doc, SearchAdjustments::Kept);
        ASSERT_FALSE(StructureAssessment(search.GetStructure())
                         .AssessLiveLoads(std::vector<CLoad*>{&doc->GetActiveLoad(1)},
                                          doc->GetCurrentFactors()));
    }
    // The expectation is registered before the call that shows the message.
    messages.Expect("There is a thrust failure already, unable to find a worst case for this load");
    bool moved = false;
    FindWorstPosition(*doc, 0, WorstPositionTarget::Spans, [&](int, double) { moved = true; });
    EXPECT_FALSE(moved);
    EXPECT_EQ(doc->GetActiveLoad(0).GetPosition(), 3000);
    // The refusal is shown with the error icon, not as a warning or question.
    EXPECT_EQ(messages.Shown().at(0).icon, MessageIcon::Error);
}

// During the search the arch's thrust adjustment reads as inactive, and once the search returns
// the adjusted values are back unchanged.
TEST(WorstPosition, TheSearchRunsWithoutTheAdjustmentsAndRestoresThem)
{
    ScriptedMessageService messages;
    auto doc = OpenExample("three-span.brg");
    AddVehicle(*doc, 2000);
    doc->SetThrustAdjustment(1, 1, 1.2, 0.1, 0.4);
    const ThrustAdjustment adjusted = doc->GetModifiedStructure().GetArch(1)->GetThrustAdjustment();
    ThrustAdjustment during;
    FindWorstPosition(*doc, 0, WorstPositionTarget::Spans, [&](int i, double x) {
        // Read at each call of the mover, so the value kept is the one seen at the last move.
        during = doc->GetModifiedStructure().GetArch(1)->GetThrustAdjustment();
        MoveTo(*doc, i, x);
    });
    EXPECT_EQ(during.active, 0);
    EXPECT_EQ(doc->GetModifiedStructure().GetArch(1)->GetThrustAdjustment(), adjusted);
}

// A mover that throws lets the exception through, and the adjustments and the load's start
// position are both put back on the way out.
TEST(WorstPosition, AThrowingSearchRestoresTheAdjustmentsAndTheLoad)
{
    ScriptedMessageService messages;
    auto doc = OpenExample("three-span.brg");
    AddVehicle(*doc, 2000);
    doc->SetThrustAdjustment(0, 1, 0.9, -0.1, 0.6);
    const ThrustAdjustment adjusted = doc->GetModifiedStructure().GetArch(0)->GetThrustAdjustment();
    // The throw stands for a failure at the moment the document would be changed, for example a
    // failing write.
    const auto fail = [](int, double) { throw std::runtime_error("disk full"); };
    EXPECT_THROW(FindWorstPosition(*doc, 0, WorstPositionTarget::Piers, fail), std::runtime_error);
    EXPECT_EQ(doc->GetModifiedStructure().GetArch(0)->GetThrustAdjustment(), adjusted);
    EXPECT_EQ(doc->GetActiveLoad(0).GetPosition(), 2000);
}

// With one load, index 1 is one past the end and -1 is below it, and each is rejected with
// invalid_argument.
TEST(WorstPosition, AnIndexOutsideTheLoadsIsRefusedBeforeAnythingChanges)
{
    ScriptedMessageService messages;
    auto doc = OpenExample("single-arch.brg");
    AddVehicle(*doc, 3000);
    EXPECT_THROW(FindWorstPosition(*doc, 1, WorstPositionTarget::Spans, [](int, double) {}),
                 std::invalid_argument);
    EXPECT_THROW(FindWorstPosition(*doc, -1, WorstPositionTarget::Spans, [](int, double) {}),
                 std::invalid_argument);
}
