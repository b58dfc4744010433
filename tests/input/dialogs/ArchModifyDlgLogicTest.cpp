// The arch modification dialog's ranges, its increments and its refresh rules.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "input/dialogs/ArchModifyDlgLogic.h"
#include "input/dialogs/ModifyDlgTestSupport.h"
#include "model/Geometry.h"

using namespace modify_test;

namespace {

struct ArchFixture : ModifyDocument {
    CArchModifyDlgLogic dialog;

    // The base ModifyDocument is built before the dialog member, so the dialog receives a document
    // that already holds the bridge, and it always edits span 0; OnInitDialog runs here so every
    // test starts from the opened view.
    explicit ArchFixture(const ArchDescription& described = RingCase())
        : ModifyDocument(ArchBridge(described)), dialog(doc, 0)
    {
        dialog.OnInitDialog();
    }

    const ArchModifyView& View() const { return dialog.GetView(); }
    // Reads the modified structure, which is the one the sliders write into, rather than the
    // current one; span 0 must exist or this dereference fails.
    const CArch& ModifiedArch() const { return *doc.GetModifiedStructure().GetArch(0); }
    // Side 0 is the left backing and side 1 the right, as the backing tests below check against
    // leftBackingText and rightBackingText.
    double ModifiedHeight(int side) const { return ModifiedArch().GetBacking(side)->GetHeight(); }
    // The reported position matters for Track, where the tests pass the target value; the other
    // codes leave it at 0.
    void Scroll(ArchSlider slider, ScrollCode code, int reported = 0)
    {
        dialog.OnScroll(slider, code, reported);
    }
};

// The default ring has crown 400, springing 500 and mortar loss 20. The ring text is the thinner
// ring less the mortar loss, 400 - 20 = 380. The mortar loss range ends one below the thinner
// ring, at 399. The springing labels are the ring slider's labels shifted by springing minus
// crown, so 21 + 100 = 121 and 600 + 100 = 700.
TEST(ArchModifyDlgLogic, OpensFromTheCurrentStructure)
{
    ArchFixture f;
    const ArchModifyView& v = f.View();
    EXPECT_EQ(f.dialog.GetTitle(), "Arch modification for Weir bridge, span 1");
    EXPECT_EQ(v.mortarLoss.range, (SliderRange{0, 399}));
    EXPECT_EQ(v.mortarLoss.position, 20);
    EXPECT_EQ(v.mortarLoss.minLabel, "0");
    EXPECT_EQ(v.mortarLoss.maxLabel, "399");
    EXPECT_EQ(v.mortarLossText, "20");
    EXPECT_EQ(v.ringLabel, "Min. ring thickness [mm]:");
    EXPECT_EQ(v.ringText, "380");
    EXPECT_EQ(v.ringThickness.range, (SliderRange{21, 600}));
    EXPECT_EQ(v.ringThickness.position, 400);
    EXPECT_EQ(v.crownText, "400");
    EXPECT_EQ(v.springingText, "500");
    EXPECT_EQ(v.ringThickness.minLabel, "21");
    EXPECT_EQ(v.ringThickness.maxLabel, "600");
    EXPECT_EQ(v.springingMinLabel, "121");
    EXPECT_EQ(v.springingMaxLabel, "700");
    EXPECT_EQ(v.backingHeight.position, 800);
    EXPECT_EQ(v.leftBackingText, "800");
    EXPECT_EQ(v.rightBackingText, "1000");
    // Opening alone must leave nothing to undo.
    EXPECT_TRUE(f.Neutral());
}

TEST(ArchModifyDlgLogic, RingLabelAndValueFollowTheThinnerRing)
{
    const struct {
        double crown, springing, mortar;
        const char* label;
        const char* value;
        SliderRange mortarRange;
    } cases[] = {
        {450, 450, 10, "Ring thickness [mm]:", "440", {0, 449}},
        {450.6, 450.2, 10, "Ring thickness [mm]:", "440", {0, 449}},
        {500, 400, 0, "Min. ring thickness [mm]:", "400", {0, 399}},
        {400, 500, 20, "Min. ring thickness [mm]:", "380", {0, 399}},
    };
    // The first two cases share the trace text "440", so a failure there is told apart only by its
    // other values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ArchDescription described = RingCase();
        // In the second case the thicknesses differ only below a millimetre, so the whole parts
        // compare equal and the label stays without "Min."; 450.2 - 10 shows as "440".
        described.crown = c.crown;
        described.springing = c.springing;
        described.mortarLoss = c.mortar;
        ArchFixture f(described);
        EXPECT_EQ(f.View().ringLabel, c.label);
        EXPECT_EQ(f.View().ringText, c.value);
        EXPECT_EQ(f.View().mortarLoss.range, c.mortarRange);
    }
}

TEST(ArchModifyDlgLogic, MortarLossAndRingThicknessLimitEachOther)
{
    ArchFixture f;
    // The mortar loss goes to the top of its range, 399, so its increment is 399 - 20 = 379 and
    // only 400 - 399 = 1 mm of ring is left, which lifts the ring slider's minimum to 400.
    f.Scroll(ArchSlider::MortarLoss, ScrollCode::ToEnd);
    EXPECT_EQ(f.doc.GetMortarLossIncrement(0), 379.0);
    EXPECT_EQ(f.ModifiedArch().GetMortarLoss(), 399.0);
    EXPECT_EQ(f.View().ringText, "1");
    EXPECT_EQ(f.View().ringThickness.range, (SliderRange{400, 600}));
    // The ring cannot be made thinner than the mortar loss allows.
    f.Scroll(ArchSlider::RingThickness, ScrollCode::ToStart);
    EXPECT_EQ(f.View().ringThickness.position, 400);
    // A thicker ring lets the mortar loss go further.
    f.Scroll(ArchSlider::RingThickness, ScrollCode::PageRight);
    EXPECT_EQ(f.View().crownText, "420");
    EXPECT_EQ(f.View().springingText, "520");
    EXPECT_EQ(f.doc.GetRingThicknessIncrement(0), 20.0);
    EXPECT_EQ(f.View().mortarLoss.range, (SliderRange{0, 419}));
    EXPECT_EQ(f.View().ringText, "21");
    // Moving sliders changes only the modified structure and the increments, never the document's
    // modified flag.
    EXPECT_FALSE(f.doc.IsModified());
}

TEST(ArchModifyDlgLogic, ThinnestRingNarrowsTheMortarLossRange)
{
    ArchFixture f;
    // The thinnest crown is the mortar loss plus one, 21. The springing keeps its 100 mm lead at
    // 121, and the mortar loss may now reach only 20.
    f.Scroll(ArchSlider::RingThickness, ScrollCode::ToStart);
    EXPECT_EQ(f.ModifiedArch().GetCrownThickness(), 21.0);
    EXPECT_EQ(f.ModifiedArch().GetSpringingThickness(), 121.0);
    EXPECT_EQ(f.View().mortarLoss.range, (SliderRange{0, 20}));
    EXPECT_EQ(f.View().mortarLoss.maxLabel, "20");
    EXPECT_EQ(f.View().ringText, "1");
}

TEST(ArchModifyDlgLogic, BackingSliderMovesBothSidesWithinTheirLimits)
{
    const struct {
        const char* name;
        BackingType left;
        double leftHeight;
        BackingType right;
        int moveTo;
        const char* leftText;
        const char* rightText;
    } cases[] = {
        {"both follow", BackingType::FlatTop, 800, BackingType::Tangential, 900, "900", "1100"},
        // Above the extrados the flat top's limit is its own height.
        {"left at its limit", BackingType::FlatTop, 2700, BackingType::Tangential, 2800, "2700",
         "1100"},
        {"right only", BackingType::None, 0, BackingType::Tangential, 1100, "---", "1100"},
        {"left only", BackingType::FlatTop, 800, BackingType::None, 900, "900", "---"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArchDescription described = RingCase();
        described.leftType = c.left;
        described.leftHeight = c.leftHeight;
        described.rightType = c.right;
        // A side without a backing gets height 0 here; every other side starts at 1000.
        described.rightHeight = c.right == BackingType::None ? 0 : 1000;
        ArchFixture f(described);
        // Track moves the slider to moveTo. Each side with a backing moves by the same step, 100
        // in these cases, unless its limit stops it: the left flat top at 2700 stays put while the
        // right goes from 1000 to 1100.
        f.Scroll(ArchSlider::BackingHeight, ScrollCode::Track, c.moveTo);
        EXPECT_EQ(f.View().backingHeight.position, c.moveTo);
        EXPECT_EQ(f.View().leftBackingText, c.leftText);
        EXPECT_EQ(f.View().rightBackingText, c.rightText);
        // Builds the text a side should show from the height stored in the modified arch, so the
        // check covers what was written as well as what is displayed.
        auto shown = [&](BackingType type, int side) {
            return type == BackingType::None ? std::string("---")
                                             : IntToString(TruncateWhole(f.ModifiedHeight(side)));
        };
        const std::string left = shown(c.left, 0);
        const std::string right = shown(c.right, 1);
        EXPECT_EQ(left, c.leftText);
        EXPECT_EQ(right, c.rightText);
    }
}

TEST(ArchModifyDlgLogic, SpanWithoutBackingsShowsDashesAndKeepsHeights)
{
    ArchDescription described = RingCase();
    described.leftType = described.rightType = BackingType::None;
    described.leftHeight = described.rightHeight = 0;
    ArchFixture f(described);
    const SliderView& slider = f.View().backingHeight;
    // With no backing on either side the slider has a single position at 0, and paging must change
    // neither height.
    EXPECT_EQ(slider.range, (SliderRange{0, 0}));
    EXPECT_EQ(slider.minLabel, "---");
    EXPECT_EQ(slider.maxLabel, "---");
    f.Scroll(ArchSlider::BackingHeight, ScrollCode::PageRight);
    EXPECT_EQ(f.View().leftBackingText, "---");
    EXPECT_EQ(f.View().rightBackingText, "---");
    EXPECT_EQ(f.ModifiedHeight(0), 0.0);
    EXPECT_EQ(f.ModifiedHeight(1), 0.0);
    EXPECT_TRUE(f.Neutral());
}

TEST(ArchModifyDlgLogic, QuarterRiseRangeByShape)
{
    // Span 8000, rise 2000: the circle through springings and crown stands at 1583 at the
    // quarter point, the straight line at 1000.
    const struct {
        ArchShape shape;
        double quarterRise;
        SliderRange range;
    } cases[] = {
        {ArchShape::ThreeCentred, 1700, {1584, 1999}},
        {ArchShape::Pointed, 1300, {1001, 1582}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        ArchDescription described = RingCase();
        described.shape = c.shape;
        described.quarterRise = c.quarterRise;
        ArchFixture f(described);
        EXPECT_EQ(f.View().quarterRise.range, c.range);
        EXPECT_EQ(f.View().quarterRise.position, static_cast<int>(c.quarterRise));
        // One line step raises the quarter rise by exactly 1 mm, both in the text and in the
        // modified arch.
        f.Scroll(ArchSlider::QuarterRise, ScrollCode::LineRight);
        EXPECT_EQ(f.View().quarterRiseText, IntToString(static_cast<int>(c.quarterRise) + 1));
        EXPECT_EQ(f.ModifiedArch().GetQuarterRise(), c.quarterRise + 1);
    }
}

TEST(ArchModifyDlgLogic, OtherShapesHaveOneQuarterRisePosition)
{
    for (ArchShape shape : {ArchShape::Circular, ArchShape::Elliptic}) {
        SCOPED_TRACE(static_cast<int>(shape));
        ArchDescription described = RingCase();
        described.shape = shape;
        ArchFixture f(described);
        const SliderView& slider = f.View().quarterRise;
        // These shapes give the slider one position, so paging leaves a zero increment and a
        // neutral document.
        EXPECT_EQ(slider.range.min, slider.range.max);
        EXPECT_EQ(slider.minLabel, slider.maxLabel);
        f.Scroll(ArchSlider::QuarterRise, ScrollCode::PageRight);
        EXPECT_EQ(f.doc.GetQuarterRiseIncrement(0), 0.0);
        EXPECT_TRUE(f.Neutral());
    }
}

TEST(ArchModifyDlgLogic, RefreshKeepsSlidersWhoseCurrentValuesStayed)
{
    ArchFixture f;
    f.Scroll(ArchSlider::MortarLoss, ScrollCode::LineRight);
    f.Scroll(ArchSlider::BackingHeight, ScrollCode::Track, 900);
    CStructure edited = f.doc.GetCurrentStructure();
    // The edit changes only the available width, which none of the arch sliders depend on.
    edited.SetAvailableWidth(5000);
    f.Apply(edited);
    f.dialog.RefreshFromDocument();
    // Both groups keep their offsets: the mortar loss stays at 21 with increment 1, and both
    // backing sides keep increment 100.
    EXPECT_EQ(f.View().mortarLoss.position, 21);
    EXPECT_EQ(f.doc.GetMortarLossIncrement(0), 1.0);
    EXPECT_EQ(f.View().backingHeight.position, 900);
    EXPECT_EQ(f.doc.GetBackingHeightIncrement(0), 100.0);
    EXPECT_EQ(f.doc.GetBackingHeightIncrement(1), 100.0);
}

TEST(ArchModifyDlgLogic, RefreshStartsAChangedGroupFromTheCurrentValue)
{
    ArchFixture f;
    f.Scroll(ArchSlider::MortarLoss, ScrollCode::PageRight);
    f.Scroll(ArchSlider::BackingHeight, ScrollCode::Track, 900);
    CStructure edited = f.doc.GetCurrentStructure();
    // Changing the mortar loss and the right backing in the current structure resets those groups
    // to zero increments on refresh.
    edited.GetArch(0)->SetMortarLoss(30);
    edited.GetArch(0)->GetBacking(1)->SetHeight(1200);
    f.Apply(edited);
    f.dialog.RefreshFromDocument();
    EXPECT_EQ(f.View().mortarLoss.position, 30);
    EXPECT_EQ(f.doc.GetMortarLossIncrement(0), 0.0);
    // The backing slider goes back to the left height of 800, even though only the right side was
    // edited, because the group restarts as a whole.
    EXPECT_EQ(f.View().backingHeight.position, 800);
    EXPECT_EQ(f.View().rightBackingText, "1200");
    EXPECT_EQ(f.doc.GetBackingHeightIncrement(0), 0.0);
    EXPECT_EQ(f.doc.GetBackingHeightIncrement(1), 0.0);
}

// A slider that a refresh brings back into its range writes the value it shows.
TEST(ArchModifyDlgLogic, RefreshThatNarrowsARangeWritesTheClampedValue)
{
    ArchFixture f;
    f.Scroll(ArchSlider::MortarLoss, ScrollCode::ToEnd);
    CStructure edited = f.doc.GetCurrentStructure();
    // Thinning both ring thicknesses to 300 narrows the mortar loss range to 0..299. The earlier
    // 399 is clamped to 299 and also written to the arch, leaving 300 - 299 = 1 mm of ring.
    edited.GetArch(0)->SetCrownThickness(300);
    edited.GetArch(0)->SetSpringingThickness(300);
    f.Apply(edited);
    f.dialog.RefreshFromDocument();
    EXPECT_EQ(f.View().mortarLoss.range, (SliderRange{0, 299}));
    EXPECT_EQ(f.View().mortarLoss.position, 299);
    EXPECT_EQ(f.View().mortarLossText, "299");
    EXPECT_EQ(f.ModifiedArch().GetMortarLoss(), 299.0);
    EXPECT_EQ(f.View().ringText, "1");
}

TEST(ArchModifyDlgLogic, RefreshThatLowersTheRiseClampsTheQuarterRise)
{
    ArchDescription described = RingCase();
    described.shape = ArchShape::ThreeCentred;
    described.quarterRise = 1700;
    ArchFixture f(described);
    f.Scroll(ArchSlider::QuarterRise, ScrollCode::ToEnd);
    EXPECT_EQ(f.ModifiedArch().GetQuarterRise(), 1999.0);
    CStructure edited = f.doc.GetCurrentStructure();
    // Lowering the rise to 1900 moves the top of the quarter-rise range to 1899; the position, the
    // text and the arch all take the clamped value.
    edited.GetArch(0)->SetRise(1900);
    f.Apply(edited);
    f.dialog.RefreshFromDocument();
    EXPECT_EQ(f.View().quarterRise.range.max, 1899);
    EXPECT_EQ(f.View().quarterRise.position, 1899);
    EXPECT_EQ(f.View().quarterRiseText, "1899");
    EXPECT_EQ(f.ModifiedArch().GetQuarterRise(), 1899.0);
}

TEST(ArchModifyDlgLogic, RevertLeavesTheModifiedStructureEqualToTheCurrentOne)
{
    ArchDescription described = RingCase();
    described.shape = ArchShape::ThreeCentred;
    described.quarterRise = 1700;
    ArchFixture f(described);
    // A copy taken before any scrolling, so it holds the view as it was at opening.
    const ArchModifyView opened = f.View();
    f.Scroll(ArchSlider::MortarLoss, ScrollCode::PageRight);
    f.Scroll(ArchSlider::RingThickness, ScrollCode::PageLeft);
    f.Scroll(ArchSlider::BackingHeight, ScrollCode::Track, 1500);
    f.Scroll(ArchSlider::QuarterRise, ScrollCode::ToStart);
    // Confirms the scrolls really changed something before Revert, so the neutral check after it
    // is meaningful.
    EXPECT_FALSE(f.doc.GetModifiedStructure() == f.doc.GetCurrentStructure());
    f.dialog.Revert();
    EXPECT_TRUE(f.Neutral());
    // A dialog opened again shows what the first one showed when it opened.
    CArchModifyDlgLogic again(f.doc, 0);
    again.OnInitDialog();
    EXPECT_EQ(again.GetView().mortarLoss, opened.mortarLoss);
    EXPECT_EQ(again.GetView().ringThickness, opened.ringThickness);
    EXPECT_EQ(again.GetView().backingHeight, opened.backingHeight);
    EXPECT_EQ(again.GetView().quarterRise, opened.quarterRise);
    EXPECT_TRUE(f.Neutral());
}

// The view closes a dialog without taking its changes back when the spans change; the next
// dialog still opens neutral.
TEST(ArchModifyDlgLogic, OpeningClearsIncrementsLeftBehind)
{
    ArchFixture f;
    f.Scroll(ArchSlider::MortarLoss, ScrollCode::PageRight);
    f.Scroll(ArchSlider::BackingHeight, ScrollCode::Track, 1000);
    // The first dialog's increments are left in place; opening the next one clears them, so it
    // shows the original 20 and 800.
    CArchModifyDlgLogic next(f.doc, 0);
    next.OnInitDialog();
    EXPECT_EQ(next.GetView().mortarLoss.position, 20);
    EXPECT_EQ(next.GetView().backingHeight.position, 800);
    EXPECT_TRUE(f.Neutral());
}

TEST(ArchModifyDlgLogic, SpanOutsideTheStructureThrows)
{
    ModifyDocument d(ArchBridge());
    // Constructing a dialog for span 3 succeeds; the range check happens only when OnInitDialog
    // runs.
    CArchModifyDlgLogic dialog(d.doc, 3);
    EXPECT_THROW(dialog.OnInitDialog(), std::invalid_argument);
}

} // namespace
