// The structure modification dialog's ranges, the width floor of the loads and its refresh.
#include <gtest/gtest.h>

#include "input/dialogs/ModifyDlgTestSupport.h"
#include "input/dialogs/StructureModifyDlgLogic.h"
#include "model/Road.h"

using namespace modify_test;

namespace {

// Unlike the safety-factor fixture, this one does not call OnInitDialog, so a test can add loads
// before the dialog opens; passing false builds the bridge without a road.
struct StructureFixture : ModifyDocument {
    CStructureModifyDlgLogic dialog;

    explicit StructureFixture(bool withRoad = true)
        : ModifyDocument(ArchBridge(RingCase(), withRoad)), dialog(doc)
    {}

    const StructureModifyView& View() const { return dialog.GetView(); }
    // Adds a vehicle built from the given width and places the newest load, the last index, at
    // 4000.
    void AddLoad(int minWidth)
    {
        doc.AddActiveLoad(WideVehicle(minWidth));
        doc.PlaceActiveLoad(doc.GetActiveLoadCount() - 1, 4000);
    }
};

TEST(StructureModifyDlgLogic, OpensFromTheCurrentStructure)
{
    StructureFixture f;
    f.dialog.OnInitDialog();
    const StructureModifyView& v = f.View();
    EXPECT_EQ(f.dialog.GetTitle(), "Modification for Weir bridge");
    EXPECT_EQ(v.overlayDepth.range, (SliderRange{0, 300}));
    EXPECT_EQ(v.overlayDepth.position, 100);
    EXPECT_EQ(v.overlayDepthText, "100");
    EXPECT_EQ(v.overlayDepth.maxLabel, "300");
    // The width range runs from 1 when there are no loads up to twice the current width: 7300
    // gives 14600, and 5000 gives 10000 in a later test.
    EXPECT_EQ(v.availableWidth.range, (SliderRange{1, 14600}));
    EXPECT_EQ(v.availableWidth.position, 7300);
    EXPECT_EQ(v.availableWidth.minLabel, "1");
    EXPECT_EQ(v.availableWidthText, "7300");
    EXPECT_TRUE(f.Neutral());
}

TEST(StructureModifyDlgLogic, SlidersWriteTheirIncrements)
{
    StructureFixture f;
    f.dialog.OnInitDialog();
    f.dialog.OnScroll(StructureSlider::OverlayDepth, ScrollCode::PageRight, 0);
    // A page step adds 30 to the overlay depth, taking it from 100 to 130, and the document stores
    // the difference rather than the new depth.
    EXPECT_EQ(f.doc.GetOverlayDepthIncrement(), 30.0);
    EXPECT_EQ(f.doc.GetModifiedStructure().GetRoad()->GetOverlayDepth(), 130.0);
    f.dialog.OnScroll(StructureSlider::AvailableWidth, ScrollCode::Track, 8550);
    // Track to 8550 stores 8550 − 7300 = 1250 as the increment.
    EXPECT_EQ(f.doc.GetAvailableWidthIncrement(), 1250);
    EXPECT_EQ(f.doc.GetModifiedStructure().GetAvailableWidth(), 8550);
    EXPECT_EQ(f.View().availableWidthText, "8550");
    EXPECT_FALSE(f.doc.IsModified());
    f.dialog.Revert();
    EXPECT_TRUE(f.Neutral());
}

TEST(StructureModifyDlgLogic, WidthCannotGoBelowTheWidestLoad)
{
    StructureFixture f;
    f.AddLoad(3500);
    f.dialog.OnInitDialog();
    // The lower bound becomes the widest load's 3500 instead of 1.
    EXPECT_EQ(f.View().availableWidth.range, (SliderRange{3500, 14600}));
    f.dialog.OnScroll(StructureSlider::AvailableWidth, ScrollCode::ToStart, 0);
    // A line step below the floor is held at 3500.
    f.dialog.OnScroll(StructureSlider::AvailableWidth, ScrollCode::LineLeft, 0);
    EXPECT_EQ(f.doc.GetModifiedStructure().GetAvailableWidth(), 3500);
    // A wider load added since: the next step starts from its width.
    f.AddLoad(4000);
    // The floor is read again at each step, so this step lands on the new load's 4000 and updates
    // the minimum label without a refresh.
    f.dialog.OnScroll(StructureSlider::AvailableWidth, ScrollCode::LineLeft, 0);
    EXPECT_EQ(f.doc.GetModifiedStructure().GetAvailableWidth(), 4000);
    EXPECT_EQ(f.View().availableWidth.minLabel, "4000");
}

TEST(StructureModifyDlgLogic, RefreshBringsTheWidthUpToANewFloor)
{
    StructureFixture f;
    f.AddLoad(3500);
    f.dialog.OnInitDialog();
    f.dialog.OnScroll(StructureSlider::AvailableWidth, ScrollCode::ToStart, 0);
    f.AddLoad(4500);
    // Refresh lifts the position from 3500 to the new floor 4500, giving an increment of 4500 −
    // 7300 = −2800.
    f.dialog.RefreshFromDocument();
    EXPECT_EQ(f.View().availableWidth.position, 4500);
    EXPECT_EQ(f.View().availableWidthText, "4500");
    EXPECT_EQ(f.doc.GetAvailableWidthIncrement(), -2800);
}

TEST(StructureModifyDlgLogic, RefreshStartsAChangedValueAgain)
{
    StructureFixture f;
    f.dialog.OnInitDialog();
    f.dialog.OnScroll(StructureSlider::OverlayDepth, ScrollCode::LineRight, 0);
    f.dialog.OnScroll(StructureSlider::AvailableWidth, ScrollCode::LineRight, 0);
    CStructure edited = f.doc.GetCurrentStructure();
    edited.SetAvailableWidth(5000);
    f.Apply(edited);
    // The current width changed to 5000, so its increment restarts at 0 and its range becomes 1 to
    // 10000; the overlay depth did not change, so its step of 1 stays and the position remains
    // 101.
    f.dialog.RefreshFromDocument();
    EXPECT_EQ(f.View().availableWidth.position, 5000);
    EXPECT_EQ(f.View().availableWidth.range, (SliderRange{1, 10000}));
    EXPECT_EQ(f.doc.GetAvailableWidthIncrement(), 0);
    EXPECT_EQ(f.View().overlayDepth.position, 101);
    EXPECT_EQ(f.doc.GetOverlayDepthIncrement(), 1.0);
}

TEST(StructureModifyDlgLogic, WithoutARoadTheOverlayCannotMove)
{
    StructureFixture f(false);
    f.dialog.OnInitDialog();
    // With no road the overlay slider's range collapses to 0..0, its text shows "---", and a page
    // step writes no increment.
    EXPECT_EQ(f.View().overlayDepth.range, (SliderRange{0, 0}));
    EXPECT_EQ(f.View().overlayDepthText, "---");
    f.dialog.OnScroll(StructureSlider::OverlayDepth, ScrollCode::PageRight, 0);
    EXPECT_EQ(f.doc.GetOverlayDepthIncrement(), 0.0);
}

} // namespace
