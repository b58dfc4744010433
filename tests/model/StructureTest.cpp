// Structure defaults, deep copy, equality, accessors and mutators.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Structure.h"
#include "support/TestBridges.h"

using test_bridges::OneArchBridge;
using test_bridges::ThreeArchBridge;

TEST(StructureDefaults, NewStructureHasTheDocumentedDefaults)
{
    const CStructure s;
    EXPECT_EQ(s.GetSegmentCount(), 40);
    EXPECT_EQ(s.GetDistributionMode(), DistributionMode::CS454);
    EXPECT_EQ(s.GetLiveLoadPressure(), LiveLoadPressure::Active);
    EXPECT_EQ(s.GetSkewAngle(), 0);
    EXPECT_EQ(s.GetSkewMode(), SkewMode::CentresOnSquare);
    EXPECT_EQ(s.GetAvailableWidth(), 0);
    EXPECT_FALSE(s.GetPassivePressureSwitch());
    EXPECT_EQ(s.GetPassivePressureLimit(), 0.3);
    EXPECT_TRUE(s.GetSameBackingForAll());
    EXPECT_TRUE(s.GetSameBaseLevelForAll());
    EXPECT_TRUE(s.GetSameBatterForAll());
    EXPECT_TRUE(s.IsNewBridge());
    EXPECT_EQ(s.GetForceScale(), 0.0);
    EXPECT_EQ(s.GetExtent(), CRect{});
    EXPECT_TRUE(s.GetDistributionParameters().IsDefault());
    EXPECT_EQ(s.GetDetails(), BridgeDetails{});
    for (int i = 0; i < 2; ++i) {
        const CAbutment& a = s.GetAbutment(i);
        EXPECT_TRUE(a.Exists());
        EXPECT_EQ(a.GetBaseLevel(), 0.0);
        EXPECT_EQ(a.GetThickness(), 1000.0);
        EXPECT_EQ(a.GetUnitWeight(), 20.0);
        EXPECT_EQ(a.GetStrength(), 5.0);
    }
    EXPECT_EQ(s.GetArchCount(), 0);
    // On an empty structure GetArch(0) returns null. An index past the end of a non-empty
    // structure throws instead, as the out-of-range test shows.
    EXPECT_EQ(s.GetArch(0), nullptr);
    EXPECT_EQ(s.GetPierCount(), 0);
    EXPECT_EQ(s.GetRoad(), nullptr);
    EXPECT_EQ(s.GetFill(), nullptr);
    EXPECT_FALSE(s.HasArchShapes());
    // A structure with no arches is not complete, whatever else it holds.
    EXPECT_FALSE(s.IsComplete());
    EXPECT_FALSE(s.GetOverlayAsTrack());
}

// ---- equality ----

struct EqualityCase {
    const char* name;
    std::function<void(CStructure&)> change;
    // This is whether the change should make the structures compare unequal.
    bool differs;
};

void PrintTo(const EqualityCase& c, std::ostream* os)
{
    *os << c.name;
}

class StructureEquality : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(StructureEquality, ComparesInputValuesOnly)
{
    const auto base = ThreeArchBridge();
    // Copy construction must give an equal structure before the change is applied.
    CStructure changed(*base);
    ASSERT_FALSE(changed != *base);
    GetParam().change(changed);
    // Both operand orders are checked, so an asymmetric comparison fails.
    EXPECT_EQ(changed != *base, GetParam().differs);
    EXPECT_EQ(*base != changed, GetParam().differs);
}

// A pointer to a string member lets one helper set any detail field to "x".
void ChangeDetail(CStructure& s, std::string BridgeDetails::*field)
{
    BridgeDetails d = s.GetDetails();
    d.*field = "x";
    s.SetDetails(d);
}

const EqualityCase kEqualityCases[] = {
    {"BridgeNumber", [](CStructure& s) { ChangeDetail(s, &BridgeDetails::bridgeNumber); }, true},
    {"CreatorName", [](CStructure& s) { ChangeDetail(s, &BridgeDetails::creatorName); }, true},
    {"CheckerName", [](CStructure& s) { ChangeDetail(s, &BridgeDetails::checkerName); }, true},
    {"ReviserName", [](CStructure& s) { ChangeDetail(s, &BridgeDetails::reviserName); }, true},
    {"Date", [](CStructure& s) { ChangeDetail(s, &BridgeDetails::date); }, true},
    {"BridgeName", [](CStructure& s) { ChangeDetail(s, &BridgeDetails::bridgeName); }, true},
    {"Location", [](CStructure& s) { ChangeDetail(s, &BridgeDetails::bridgeLocation); }, true},
    {"CompanyName", [](CStructure& s) { ChangeDetail(s, &BridgeDetails::companyName); }, true},
    {"TextCase",
     [](CStructure& s) {
         BridgeDetails d = s.GetDetails();
         d.bridgeName = "Old Mill Bridge";
         s.SetDetails(d);
     },
     true},
    {"SameBacking", [](CStructure& s) { s.SetSameBackingForAll(false); }, true},
    {"SameBaseLevel", [](CStructure& s) { s.SetSameBaseLevelForAll(false); }, true},
    {"SameBatter", [](CStructure& s) { s.SetSameBatterForAll(false); }, true},
    {"SkewAngle", [](CStructure& s) { s.SetSkew(15, SkewMode::CentresOnSquare); }, true},
    {"SkewMode", [](CStructure& s) { s.SetSkew(0, SkewMode::CentresOnSkew); }, true},
    {"AvailableWidth", [](CStructure& s) { s.SetAvailableWidth(7300); }, true},
    {"DistributionMode", [](CStructure& s) { s.SetDistributionMode(DistributionMode::Custom); },
     true},
    {"LiveLoadPressure", [](CStructure& s) { s.SetLiveLoadPressure(LiveLoadPressure::AtRest); },
     true},
    {"SegmentCount", [](CStructure& s) { s.SetSegmentCount(20); }, true},
    {"ArchSpan", [](CStructure& s) { s.GetArch(1)->SetSpan(8001); }, true},
    {"ArchCount",
     [](CStructure& s) {
         s.RemoveArch(2);
         s.RemovePier(1);
     },
     true},
    {"Backing", [](CStructure& s) { s.SetBacking(3, BackingType::FlatTop, 0, 901, 21.0); }, true},
    {"AbutmentThickness", [](CStructure& s) { s.SetAbutment(1, true, 0, 1200, 20.0, 5.0); }, true},
    {"AbutmentExists", [](CStructure& s) { s.SetAbutmentExists(0, false); }, true},
    {"PierBatter", [](CStructure& s) { s.GetPier(1).SetBatter(12); }, true},
    {"RoadDepth",
     [](CStructure& s) {
         // The road's method and points are kept, and only the depth changes (250 → 260 in the
         // three-arch bridge's setting is not assumed; only that 260 differs).
         const CRoad& r = *s.GetRoad();
         s.SetRoad(r.GetMethod(), r.GetPoints(), r.GetPointCount(), 260, 23.0, 0, 0);
     },
     true},
    {"OverlayAsTrack", [](CStructure& s) { s.SetOverlayAsTrack(true); }, true},
    {"FillAngle", [](CStructure& s) { s.SetFill(19.0, 36.0); }, true},
    {"PassiveSwitch", [](CStructure& s) { s.SetPassivePressure(true); }, false},
    {"PassiveLimit", [](CStructure& s) { s.SetPassivePressureLimit(0.5); }, false},
    {"DistributionParameters",
     [](CStructure& s) { s.SetDistributionParameters(CDistributionParameters(2, 1000, 3, 200)); },
     false},
    {"NewBridgeFlag", [](CStructure& s) { s.SetNewBridge(false); }, false},
    {"ExtentAndGeometry", [](CStructure& s) { s.RebuildGeometry(); }, false},
    {"ForceScale", [](CStructure& s) { s.SetForceScale(2.5); }, false},
    {"ThrustAdjustment", [](CStructure& s) { s.SetThrustAdjustment(0, 1, 0.9, 1.1, 0.5); }, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, StructureEquality, ::testing::ValuesIn(kEqualityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StructureEquality, RoadOrFillPresentOnOneSideOnlyDiffers)
{
    const auto both = ThreeArchBridge();
    const auto noRoad = ThreeArchBridge(false, true);
    const auto noFill = ThreeArchBridge(true, false);
    EXPECT_TRUE(*both != *noRoad);
    EXPECT_TRUE(*noRoad != *both);
    EXPECT_TRUE(*both != *noFill);
    EXPECT_TRUE(*noFill != *both);
    // Two structures that both lack road and fill compare equal.
    EXPECT_FALSE(*ThreeArchBridge(false, false) != *ThreeArchBridge(false, false));
}

// ---- deep copy ----

TEST(StructureCopy, CopiesEveryFieldButTheNewBridgeFlag)
{
    auto source = ThreeArchBridge();
    source->SetSkew(12, SkewMode::CentresOnSkew);
    source->SetPassivePressure(true);
    source->SetPassivePressureLimit(0.45);
    source->SetForceScale(3.5);
    source->SetDistributionParameters(CDistributionParameters(1.5, 1200, 0.5, 250));
    // Clearing the flag on the source shows that assignment does not carry it: the copy is
    // expected to be new.
    source->SetNewBridge(false);
    source->RebuildGeometry();

    // Assigning into a default-constructed structure tests the assignment operator, not the copy
    // constructor.
    CStructure copy;
    copy = *source;
    EXPECT_FALSE(copy != *source);
    EXPECT_TRUE(copy.IsNewBridge());
    EXPECT_TRUE(copy.GetPassivePressureSwitch());
    EXPECT_EQ(copy.GetPassivePressureLimit(), 0.45);
    EXPECT_EQ(copy.GetForceScale(), 3.5);
    EXPECT_EQ(copy.GetExtent(), source->GetExtent());
    EXPECT_EQ(copy.GetDistributionParameters(), source->GetDistributionParameters());
    ASSERT_EQ(copy.GetArchCount(), 3);
    ASSERT_EQ(copy.GetPierCount(), 2);
    for (int i = 0; i < 3; ++i) {
        const CArch& arch = *copy.GetArch(i);
        // Each arch must be a distinct object, so the copy owns its own arches.
        EXPECT_NE(&arch, source->GetArch(i));
        EXPECT_EQ(arch.GetSkewAngle(), 12);
        EXPECT_EQ(arch.GetSkewMode(), SkewMode::CentresOnSkew);
        EXPECT_EQ(arch.GetPassivePressure(), 1);
        EXPECT_EQ(arch.GetPassivePressureLimit(), 0.45);
        EXPECT_FALSE(arch.HasGeometry()) << "geometry waits for the next rebuild";
    }
    EXPECT_NE(copy.GetRoad(), source->GetRoad());
    EXPECT_NE(copy.GetFill(), source->GetFill());
    EXPECT_NE(&copy.GetPier(0), &source->GetPier(0));
    EXPECT_NE(&copy.GetAbutment(0), &source->GetAbutment(0));

    // Changing the source afterwards must not reach the copy, which keeps the span 6000 and batter
    // 10 it had.
    source->GetArch(0)->SetSpan(1);
    source->GetPier(0).SetBatter(3);
    EXPECT_EQ(copy.GetArch(0)->GetSpan(), 6000.0);
    EXPECT_EQ(copy.GetPier(0).GetBatter(), 10);
}

TEST(StructureCopy, CopyConstructorMatchesAssignment)
{
    auto source = ThreeArchBridge();
    source->SetNewBridge(false);
    source->SetForceScale(1.25);
    const CStructure copy(*source);
    EXPECT_FALSE(copy != *source);
    EXPECT_TRUE(copy.IsNewBridge());
    EXPECT_EQ(copy.GetForceScale(), 1.25);
}

TEST(StructureCopy, AbsentRoadAndFillAreCopiedToo)
{
    auto destination = ThreeArchBridge();
    // The destination starts with a road and fill. Assignment from a source without them must
    // leave both null.
    const auto source = ThreeArchBridge(false, false);
    *destination = *source;
    EXPECT_EQ(destination->GetRoad(), nullptr);
    EXPECT_EQ(destination->GetFill(), nullptr);
    EXPECT_FALSE(*destination != *source);
    EXPECT_FALSE(*source != *destination);
}

TEST(StructureCopy, SelfAssignmentKeepsTheMembers)
{
    auto s = ThreeArchBridge();
    CArch* arch = s->GetArch(0);
    CStructure& same = *s;
    *s = same;
    EXPECT_EQ(s->GetArch(0), arch);
    EXPECT_EQ(s->GetArchCount(), 3);
}

// ---- settings pushed to the arches ----

TEST(StructurePassivePressure, SwitchDependsOnTheNumberOfArches)
{
    CStructure none;
    // With no arches there is no switch to report, so the query throws.
    EXPECT_THROW(none.IsPassivePressureOn(), std::invalid_argument);

    // With one arch, the result is that arch's own switch, and the structure's setting is ignored
    // in both directions.
    auto one = OneArchBridge();
    one->SetPassivePressure(true);
    one->GetArch(0)->SetPassivePressure(0);
    EXPECT_FALSE(one->IsPassivePressureOn()) << "one arch reports its own switch";
    one->SetPassivePressure(false);
    one->GetArch(0)->SetPassivePressure(1);
    EXPECT_TRUE(one->IsPassivePressureOn());

    // With several arches, the structure's switch wins over an arch that disagrees.
    auto three = ThreeArchBridge();
    three->SetPassivePressure(true);
    three->GetArch(0)->SetPassivePressure(0);
    EXPECT_TRUE(three->IsPassivePressureOn()) << "several arches report the structure's";
}

TEST(StructureSettings, SettersReachEveryArch)
{
    auto s = ThreeArchBridge();
    s->SetPassivePressure(true);
    s->SetPassivePressureLimit(0.45);
    s->SetSegmentCount(24);
    s->SetSkew(20, SkewMode::CentresOnSkew);
    for (int i = 0; i < 3; ++i) {
        const CArch& arch = *s->GetArch(i);
        EXPECT_EQ(arch.GetPassivePressure(), 1);
        EXPECT_EQ(arch.GetPassivePressureLimit(), 0.45);
        EXPECT_EQ(arch.GetSegmentCount(), 24);
        EXPECT_EQ(arch.GetSkewAngle(), 20);
        EXPECT_EQ(arch.GetSkewMode(), SkewMode::CentresOnSkew);
    }
    EXPECT_EQ(s->GetSegmentCount(), 24);
    // The thrust adjustment goes only to the arch at the given index, here arch 2.
    s->SetThrustAdjustment(2, 1, 0.8, 1.2, 0.25);
    EXPECT_EQ(s->GetArch(2)->GetThrustAdjustment(), (ThrustAdjustment{1, 0.8, 1.2, 0.25}));
}

TEST(StructureSettings, OverlayAsTrackNeedsARoad)
{
    CStructure s;
    // Without a road the flag is dropped, so the later getter still reports false.
    s.SetOverlayAsTrack(true);
    EXPECT_FALSE(s.GetOverlayAsTrack());
    // SetRoad builds a new road without the flag, even though SetOverlayAsTrack was called before.
    s.SetRoad(RoadMethod::OnePoint, {{0, 3000}}, 1, 100, 23, 300, 18);
    EXPECT_FALSE(s.GetOverlayAsTrack()) << "a new road starts without the flag";
    s.SetOverlayAsTrack(true);
    EXPECT_TRUE(s.GetOverlayAsTrack());
    EXPECT_TRUE(s.GetRoad()->GetOverlayAsTrack());
}

TEST(StructureSettings, SetRoadRecomputesTheExtent)
{
    CStructure s;
    // A single road point at (0, 3000) with depth 100 sets the extent to {-200, -2200, 200, 1800},
    // the same extent the exact-bytes test asserts.
    s.SetRoad(RoadMethod::OnePoint, {{0, 3000}}, 1, 100, 23, 0, 0);
    EXPECT_EQ(s.GetExtent(), (CRect{-200, -2200, 200, 1800}));
}

TEST(StructureSettings, FillKeepsWholeDegrees)
{
    CStructure s;
    // The angle is truncated to 35, not rounded to 36, while the unit weight stays a double.
    s.SetFill(18.5, 35.9);
    ASSERT_NE(s.GetFill(), nullptr);
    EXPECT_EQ(s.GetFill()->GetUnitWeight(), 18.5);
    EXPECT_EQ(s.GetFill()->GetAngle(), 35);
}

// ---- completeness ----

struct CompletenessCase {
    const char* name;
    int arches;
    int piers;
    bool fill;
    bool road;
    bool unsetShape;
    bool complete;
};

void PrintTo(const CompletenessCase& c, std::ostream* os)
{
    *os << c.name;
}

class StructureComplete : public ::testing::TestWithParam<CompletenessCase> {};

TEST_P(StructureComplete, NeedsShapesPiersFillAndRoad)
{
    const CompletenessCase& c = GetParam();
    CStructure s;
    // AddArch gives each arch the default circular shape, so shapes count as set unless one is
    // cleared.
    for (int i = 0; i < c.arches; ++i)
        s.AddArch();
    for (int i = 0; i < c.piers; ++i)
        s.InsertPier(0, true, 0, 1000, 0, 20, 5);
    if (c.fill)
        s.SetFill(19, 30);
    if (c.road)
        s.SetRoad(RoadMethod::OnePoint, {{0, 3000}}, 1, 100, 23, 0, 0);
    if (c.unsetShape)
        s.GetArch(c.arches - 1)->SetShape(ArchShape::Unset);
    // HasArchShapes needs at least one arch and no unset shape.
    EXPECT_EQ(s.HasArchShapes(), c.arches > 0 && !c.unsetShape);
    EXPECT_EQ(s.IsComplete(), c.complete);
}

// In these cases completeness needs arches with shapes, one pier between two arches (none for one
// arch), a fill and a road.
const CompletenessCase kCompletenessCases[] = {
    {"OneArchFillAndRoad", 1, 0, true, true, false, true},
    {"OneArchNoFill", 1, 0, false, true, false, false},
    {"OneArchNoRoad", 1, 0, true, false, false, false},
    {"TwoArchesNoPier", 2, 0, true, true, false, false},
    {"TwoArchesOnePier", 2, 1, true, true, false, true},
    {"UnsetShape", 2, 1, true, true, true, false},
    {"NoArches", 0, 0, true, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, StructureComplete, ::testing::ValuesIn(kCompletenessCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- members ----

TEST(StructureMembers, AddArchAppendsTheDefaultArch)
{
    CStructure s;
    s.SetSegmentCount(30);
    // The segment count is set before AddArch, so the new arch is expected to take 30, not 40.
    s.AddArch();
    const CArch& arch = *s.GetArch(0);
    EXPECT_EQ(arch.GetSegmentCount(), 30);
    EXPECT_EQ(arch.GetShape(), ArchShape::Circular);
    EXPECT_EQ(arch.GetLHS(), CDoublePoint(0, 0));
    EXPECT_EQ(arch.GetSpan(), 0.0);
    EXPECT_EQ(arch.GetStrength(), 5.0);
    EXPECT_EQ(arch.GetUnitWeight(), 20.0);
    EXPECT_EQ(arch.GetTrueShapeData(), nullptr);
    ASSERT_NE(arch.GetBacking(0), nullptr);
    EXPECT_EQ(arch.GetBacking(1)->GetType(), BackingType::None);
    EXPECT_EQ(arch.GetBacking(1)->GetUnitWeight(), 20.0);
}

TEST(StructureMembers, InsertPlacesBeforeOrAfterTheIndex)
{
    CStructure s;
    // Each step inserts an arch with the given span and a pier with the same base level, so the
    // final order can be read from either list.
    const auto insert = [&s](int i, bool before, double span) {
        s.InsertArch(i, before, test_bridges::CircularArch(span, 1000, 300, 300));
        s.InsertPier(i, before, span, 1000, 0, 20, 5);
    };
    // Trace: [1], then after index 0 gives [1, 3], before index 1 gives [1, 2, 3], before index 0
    // gives [0, 1, 2, 3], and after index 3 gives [0, 1, 2, 3, 4].
    insert(0, true, 1);
    insert(0, false, 3);
    insert(1, true, 2);
    insert(0, true, 0);
    insert(3, false, 4);
    ASSERT_EQ(s.GetArchCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.GetArch(i)->GetSpan(), i);
        EXPECT_EQ(s.GetPier(i).GetBaseLevel(), i);
    }
}

TEST(StructureMembers, InsertArchKeepsItsOwnCopyOfTheMeasuredShape)
{
    CStructure s;
    CTrueShapeData shape({{0, 0}, {1000, 800}, {2000, 0}}, TrueShapeMethod::XZDistances, 0, 0);
    s.InsertArch(0, true,
                 ArchInputs{.shape = ArchShape::TrueShape,
                            .crownThickness = 300,
                            .springingThickness = 300,
                            .strength = 5,
                            .unitWeight = 20,
                            .skewAngle = 5,
                            .skewMode = SkewMode::CentresOnSkew},
                 &shape);
    const CTrueShapeData* held = s.GetArch(0)->GetTrueShapeData();
    ASSERT_NE(held, nullptr);
    // The arch holds its own copy of the shape: a different address with equal contents.
    EXPECT_NE(held, &shape);
    EXPECT_FALSE(*held != shape);
    EXPECT_EQ(s.GetArch(0)->GetSkewAngle(), 5);
}

TEST(StructureMembers, RemoveHandsTheMemberToTheCaller)
{
    auto s = ThreeArchBridge();
    CArch* middle = s->GetArch(1);
    CPier* pier = &s->GetPier(0);
    // RemoveArch and RemovePier hand back ownership of the very objects that were in the
    // structure.
    std::unique_ptr<CArch> arch = s->RemoveArch(1);
    std::unique_ptr<CPier> removed = s->RemovePier(0);
    EXPECT_EQ(arch.get(), middle);
    EXPECT_EQ(removed.get(), pier);
    EXPECT_EQ(s->GetArchCount(), 2);
    EXPECT_EQ(s->GetPierCount(), 1);
    // Removing the middle arch moves the former third arch, whose shape is Pointed, to index 1.
    EXPECT_EQ(s->GetArch(1)->GetShape(), ArchShape::Pointed);
    // Appending puts the objects back at the end, so the old middle arch becomes arch 2.
    s->AppendArch(std::move(arch));
    s->AppendPier(std::move(removed));
    EXPECT_EQ(s->GetArch(2), middle);
    EXPECT_EQ(&s->GetPier(1), pier);
}

TEST(StructureMembers, NewArchesTakeTheStructuresPassiveLimit)
{
    auto s = ThreeArchBridge();
    s->SetPassivePressureLimit(0.45);
    // AddArch, InsertArch and AppendArch each add one arch to the three, and all six must carry
    // the structure's limit of 0.45.
    s->AddArch();
    s->InsertArch(0, true,
                  test_bridges::CircularArch(4000, 1000, 300, 300, CDoublePoint(-5000, 0)));
    s->AppendArch(std::make_unique<CArch>());
    ASSERT_EQ(s->GetArchCount(), 6);
    for (int i = 0; i < s->GetArchCount(); ++i)
        EXPECT_EQ(s->GetArch(i)->GetPassivePressureLimit(), 0.45) << i;
}

TEST(StructureMembers, SupportsAreTheAbutmentsAtTheEndsAndPiersBetween)
{
    auto s = ThreeArchBridge();
    // Supports run left abutment, piers in order, then right abutment, so there are arch count + 1
    // of them.
    EXPECT_EQ(&s->GetSupport(0), &s->GetAbutment(0));
    EXPECT_EQ(&s->GetSupport(1), &s->GetPier(0));
    EXPECT_EQ(&s->GetSupport(2), &s->GetPier(1));
    EXPECT_EQ(&s->GetSupport(3), &s->GetAbutment(1));
}

TEST(StructureMembers, BackingsRunLeftThenRightArchByArch)
{
    auto s = ThreeArchBridge();
    const std::vector<CBacking*> backings = s->GetBackings();
    ASSERT_EQ(backings.size(), 6u);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(backings[static_cast<std::size_t>(k)], s->GetArch(k / 2)->GetBacking(k % 2));
    s->SetBacking(5, BackingType::FlatTop, 700, 300, 18);
    const CBacking& replaced = *s->GetArch(2)->GetBacking(1);
    EXPECT_EQ(replaced.GetType(), BackingType::FlatTop);
    EXPECT_EQ(replaced.GetWidth(), 700.0);
    EXPECT_EQ(replaced.GetHeight(), 300.0);
    EXPECT_EQ(replaced.GetUnitWeight(), 18.0);
    // The backing polygon is compared after a rebuild, so it must come from the replaced backing.
    s->RebuildGeometry();
    EXPECT_EQ(s->GetBackingPolygon(5), replaced.GetPolygon());
    EXPECT_FALSE(s->GetBackingPolygon(5).empty());
}

TEST(StructureMembers, AbutmentSetters)
{
    CStructure s;
    // The second argument is the exists flag, set false here while the other values are still
    // stored.
    s.SetAbutment(1, false, -500, 1500, 22, 7);
    const CAbutment& a = s.GetAbutment(1);
    EXPECT_FALSE(a.Exists());
    EXPECT_EQ(a.GetBaseLevel(), -500.0);
    EXPECT_EQ(a.GetThickness(), 1500.0);
    EXPECT_EQ(a.GetUnitWeight(), 22.0);
    EXPECT_EQ(a.GetStrength(), 7.0);
    s.SetAbutmentExists(1, true);
    // `a` is a reference taken earlier, so it is the same abutment object that SetAbutmentExists
    // updates.
    EXPECT_TRUE(a.Exists());
    EXPECT_EQ(&s.GetAbutmentOutline(1), &a.GetOutline());
}

TEST(StructureMembers, IndexOutOfRangeThrowsInvalidArgument)
{
    auto s = ThreeArchBridge();
    CStructure& r = *s;
    // Each call has an index one past either end for a three-arch, two-pier bridge. InsertArch(4)
    // and InsertPier(2) go past the end, and a null arch to append is refused the same way.
    const std::function<void()> calls[] = {
        [&] { r.GetArch(3); },
        [&] { r.GetArch(-1); },
        [&] { r.GetPier(2); },
        [&] { r.GetAbutment(2); },
        [&] { r.GetAbutmentOutline(-1); },
        [&] { r.GetSupport(4); },
        [&] { r.GetSupport(-1); },
        [&] { r.GetBackingPolygon(6); },
        [&] { r.SetBacking(-1, BackingType::None, 0, 0, 0); },
        [&] { r.SetThrustAdjustment(3, 0, 0, 0, 1); },
        [&] { r.SetAbutmentExists(2, true); },
        [&] { r.GetArchProfile(3, true); },
        [&] { r.RemoveArch(3); },
        [&] { r.RemovePier(-1); },
        [&] { r.InsertPier(2, false, 0, 0, 0, 0, 0); },
        [&] {
            r.InsertArch(4, true,
                         ArchInputs{.shape = ArchShape::Flat,
                                    .span = 1,
                                    .rise = 1,
                                    .crownThickness = 1,
                                    .springingThickness = 1,
                                    .strength = 1,
                                    .unitWeight = 1});
        },
        [&] { r.AppendArch(nullptr); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i)
        EXPECT_THROW(calls[i](), std::invalid_argument) << "call " << i;
    // After all the refused calls the counts are unchanged, so no call added or removed a member
    // before throwing.
    EXPECT_EQ(r.GetArchCount(), 3);
    EXPECT_EQ(r.GetPierCount(), 2);
}
