// The safety-factor modification dialog's logarithmic scale, its rows and its refresh.
#include <gtest/gtest.h>

#include "assessment/Factors.h"
#include "input/dialogs/ModifyDlgTestSupport.h"
#include "input/dialogs/SafetyFactorsModifyDlgLogic.h"

using namespace modify_test;

namespace {

// Each fixture builds the arch-bridge document, wraps it in the dialog and opens the dialog in its
// constructor, so every test starts with the sliders already set from the document.
struct SafetyFixture : ModifyDocument {
    CSafetyFactorsModifyDlgLogic dialog;

    SafetyFixture() : ModifyDocument(ArchBridge()), dialog(doc) { dialog.OnInitDialog(); }

    const SafetyFactorsModifyView& View() const { return dialog.GetView(); }
    // Indexes the view's sliders by the enum's integer value, which assumes the sliders array lies
    // in SafetySlider order.
    int Position(SafetySlider slider) const
    {
        return View().sliders[static_cast<int>(slider)].position;
    }
    // Copies the whole current factor set and changes only two members before writing it back, so
    // the other factors keep their values when a test mimics an outside edit.
    void SetFactors(double liveLoad, double materialStrength)
    {
        FactorSet factors = doc.GetCurrentFactors().GetCurrent();
        factors.liveLoad = liveLoad;
        factors.materialStrength = materialStrength;
        doc.SetCurrentFactors(factors);
    }
};

TEST(SafetyFactorsModifyDlgLogic, LogarithmicScaleFromAQuarterToFourTimes)
{
    const struct {
        int position;
        double multiplier;
    } cases[] = {{0, 0.25}, {5000, 1.0}, {5100, 1.028}, {4900, 0.973}, {10000, 4.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_NEAR(CSafetyFactorsModifyDlgLogic::MultiplierAt(c.position), c.multiplier, 5e-4);
    }
}

TEST(SafetyFactorsModifyDlgLogic, OpensNeutral)
{
    SafetyFixture f;
    EXPECT_EQ(f.dialog.GetTitle(), "Safety factors modification for Weir bridge");
    for (const SliderView& slider : f.View().sliders) {
        EXPECT_EQ(slider.range, (SliderRange{0, 10000}));
        EXPECT_EQ(slider.position, 5000);
        EXPECT_EQ(slider.minLabel, "0.25");
        EXPECT_EQ(slider.maxLabel, "4.00");
    }
    const SafetyFactorRow live = f.View().rows[static_cast<int>(SafetyRow::LiveLoad)];
    // The row holds the multiplier, the factor and their product as text; at the neutral
    // multiplier 1.00 the live-load product equals its factor 1.90.
    EXPECT_EQ(live, (SafetyFactorRow{"1.00", "1.90", "1.90"}));
    EXPECT_EQ(f.doc.GetModifiedFactors(), f.doc.GetCurrentFactors());
}

TEST(SafetyFactorsModifyDlgLogic, StepsWriteTheirMultiplier)
{
    // The steps start from the neutral 5000: a line is 100 positions, a page 1000, and the ends
    // jump to 0 or 10000; page right gives 4^0.2 ≈ 1.3195, shown as "1.32".
    const struct {
        SafetySlider slider;
        ScrollCode code;
        int position;
        const char* multiplierText;
    } cases[] = {
        {SafetySlider::DeadLoad, ScrollCode::LineRight, 5100, "1.03"},
        {SafetySlider::LiveLoad, ScrollCode::PageRight, 6000, "1.32"},
        {SafetySlider::MaterialStrength, ScrollCode::LineLeft, 4900, "0.97"},
        {SafetySlider::LiveLoad, ScrollCode::ToStart, 0, "0.25"},
        {SafetySlider::DeadLoad, ScrollCode::ToEnd, 10000, "4.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        SafetyFixture f;
        f.dialog.OnScroll(c.slider, c.code, 0);
        EXPECT_EQ(f.Position(c.slider), c.position);
        const double multiplier = CSafetyFactorsModifyDlgLogic::MultiplierAt(c.position);
        const double written = c.slider == SafetySlider::DeadLoad ? f.doc.GetDeadLoadMultiplier()
                               : c.slider == SafetySlider::LiveLoad
                                   ? f.doc.GetLiveLoadMultiplier()
                                   : f.doc.GetMaterialStrengthMultiplier();
        // Compared exactly, because the document receives the unrounded multiplier of the slider's
        // position, not the two-decimal text.
        EXPECT_EQ(written, multiplier);
        // The dead-load slider's text appears in the Surfacing row, so sliders and rows do not
        // pair by name.
        const SafetyRow row = c.slider == SafetySlider::DeadLoad   ? SafetyRow::Surfacing
                              : c.slider == SafetySlider::LiveLoad ? SafetyRow::LiveLoad
                                                                   : SafetyRow::MaterialStrength;
        EXPECT_EQ(f.View().rows[static_cast<int>(row)].multiplier, c.multiplierText);
        // Moving a slider writes a multiplier but leaves the document unmarked as modified.
        EXPECT_FALSE(f.doc.IsModified());
    }
}

TEST(SafetyFactorsModifyDlgLogic, RowsShowFactorTimesMultiplier)
{
    SafetyFixture f;
    f.dialog.OnScroll(SafetySlider::LiveLoad, ScrollCode::PageRight, 0);
    const SafetyFactorRow live = f.View().rows[static_cast<int>(SafetyRow::LiveLoad)];
    // 1.90 × 1.3195 ≈ 2.507, shown as "2.51"; the model value below is checked within 1e-3 because
    // 1.3195 is itself rounded.
    EXPECT_EQ(live, (SafetyFactorRow{"1.32", "1.90", "2.51"}));
    EXPECT_NEAR(f.doc.GetModifiedFactors().GetLiveLoad(), 1.9 * 1.3195, 1e-3);
}

// Every slider compares the material-strength factor only, whichever row it belongs to.
TEST(SafetyFactorsModifyDlgLogic, RefreshResetsOnAMaterialStrengthChangeOnly)
{
    SafetyFixture f;
    f.dialog.OnScroll(SafetySlider::DeadLoad, ScrollCode::PageRight, 0);
    f.dialog.OnScroll(SafetySlider::LiveLoad, ScrollCode::PageRight, 0);
    f.dialog.OnScroll(SafetySlider::MaterialStrength, ScrollCode::PageLeft, 0);
    // The live-load factor changes to 2.0, yet the refresh keeps all three page-step positions
    // (6000, 6000, 4000), the live-load slider's included.
    f.SetFactors(2.0, 1.0);
    f.dialog.RefreshFromDocument();
    EXPECT_EQ(f.Position(SafetySlider::DeadLoad), 6000);
    EXPECT_EQ(f.Position(SafetySlider::LiveLoad), 6000);
    EXPECT_EQ(f.Position(SafetySlider::MaterialStrength), 4000);
    // A material-strength value of 1.2 makes the refresh return every slider to 5000 and write a
    // multiplier of 1.0 back to the document for each of them.
    f.SetFactors(2.0, 1.2);
    f.dialog.RefreshFromDocument();
    for (SafetySlider slider :
         {SafetySlider::DeadLoad, SafetySlider::LiveLoad, SafetySlider::MaterialStrength})
        EXPECT_EQ(f.Position(slider), 5000);
    EXPECT_EQ(f.doc.GetDeadLoadMultiplier(), 1.0);
    EXPECT_EQ(f.doc.GetLiveLoadMultiplier(), 1.0);
    EXPECT_EQ(f.doc.GetMaterialStrengthMultiplier(), 1.0);
    // The product is now the new factor 1.2 times the reset multiplier 1.0.
    EXPECT_EQ(f.View().rows[static_cast<int>(SafetyRow::MaterialStrength)].product, "1.20");
}

TEST(SafetyFactorsModifyDlgLogic, RevertReturnsEveryMultiplierToOne)
{
    SafetyFixture f;
    f.dialog.OnScroll(SafetySlider::DeadLoad, ScrollCode::PageRight, 0);
    f.dialog.OnScroll(SafetySlider::LiveLoad, ScrollCode::LineLeft, 0);
    // Track takes its position from the third argument, here 7777; the other calls pass 0 there.
    f.dialog.OnScroll(SafetySlider::MaterialStrength, ScrollCode::Track, 7777);
    f.dialog.Revert();
    EXPECT_EQ(f.doc.GetModifiedFactors(), f.doc.GetCurrentFactors());
    EXPECT_TRUE(f.Neutral());
}

} // namespace
