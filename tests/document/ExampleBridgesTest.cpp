// The example bridges of examples/: written by this code (TOLVAN_WRITE_EXAMPLES=1 writes them
// again), compared whole with the committed files, opened and assessed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assessment/StructureAssessment.h"
#include "document/SearchSession.h"
#include "document/TolvanDoc.h"
#include "input/grid/TableGrid.h"
#include "input/pages/BackingPropPageLogic.h"
#include "input/pages/PiersPropPageLogic.h"
#include "support/DocumentTestSupport.h"
#include "support/PageLogicTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"

using namespace document_test;
using namespace test_bridges;

namespace {

struct Example {
    const char* file;
    std::unique_ptr<CStructure> (*build)();
    const char* notes;
    uint8_t version;
};

// Both abutments founded at these levels (mm), 1.5 m thick, of the default masonry.
void FoundAbutments(CStructure& s, double leftBase, double rightBase)
{
    s.SetAbutment(0, true, leftBase, 1500.0, 20.0, 5.0);
    s.SetAbutment(1, true, rightBase, 1500.0, 20.0, 5.0);
}

// The road as it is, its overlay given a unit weight that the road page accepts; no overlay
// is laid, so no load changes.
void GiveOverlayUnitWeight(CStructure& s, double unitWeight)
{
    const CRoad road = *s.GetRoad();
    s.SetRoad(road.GetMethod(), road.GetPoints(), road.GetPointCount(), road.GetSurfacingDepth(),
              road.GetSurfacingUnitWeight(), road.GetOverlayDepth(), unitWeight);
}

// On abutments 2.5 m deep; the right backing flat-topped like the left one, so that it ends
// on its abutment.
std::unique_ptr<CStructure> SingleArchExample()
{
    auto s = SingleArchBridge();
    FoundAbutments(*s, -2500.0, -2500.0);
    s->SetBacking(1, BackingType::FlatTop, 1500, 800, 21.0);
    GiveOverlayUnitWeight(*s, 23.0);
    return s;
}

// On abutments founded like the piers; the second arch's left backing high enough to end on
// the first pier. The first pier is wide enough for the extrados springings of its arches to
// stand apart (on 1000 mm they overlapped without meeting, which the arches page refuses), and
// every arch is of the first one's masonry, which the arches page gives them all. Its piers and
// backings differ, so no "same ... for all" box is checked.
std::unique_ptr<CStructure> ThreeSpanExample()
{
    auto s = ThreeSpanBridge();
    s->SetSameBaseLevelForAll(false);
    s->SetSameBatterForAll(false);
    s->SetSameBackingForAll(false);
    FoundAbutments(*s, -3000.0, -2500.0);
    s->SetBacking(2, BackingType::Tangential, 0, 1500, 21.0);
    s->GetPier(0).SetThickness(1100.0);
    const CArch& first = *s->GetArch(0);
    for (int i = 1; i < s->GetArchCount(); ++i) {
        CArch& arch = *s->GetArch(i);
        arch.SetLHS(CDoublePoint(arch.GetLHS().x + 100.0, arch.GetLHS().y));
        arch.SetStrength(first.GetStrength());
        arch.SetUnitWeight(first.GetUnitWeight());
    }
    GiveOverlayUnitWeight(*s, 23.0);
    return s;
}

std::unique_ptr<CStructure> MeasuredArchExample()
{
    auto s = MeasuredArchBridge();
    FoundAbutments(*s, -2500.0, -2500.0);
    GiveOverlayUnitWeight(*s, 23.0);
    return s;
}

const Example kExamples[] = {
    {"single-arch.brg", SingleArchExample,
     "Segmental arch over the brook; fill and backing from the trial pits.", 2},
    {"three-span.brg", ThreeSpanExample,
     "Three spans on two river piers; road levels from the 2024 survey.", 2},
    {"measured-arch.brg", MeasuredArchExample,
     "Intrados measured at eleven points; custom load distribution.", 3},
};

std::vector<uint8_t> GenerateExample(const Example& e)
{
    TempFolder folder;
    CTolvanDoc doc;
    StageBridge(doc, *e.build());
    doc.SetNotes(e.notes);
    doc.GetDrawingSize();
    EXPECT_TRUE(doc.DoSave(folder / e.file, true));
    return ReadBytes(folder / e.file);
}

// Each example opened in a document of its own and checked.
void ForEachOpenedExample(const std::function<void(CTolvanDoc&)>& check)
{
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.file);
        ScriptedMessageService messages;
        CTolvanDoc doc;
        ASSERT_TRUE(doc.OpenDocumentFile(ExamplePath(e.file)));
        check(doc);
    }
}

TEST(ExampleBridgesTest, CommittedExamplesAreWhatThisCodeWrites)
{
    const char* write = std::getenv("TOLVAN_WRITE_EXAMPLES");
    const bool rewrite = write && std::string(write) == "1";
    for (const Example& e : kExamples) {
        ScriptedMessageService messages;
        const std::vector<uint8_t> bytes = GenerateExample(e);
        if (rewrite) {
            std::filesystem::create_directories(ExamplePath(""));
            WriteBytes(ExamplePath(e.file), bytes);
            continue;
        }
        if (ReadBytes(ExamplePath(e.file)) == bytes)
            continue;
        const std::string actual = std::string(TOLVAN_BINARY_ROOT) + "/examples-actual/" + e.file;
        std::filesystem::create_directories(std::filesystem::path(actual).parent_path());
        WriteBytes(actual, bytes);
        ADD_FAILURE() << e.file << " differs from what this code writes, which is in " << actual
                      << "; run document_tests with TOLVAN_WRITE_EXAMPLES=1 to accept it";
    }
}

TEST(ExampleBridgesTest, ExamplesOpenAndAssessSoundly)
{
    for (const Example& e : kExamples) {
        ScriptedMessageService messages;
        CTolvanDoc doc;
        ASSERT_TRUE(doc.OpenDocumentFile(ExamplePath(e.file))) << e.file;
        EXPECT_FALSE(doc.IsModified()) << e.file;
        EXPECT_EQ(ReadBytes(ExamplePath(e.file))[0], e.version) << e.file;
        CSearchSession search(doc, SearchAdjustments::Kept);
        CStructure& s = search.GetStructure();
        ASSERT_TRUE(s.IsComplete()) << e.file;
        for (int i = 0; i < s.GetArchCount(); ++i) {
            EXPECT_TRUE(s.GetArch(i)->HasGeometry()) << e.file << " arch " << i;
            EXPECT_EQ(s.GetArch(i)->GetFinal().result, ThrustResult::OK) << e.file << " arch " << i;
        }
        doc.AddActiveLoad(Vehicle({{0, 6.0}, {1800, 6.0}}));
        doc.RecomputeAll();
        const std::vector<CLoad*> loads = doc.GetActiveLoadList();
        EXPECT_TRUE(StructureAssessment(s).AssessLiveLoads(loads, doc.GetModifiedFactors()))
            << e.file;
    }
}

// The abutments stand at least 1.5 m below their springings, and every backing's top line ends
// on the abutment or pier it rests on: its back corner no lower than the corner it stands on.
TEST(ExampleBridgesTest, ExamplesStandOnAbutmentsThatCarryTheirBackings)
{
    ForEachOpenedExample([](CTolvanDoc& doc) {
        const CStructure& s = doc.GetModifiedStructure();
        for (int side = 0; side < 2; ++side) {
            const CAbutment& abutment = s.GetAbutment(side);
            EXPECT_GE(abutment.GetOutline()[0].y - abutment.GetBaseLevel(), 1500.0)
                << "abutment " << side;
        }
        for (int i = 0; i < s.GetArchCount(); ++i) {
            for (int side = 0; side < 2; ++side) {
                const CBacking* backing = s.GetArch(i)->GetBacking(side);
                if (backing == nullptr || backing->GetType() == BackingType::None)
                    continue;
                EXPECT_GE(backing->GetBackCorner().y, backing->GetBaseCorner().y - 0.5)
                    << "arch " << i << " side " << side;
            }
        }
    });
}

// Every row of a column shows the first row's text.
bool RowsAgree(const CTableGrid& grid, int column)
{
    for (int row = 1; row < grid.GetRowCount(); ++row)
        if (grid.GetFullCellText(row, column) != grid.GetFullCellText(0, column))
            return false;
    return true;
}

// A checked "same ... for all" box holds for the rows the piers and backing pages show.
TEST(ExampleBridgesTest, SameForAllBoxesHoldForEveryRow)
{
    ForEachOpenedExample([](CTolvanDoc& doc) {
        const CStructure& s = doc.GetCurrentStructure();
        const PageLogicFixture<CPiersPropPageLogic> piers(s);
        EXPECT_TRUE(!s.GetSameBaseLevelForAll() || RowsAgree(piers.grid, PierBaseColumn));
        EXPECT_TRUE(!s.GetSameBatterForAll() || RowsAgree(piers.grid, PierBatterColumn));
        const PageLogicFixture<CBackingPropPageLogic> backings(s);
        for (int column = BackingTypeColumn; column < BACKING_COLUMN_COUNT; ++column)
            EXPECT_TRUE(!s.GetSameBackingForAll() || RowsAgree(backings.grid, column))
                << "column " << column;
    });
}

// Computed values in the file (extent, outlines) are rebuilt by the recompute of opening.
TEST(ExampleBridgesTest, ExamplesOpenedAndSavedAreUnchanged)
{
    for (const Example& e : kExamples) {
        ScriptedMessageService messages;
        TempFolder folder;
        CTolvanDoc doc;
        ASSERT_TRUE(doc.OpenDocumentFile(ExamplePath(e.file))) << e.file;
        ASSERT_TRUE(doc.DoSave(folder / e.file, true)) << e.file;
        EXPECT_EQ(ReadBytes(folder / e.file), ReadBytes(ExamplePath(e.file))) << e.file;
    }
}

} // namespace
