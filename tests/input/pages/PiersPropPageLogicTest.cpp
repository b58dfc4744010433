// The piers, abutments and fill page without a window: what it loads, the copying of the
// "same" columns, every refusal of its check with the structure left as it was, and what a
// passing check writes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "input/grid/TableOwner.h"
#include "input/pages/PiersPropPageLogic.h"
#include "support/PageLogicTestSupport.h"
#include "support/TestBridges.h"

namespace {

// Three spans of 6 m on two piers without fill; the first pier carries springings at 249.6 and
// 400, so its rounded lower springing is 250 while the left abutment's limit is 249.
CStructure ThreeSpans()
{
    // Each pier is given as thickness, base level and batter, in that order, as the loaded rows
    // show (1000, -3000 and 10 become "-3000", "1000", "10").
    test_bridges::BridgeDescription bridge;
    const test_bridges::ArchDescription span{
        .span = 6000.0, .rise = 2000.0, .crown = 400.0, .springing = 500.0, .level = 400.0};
    bridge.arches = {span, span, span};
    // Only the first arch is lowered; the other arches stay at 400, which becomes both the second
    // pier's limit and the right abutment's limit in the refusal messages.
    bridge.arches[0].level = 249.6;
    bridge.piers = {{1000.0, -3000.0, 10}, {1000.0, -2500.0, 0}};
    bridge.withFill = false;
    bridge.withRoad = false;
    std::unique_ptr<CStructure> s = test_bridges::BuildBridge(bridge);
    // Only the second pier gets its own masonry values, so the loaded texts 23 and 7 show which
    // pier the page reads them from.
    s->GetPier(1).SetUnitWeight(23.0);
    s->GetPier(1).SetStrength(7.0);
    return *s;
}

CStructure OneSpan()
{
    // The fill of 19 and 35 shows up as the last two loaded texts, in place of the defaults 18 and
    // 30 used when a bridge has no fill.
    std::unique_ptr<CStructure> s = test_bridges::OneArchBridge();
    s->SetFill(19.0, 35.0);
    return *s;
}

// The page loaded as on activation, with the texts its edits show.
struct PiersPage : PageLogicFixture<CPiersPropPageLogic> {
    // The edit texts start as the page loaded them. Tests change them directly, while grid cells
    // are changed through the fixture's grid, which the logic reads during the check.
    PiersTexts texts;

    explicit PiersPage(const CStructure& bridge) : PageLogicFixture(bridge), texts(logic.GetTexts())
    {}
    PiersCheckResult Check() { return logic.Validate(texts); }
};

using Strings = std::vector<std::string>;

TEST(PiersPropPageLogic, LoadsTheGridAndTheValues)
{
    PiersPage page(ThreeSpans());
    EXPECT_EQ(page.grid.GetTableKind(), TableKind::Piers);
    EXPECT_EQ(page.grid.GetColumnHeading(0), "Pier");
    EXPECT_EQ(page.grid.GetColumnHeading(1), "Base level [mm]");
    EXPECT_EQ(page.grid.GetColumnHeading(2), "Top thickness [mm]");
    EXPECT_EQ(page.grid.GetColumnHeading(3), "Batter (1:n)");
    ASSERT_EQ(page.grid.GetRowCount(), 2);
    EXPECT_EQ(page.Row(0), (Strings{"1", "-3000", "1000", "10"}));
    EXPECT_EQ(page.Row(1), (Strings{"2", "-2500", "1000", "0"}));
    // The thickness column is shown but disabled, while base level and batter stay editable in
    // every row.
    for (int row = 0; row < 2; ++row) {
        EXPECT_TRUE(page.grid.IsCellDisabled(row, PierThicknessColumn));
        EXPECT_FALSE(page.grid.IsCellDisabled(row, PierBaseColumn));
        EXPECT_FALSE(page.grid.IsCellDisabled(row, PierBatterColumn));
    }
    EXPECT_TRUE(page.logic.HasPiers());
    // The last pier's masonry, the default abutments, and 18 and 30 for the missing fill.
    const PiersTexts expected = {"23", "7", "0", "1000", "0", "1000", "5", "20", "18", "30"};
    EXPECT_EQ(page.texts, expected);
    EXPECT_FALSE(page.logic.GetValues().noAbutments);
}

TEST(PiersPropPageLogic, ValuesWithoutPiersAndAbutments)
{
    CStructure bridge = OneSpan();
    // The flags are cleared and both abutments stored as absent; with no piers the page still
    // reports both "same" flags as set, and "no abutments" follows from the absent abutments.
    bridge.SetSameBaseLevelForAll(false);
    bridge.SetSameBatterForAll(false);
    bridge.SetAbutment(0, false, -1200.7, 900.9, 21.0, 6.5);
    bridge.SetAbutment(1, false, -800, 950, 22.0, 7.0);
    PiersPage page(bridge);
    EXPECT_FALSE(page.logic.HasPiers());
    EXPECT_EQ(page.grid.GetRowCount(), 0);
    const PiersPageValues& v = page.logic.GetValues();
    EXPECT_EQ(v.pierStrength, 5.0);
    EXPECT_EQ(v.pierUnitWeight, 20.0);
    EXPECT_TRUE(v.sameBaseLevel);
    EXPECT_TRUE(v.sameBatter);
    EXPECT_TRUE(v.noAbutments);
    // Levels and thicknesses cut towards zero; strength and unit weight of the left abutment.
    const PiersTexts expected = {"20", "5", "-1200", "900", "-800", "950", "6.5", "21", "19", "35"};
    EXPECT_EQ(page.texts, expected);
}

// With one arch the pier checks do not run and the structure's pier flags stay as they were.
TEST(PiersPropPageLogic, OneArchSkipsThePiersAndTheirFlags)
{
    CStructure bridge = OneSpan();
    bridge.SetSameBaseLevelForAll(false);
    bridge.SetSameBatterForAll(false);
    PiersPage page(bridge);
    // An unreadable pier unit weight still passes, which shows that no pier edit is read when
    // there is only one arch.
    page.texts[PierUnitWeightField] = "not read";
    EXPECT_TRUE(page.Check().Passed());
    // A passing check applies its values to the structure once.
    EXPECT_EQ(page.applied, 1);
    EXPECT_FALSE(page.Current().GetSameBaseLevelForAll());
    EXPECT_FALSE(page.Current().GetSameBatterForAll());
}

TEST(PiersPropPageLogic, FirstPassingCheckCreatesTheDefaultFill)
{
    PiersPage page(ThreeSpans());
    // The bridge was built without fill, so the fill exists only after the check writes the 18 and
    // 30 the page loaded.
    ASSERT_EQ(page.Current().GetFill(), nullptr);
    EXPECT_TRUE(page.Check().Passed());
    ASSERT_NE(page.Current().GetFill(), nullptr);
    EXPECT_EQ(page.Current().GetFill()->GetUnitWeight(), 18.0);
    EXPECT_EQ(page.Current().GetFill()->GetAngle(), 30);
}

TEST(PiersPropPageLogic, PassingCheckWritesEveryValue)
{
    PiersPage page(ThreeSpans());
    // With both "same" boxes cleared, each row keeps its own base and batter, so the second pier
    // keeps its batter of 0.
    page.logic.SetSameBaseLevel(false);
    page.logic.SetSameBatter(false);
    page.grid.SetCellText(0, PierBaseColumn, "-2000");
    page.grid.SetCellText(0, PierBatterColumn, "12");
    page.grid.SetCellText(1, PierBaseColumn, "-1500");
    page.texts = {"24.5", "8", "-100", "1500", "-200", "1600", "9", "21.5", "17", "32"};
    ASSERT_TRUE(page.Check().Passed());
    const CStructure& s = page.Current();
    const struct {
        double base;
        int batter;
    } piers[] = {{-2000, 12}, {-1500, 0}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.GetPier(i).GetBaseLevel(), piers[i].base);
        EXPECT_EQ(s.GetPier(i).GetBatter(), piers[i].batter);
        EXPECT_EQ(s.GetPier(i).GetUnitWeight(), 24.5);
        EXPECT_EQ(s.GetPier(i).GetStrength(), 8.0);
        // Thickness is not an editable column, so each pier keeps 1000, while unit weight and
        // strength come from the page's edits and go to every pier.
        EXPECT_EQ(s.GetPier(i).GetThickness(), 1000.0);
    }
    EXPECT_FALSE(s.GetSameBaseLevelForAll());
    EXPECT_FALSE(s.GetSameBatterForAll());
    const struct {
        double base, thickness;
    } abutments[] = {{-100, 1500}, {-200, 1600}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(s.GetAbutment(i).Exists());
        EXPECT_EQ(s.GetAbutment(i).GetBaseLevel(), abutments[i].base);
        EXPECT_EQ(s.GetAbutment(i).GetThickness(), abutments[i].thickness);
        EXPECT_EQ(s.GetAbutment(i).GetStrength(), 9.0);
        EXPECT_EQ(s.GetAbutment(i).GetUnitWeight(), 21.5);
    }
    EXPECT_EQ(s.GetFill()->GetUnitWeight(), 17.0);
    EXPECT_EQ(s.GetFill()->GetAngle(), 32);
    // After a pass the page's own values also follow what was written.
    EXPECT_EQ(page.logic.GetValues().abutmentStrength, 9.0);
}

TEST(PiersPropPageLogic, PierBaseAtTheRoundedLowerSpringing)
{
    PiersPage page(ThreeSpans());
    page.logic.SetSameBaseLevel(false);
    // 250 is the first pier's lower springing of 249.6 rounded, so it is the highest accepted base
    // level.
    page.grid.SetCellText(0, PierBaseColumn, "250");
    EXPECT_TRUE(page.Check().Passed());
    EXPECT_EQ(page.Current().GetPier(0).GetBaseLevel(), 250.0);
    page.grid.SetCellText(0, PierBaseColumn, "251");
    const PiersCheckResult refused = page.Check();
    EXPECT_EQ(refused.error, "Pier 1 base level must be <= lower springing z value (250 mm)");
    // A refused grid cell names no edit field, and the 250 written by the earlier pass stays in
    // the structure.
    EXPECT_FALSE(refused.field.has_value());
    EXPECT_EQ(page.Current().GetPier(0).GetBaseLevel(), 250.0);
}

// Each refused value of the page, the message it gives and the edit it names; the structure
// stays exactly as it was, also when an earlier pier passed its own checks.
TEST(PiersPropPageLogic, RefusalsLeaveTheStructureAsItWas)
{
    // A row of -1 puts the text into the edit named by `field`; any other row puts it into that
    // grid cell.
    const struct {
        int row; // -1: the edit `field`
        int column;
        PiersField field;
        const char* text;
        const char* error;
    } cases[] = {
        {0, PierBatterColumn, {}, "1:10", "Enter a valid integer for Pier 1 batter"},
        {1, PierBatterColumn, {}, "", "Enter a valid integer for Pier 2 batter"},
        {0, PierBatterColumn, {}, "10001", "Enter a valid Pier batter between 0 and 10000"},
        {1, PierBatterColumn, {}, "-1", "Enter a valid Pier batter between 0 and 10000"},
        {1, PierBaseColumn, {}, "-2500.5", "Enter a valid integer for Pier 2 base level"},
        {1,
         PierBaseColumn,
         {},
         "401",
         "Pier 2 base level must be <= lower springing z value (400 mm)"},
        {1, PierBaseColumn, {}, "-1000001", "Enter a valid Pier base value above -1000000 mm"},
        {-1, 0, PierUnitWeightField, "0.99",
         "Enter a valid pier unit weight between 1.00 and 45.00 kN/m^3"},
        {-1, 0, PierStrengthField, "40.01",
         "Enter a valid pier strength between 1.00 and 40.00 MPa"},
        {-1, 0, LeftBaseField, "1000001",
         "Enter a valid Left abutment base between -1000000 and 1000000 mm"},
        {-1, 0, RightBaseField, "-5.5",
         "Enter a valid Right abutment base between -1000000 and 1000000 mm"},
        {-1, 0, LeftBaseField, "250",
         "Left abutment base must be less than or equal to the LHS Z (249mm)"},
        {-1, 0, RightBaseField, "401",
         "Right abutment base must be less than or equal to the RHS Z (400mm)"},
        {-1, 0, RightThicknessField, "100001",
         "Enter a valid Right abutment thickness between 461 and 100000 mm"},
        {-1, 0, LeftThicknessField, "460",
         "Enter a valid Left abutment thickness between 461 and 100000 mm"},
        {-1, 0, AbutmentUnitWeightField, "45.01",
         "Enter a valid abutment unit weight between 1.00 and 45.00 kN/m^3"},
        {-1, 0, AbutmentStrengthField, "abc",
         "Enter a valid abutment strength between 1.00 and 40.00 MPa"},
        {-1, 0, FillUnitWeightField, "0",
         "Enter a valid fill unit weight between 1.00 and 45.00 kN/m^3"},
        {-1, 0, FillPhiField, "90", "Enter a valid fill phi between 0 and 89 degrees"},
        {-1, 0, FillPhiField, "-1", "Enter a valid fill phi between 0 and 89 degrees"},
        {-1, 0, FillPhiField, "30.5", "Enter a valid fill phi between 0 and 89 degrees"},
    };
    CStructure bridge = ThreeSpans();
    // The bridge already has a fill, so the snapshot taken before each check includes one, and any
    // fill change made by a refused check would show in the comparison.
    bridge.SetFill(19.0, 35.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PiersPage page(bridge);
        page.logic.SetSameBaseLevel(false);
        page.logic.SetSameBatter(false);
        // The first pier passes with new values before the second one is checked.
        page.grid.SetCellText(0, PierBaseColumn, "-100");
        page.texts[PierUnitWeightField] = "30";
        const CStructure before = page.Current();
        if (c.row >= 0)
            page.grid.SetCellText(c.row, c.column, c.text);
        else
            page.texts[c.field] = c.text;
        const PiersCheckResult result = page.Check();
        EXPECT_EQ(result.error, c.error);
        if (c.row >= 0)
            EXPECT_FALSE(result.field.has_value());
        else
            EXPECT_EQ(result.field, std::optional<PiersField>(c.field));
        // A refused check applies nothing.
        EXPECT_EQ(page.applied, 0);
        EXPECT_TRUE(page.Current() == before);
        EXPECT_EQ(page.Current().GetPier(0).GetBaseLevel(), -3000.0);
        EXPECT_EQ(page.Current().GetPier(0).GetUnitWeight(), 22.0);
    }
}

// The ends of every range are accepted.
TEST(PiersPropPageLogic, LimitsAreAccepted)
{
    // The cases also show that surrounding spaces, "1e1" read as 10, and a leading "+" on the
    // batter are accepted.
    const struct {
        PiersField field;
        const char* text;
    } cases[] = {
        {PierUnitWeightField, "1"},
        {PierUnitWeightField, "45"},
        {PierStrengthField, "1"},
        {PierStrengthField, "40"},
        {LeftBaseField, "249"},
        {LeftBaseField, "-1000000"},
        {RightBaseField, "400"},
        {LeftThicknessField, "461"},
        {RightThicknessField, "461"},
        {LeftThicknessField, " 100000 "},
        {AbutmentUnitWeightField, "1e1"},
        {AbutmentStrengthField, "40"},
        {FillUnitWeightField, "45"},
        {FillPhiField, "0"},
        {FillPhiField, "89"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PiersPage page(ThreeSpans());
        page.texts[c.field] = c.text;
        EXPECT_EQ(page.Check().error, "");
    }
    for (const char* batter : {"0", "10000", "+7"}) {
        SCOPED_TRACE(batter);
        PiersPage page(ThreeSpans());
        page.grid.SetCellText(1, PierBatterColumn, batter);
        EXPECT_EQ(page.Check().error, "");
    }
    PiersPage page(ThreeSpans());
    // A base of -1000000 is the lowest accepted pier base; "-1000001" is refused above.
    page.grid.SetCellText(1, PierBaseColumn, "-1000000");
    EXPECT_EQ(page.Check().error, "");
}

// The minimum abutment thickness is the ring's horizontal width at that springing: a radius
// of 3250 mm and a radial joint of 500 mm, leaning 3000 / 3250 from the vertical, 461.5 mm.
TEST(PiersPropPageLogic, MinimumAbutmentThicknessIsTheRingWidth)
{
    PiersPage page(ThreeSpans());
    // The ring width of 461.5 mm is cut to 461, which is why 461 is accepted and 460 refused in
    // the tests above.
    EXPECT_EQ(page.logic.GetMinAbutmentThickness(0), 461);
    EXPECT_EQ(page.logic.GetMinAbutmentThickness(1), 461);
}

// "No abutments": none of their edits is read and both are stored as absent with the values
// the page loaded.
TEST(PiersPropPageLogic, NoAbutmentsStoresBothAsAbsent)
{
    CStructure bridge = ThreeSpans();
    // Only the left abutment gets values that differ from the defaults, so the results show which
    // one the page loaded its shared values from.
    bridge.SetAbutment(0, true, -600, 1200, 21.0, 6.0);
    PiersPage page(bridge);
    page.logic.SetNoAbutments(true);
    // Every abutment edit is made unreadable, and the check still passes.
    for (PiersField field : {LeftBaseField, LeftThicknessField, RightBaseField, RightThicknessField,
                             AbutmentStrengthField, AbutmentUnitWeightField})
        page.texts[field] = "x";
    ASSERT_TRUE(page.Check().Passed());
    const CAbutment& left = page.Current().GetAbutment(0);
    const CAbutment& right = page.Current().GetAbutment(1);
    EXPECT_FALSE(left.Exists());
    EXPECT_FALSE(right.Exists());
    EXPECT_EQ(left.GetBaseLevel(), -600.0);
    EXPECT_EQ(left.GetThickness(), 1200.0);
    // The right abutment keeps its default base of 0 and thickness of 1000, but takes the left
    // one's unit weight of 21 and strength of 6, the values the page loaded.
    EXPECT_EQ(right.GetBaseLevel(), 0.0);
    EXPECT_EQ(right.GetThickness(), 1000.0);
    EXPECT_EQ(right.GetUnitWeight(), 21.0);
    EXPECT_EQ(right.GetStrength(), 6.0);
}

TEST(PiersPropPageLogic, SameBoxesCopyTheEditedColumn)
{
    // Each case edits the first row; a set box copies that column to the second row, and the other
    // column of each row is left alone.
    const struct {
        bool sameBase, sameBatter;
        int column;
        Strings rows; // base and batter of both rows afterwards
    } cases[] = {
        {true, true, PierBaseColumn, {"-10", "10", "-10", "0"}},
        {false, true, PierBaseColumn, {"-10", "10", "-2500", "0"}},
        {true, true, PierBatterColumn, {"-3000", "4", "-2500", "4"}},
        {true, false, PierBatterColumn, {"-3000", "4", "-2500", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        PiersPage page(ThreeSpans());
        page.logic.SetSameBaseLevel(c.sameBase);
        page.logic.SetSameBatter(c.sameBatter);
        // The base becomes "-10" and the batter "4", both different from every loaded value, so a
        // copied cell is easy to tell apart.
        const std::string text = c.column == PierBaseColumn ? "-10" : "4";
        const std::string before = page.grid.GetFullCellText(0, c.column);
        page.grid.SetCellText(0, c.column, text);
        // The copying is done here, from the edited cell, its new text, the edit kind End and the
        // text it had before.
        page.logic.OnCellEdited({{0, c.column}, text, CellEditKind::End, before});
        EXPECT_EQ((Strings{page.grid.GetFullCellText(0, 1), page.grid.GetFullCellText(0, 3),
                           page.grid.GetFullCellText(1, 1), page.grid.GetFullCellText(1, 3)}),
                  c.rows);
    }
}

} // namespace
