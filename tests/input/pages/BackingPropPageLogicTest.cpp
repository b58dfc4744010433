// The backing page without a window: its rows, the cells each type takes, "Same backing for
// all", every refusal of its check with the structure left as it was, and what it writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input/grid/TableOwner.h"
#include "input/pages/BackingPropPageLogic.h"
#include "model/Backing.h"
#include "support/PageLogicTestSupport.h"
#include "support/StagedBridge.h"
#include "support/TestBridges.h"

namespace {

using Strings = std::vector<std::string>;

// A span of 8 m rising 2 m, 450 mm thick at the crown and 550 mm at the springings, without
// backings.
test_bridges::ArchDescription Span(ArchShape shape)
{
    return {.shape = shape,
            .span = 8000.0,
            .rise = 2000.0,
            .crown = 450.0,
            .springing = 550.0,
            .leftType = BackingType::None,
            .rightType = BackingType::None};
}

CStructure OneSpan()
{
    test_bridges::BridgeDescription bridge;
    bridge.arches = {Span(ArchShape::Circular)};
    bridge.withRoad = false;
    std::unique_ptr<CStructure> s = test_bridges::BuildBridge(bridge);
    s->SetBacking(0, BackingType::FlatTop, 1500.8, 800.6, 21.0);
    s->SetBacking(1, BackingType::Tangential, 0, 900, 21.25);
    return *s;
}

// A circular span, a flat one and a circular one on two piers.
CStructure ThreeSpans()
{
    test_bridges::BridgeDescription bridge;
    bridge.arches = {Span(ArchShape::Circular), Span(ArchShape::Flat), Span(ArchShape::Circular)};
    bridge.piers = {{1000.0, -3000.0, 0}, {1000.0, -3000.0, 0}};
    bridge.withRoad = false;
    std::unique_ptr<CStructure> s = test_bridges::BuildBridge(bridge);
    s->SetBacking(0, BackingType::FlatTop, 0, 900, 21.0);
    s->SetBacking(5, BackingType::Tangential, 0, 1000, 21.0);
    s->SetSameBackingForAll(false);
    return *s;
}

struct BackingPage : PageLogicFixture<CBackingPropPageLogic> {
    using PageLogicFixture::PageLogicFixture;

    // The cell changed as the grid's in-place list or editor changes it.
    void Edit(int row, int column, const std::string& text)
    {
        const std::string before = grid.GetFullCellText(row, column);
        grid.SetCellText(row, column, text);
        logic.OnCellEdited({{row, column}, text, CellEditKind::End, before});
    }
    std::vector<bool> Disabled(int row) const
    {
        std::vector<bool> marks;
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            marks.push_back(grid.IsCellDisabled(row, c));
        return marks;
    }
};

TEST(BackingPropPageLogic, TypeNames)
{
    EXPECT_EQ(BackingTypeFromName("None"), BackingType::None);
    EXPECT_EQ(BackingTypeFromName("Flat-top"), BackingType::FlatTop);
    EXPECT_EQ(BackingTypeFromName("Tangential"), BackingType::Tangential);
    EXPECT_EQ(BackingTypeFromName("tangential"), BackingType::None);
    EXPECT_EQ(BackingTypeFromName(""), BackingType::None);
}

TEST(BackingPropPageLogic, LoadsTwoRowsPerArch)
{
    BackingPage page(OneSpan());
    EXPECT_EQ(page.grid.GetTableKind(), TableKind::Backing);
    EXPECT_EQ(page.grid.GetReadOnlyColumns(), 2);
    const Strings headings = {"Arch",        "Side",       "Type",
                              "Height [mm]", "Width [mm]", "Unit weight [kN/m3]"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(page.grid.GetColumnHeading(c), headings[c]);
    ASSERT_EQ(page.grid.GetRowCount(), 2);
    EXPECT_EQ(page.Row(0), (Strings{"1", "Left", "Flat-top", "800", "1500", "21.00"}));
    EXPECT_EQ(page.Row(1), (Strings{"1", "Right", "Tangential", "900", "---", "21.25"}));
    EXPECT_EQ(page.Disabled(1), (std::vector<bool>{false, false, false, false, true, false}));
    EXPECT_TRUE(page.logic.GetSameBackingForAll());
}

// One arch hides the "Arch" column; more show it, also when the page was set up with one.
TEST(BackingPropPageLogic, ArchColumnHiddenForOneArch)
{
    BackingPage page(OneSpan());
    EXPECT_EQ(page.grid.GetColumnWidth(BackingArchColumn), 0);
    StageBridge(page.doc, ThreeSpans());
    page.logic.Load();
    EXPECT_GT(page.grid.GetColumnWidth(BackingArchColumn), 0);
    ASSERT_EQ(page.grid.GetRowCount(), 6);
    EXPECT_EQ(page.Row(2), (Strings{"2", "Left", "None", "---", "---", "---"}));
    EXPECT_EQ(page.Row(5), (Strings{"3", "Right", "Tangential", "1000", "---", "21.00"}));
    EXPECT_EQ(page.Disabled(2), (std::vector<bool>{false, false, false, true, true, true}));
    EXPECT_FALSE(page.logic.GetSameBackingForAll());
}

// The cells follow each choice of type in a row.
TEST(BackingPropPageLogic, RowStatesFollowTheType)
{
    const struct {
        const char* type;
        Strings cells; // height, width, unit weight
        std::vector<bool> disabled;
    } steps[] = {
        {"None", {"---", "---", "---"}, {true, true, true}},
        {"Flat-top", {"0", "0", "20.00"}, {false, false, false}},
        {"Tangential", {"0", "---", "20.00"}, {false, true, false}},
        {"Flat-top", {"0", "0", "20.00"}, {false, false, false}},
    };
    BackingPage page(OneSpan());
    page.logic.SetSameBackingForAll(false);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.type);
        page.Edit(1, BackingTypeColumn, step.type);
        page.logic.UpdateRowStates();
        const Strings row = page.Row(1);
        EXPECT_EQ(Strings(row.begin() + 3, row.end()), step.cells);
        const std::vector<bool> marks = page.Disabled(1);
        EXPECT_EQ(std::vector<bool>(marks.begin() + 3, marks.end()), step.disabled);
    }
    EXPECT_EQ(page.Row(0), (Strings{"1", "Left", "Flat-top", "800", "1500", "21.00"}));
}

TEST(BackingPropPageLogic, SameBackingForAllCopiesTheEditedCell)
{
    BackingPage page(ThreeSpans());
    page.logic.SetSameBackingForAll(true);
    page.Edit(3, BackingTypeColumn, "Tangential");
    page.Edit(3, BackingHeightColumn, "1234");
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(page.grid.GetFullCellText(row, BackingTypeColumn), "Tangential");
        EXPECT_EQ(page.grid.GetFullCellText(row, BackingHeightColumn), "1234");
    }
    page.logic.SetSameBackingForAll(false);
    page.Edit(3, BackingTypeColumn, "None");
    EXPECT_EQ(page.grid.GetFullCellText(3, BackingTypeColumn), "None");
    EXPECT_EQ(page.grid.GetFullCellText(2, BackingTypeColumn), "Tangential");
}

// Each refused cell, its message and its mark; the backings stay exactly as they were. The
// circular spans have a radius of 5000 mm and 550 mm joints at the springings: a flat-top
// backing must rise above the springing corner (330 mm up), a tangential one above the
// extrados over the springing (812.x mm up, on the chord between two joints).
TEST(BackingPropPageLogic, RefusalsLeaveTheStructureAsItWas)
{
    const struct {
        int row;
        int column;
        const char* text;
        const char* error;
        int markedColumn; // -1: no mark
    } cases[] = {
        {0, BackingHeightColumn, "9x", "Enter a valid integer for the height", BackingHeightColumn},
        {0, BackingHeightColumn, "", "Enter a valid integer for the height", BackingHeightColumn},
        {0, BackingWidthColumn, "1.5", "Enter a valid integer for the width", BackingWidthColumn},
        {5, BackingUnitWeightColumn, "heavy", "Enter a valid number for the density",
         BackingUnitWeightColumn},
        {0, BackingHeightColumn, "-1", "Backing height cannot be negative.", BackingHeightColumn},
        {0, BackingWidthColumn, "-1", "Backing width cannot be negative.", BackingWidthColumn},
        {2, BackingTypeColumn, "Flat-top", "Can't have backing on a flat arch", -1},
        {3, BackingTypeColumn, "Tangential", "Can't have backing on a flat arch", -1},
        {0, BackingHeightColumn, "330",
         "The specified backing height 330 is insufficient for arch 1, left side. Please "
         "increase the value at least to 331 mm.",
         BackingHeightColumn},
        {5, BackingHeightColumn, "812",
         "The specified backing height 812 is insufficient for arch 3, right side. Please "
         "increase the value at least to 813 mm.",
         BackingHeightColumn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        BackingPage page(ThreeSpans());
        const CStructure before = page.Current();
        // The first row passes with a new height before the failing one is checked.
        page.Edit(0, BackingHeightColumn, "950");
        page.Edit(c.row, c.column, c.text);
        EXPECT_EQ(page.logic.Validate(), c.error);
        EXPECT_EQ(page.applied, 0);
        EXPECT_TRUE(page.Current() == before);
        EXPECT_EQ(page.Current().GetBackings()[0]->GetHeight(), 900.0);
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 6; ++column)
                EXPECT_EQ(page.grid.IsCellError(row, column),
                          row == c.row && column == c.markedColumn);
    }
}

// The minimum heights themselves pass, and a passing check clears the marks and writes.
TEST(BackingPropPageLogic, MinimumHeightsPassAndEveryRowIsWritten)
{
    BackingPage page(ThreeSpans());
    page.Edit(0, BackingHeightColumn, "331");
    page.Edit(5, BackingHeightColumn, "813");
    page.Edit(1, BackingTypeColumn, "Tangential");
    page.Edit(1, BackingHeightColumn, "813");
    page.Edit(4, BackingTypeColumn, "Flat-top");
    page.logic.UpdateRowStates();
    page.Edit(4, BackingHeightColumn, "400");
    page.Edit(4, BackingWidthColumn, "1200");
    page.logic.SetSameBackingForAll(true);
    EXPECT_EQ(page.logic.Validate(), "");
    EXPECT_EQ(page.applied, 1);
    EXPECT_FALSE(page.grid.IsCellError(0, BackingHeightColumn));
    EXPECT_TRUE(page.Current().GetSameBackingForAll());
    const struct {
        BackingType type;
        double width, height, unitWeight;
    } expected[] = {
        {BackingType::FlatTop, 0, 331, 21.0},    {BackingType::Tangential, 0, 813, 20.0},
        {BackingType::None, 0, 0, 20.0},         {BackingType::None, 0, 0, 20.0},
        {BackingType::FlatTop, 1200, 400, 20.0}, {BackingType::Tangential, 0, 813, 21.0},
    };
    const std::vector<const CBacking*> backings = page.Current().GetBackings();
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(backings[row]->GetType(), expected[row].type);
        EXPECT_EQ(backings[row]->GetWidth(), expected[row].width);
        EXPECT_EQ(backings[row]->GetHeight(), expected[row].height);
        EXPECT_EQ(backings[row]->GetUnitWeight(), expected[row].unitWeight);
    }
    // The rows keep their states: the written None rows still show "---".
    EXPECT_EQ(page.Row(2), (Strings{"2", "Left", "None", "---", "---", "---"}));
}

} // namespace
