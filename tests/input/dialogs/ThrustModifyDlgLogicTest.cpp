// The thrust modification dialog's scales, the adjustment it applies and its failed span.
#include <gtest/gtest.h>

#include <memory>

#include "assessment/ThrustSolver.h"
#include "input/dialogs/ModifyDlgTestSupport.h"
#include "input/dialogs/ThrustModifyDlgLogic.h"
#include "model/Arch.h"
#include "model/Road.h"
#include "report/ReportFormat.h"

using namespace modify_test;

namespace {

// The fixture opens the dialog for span index 0 and stores the arch's crown horizontal force as c
// and its working v0 as b, both read before OnInitDialog, because the H and V labels and factors
// are scaled by them.
struct ThrustFixture : ModifyDocument {
    CThrustModifyDlgLogic dialog;
    double c = 0.0;
    double b = 0.0;

    explicit ThrustFixture(bool withRoad = true)
        : ModifyDocument(ArchBridge(RingCase(), withRoad)), dialog(doc, 0)
    {
        c = ThrustSolver::GetCrownHorizontalForce(Arch());
        b = Arch().GetWorking().v0;
    }

    // Dereferences span 0 of the modified structure without a check, so every fixture bridge must
    // have that arch.
    const CArch& Arch() const { return *doc.GetModifiedStructure().GetArch(0); }
    const ThrustAdjustment& Adjustment() const { return Arch().GetThrustAdjustment(); }
    const SliderView& Slider(ThrustSlider slider) const
    {
        return dialog.GetView().sliders[static_cast<int>(slider)];
    }
};

TEST(ThrustModifyDlgLogic, OpeningMakesTheAdjustmentActiveAtTheWorkingLine)
{
    ThrustFixture f;
    ASSERT_GT(f.c, 0.0);
    ASSERT_NE(f.b, 0.0);
    f.dialog.OnInitDialog();
    EXPECT_EQ(f.dialog.GetTitle(), "Thrust modification for Weir bridge: Span 1");
    EXPECT_TRUE(f.dialog.IsAdjustable());
    // H runs 0..900 from 50 with hFactor = (position − 50) / 50, so its ends are −1 and 17 and its
    // labels −c and 17c; V runs 0..400 from 200 with vFactor = (position − 200) / 500, so its top
    // label is 0.4b.
    EXPECT_EQ(f.Slider(ThrustSlider::H).range, (SliderRange{0, 900}));
    EXPECT_EQ(f.Slider(ThrustSlider::H).position, 50);
    EXPECT_EQ(f.Slider(ThrustSlider::H).minLabel, FormatText("%.2f", -f.c));
    EXPECT_EQ(f.Slider(ThrustSlider::H).maxLabel, FormatText("%.2f", 17 * f.c));
    EXPECT_EQ(f.Slider(ThrustSlider::V).range, (SliderRange{0, 400}));
    EXPECT_EQ(f.Slider(ThrustSlider::V).position, 200);
    EXPECT_EQ(f.Slider(ThrustSlider::V).maxLabel, FormatText("%.2f", 0.4 * f.b));
    EXPECT_EQ(f.Slider(ThrustSlider::Position).range, (SliderRange{0, 10000}));
    EXPECT_EQ(f.Slider(ThrustSlider::Position).minLabel, "0%");
    EXPECT_EQ(f.Slider(ThrustSlider::Position).maxLabel, "100%");
    const double position = f.dialog.GetValue(ThrustSlider::Position);
    EXPECT_GE(position, 0.0);
    EXPECT_LE(position, 100.0);
    // The Position slider holds the percentage times 100, truncated to int.
    EXPECT_EQ(f.Slider(ThrustSlider::Position).position, static_cast<int>(position * 100));
    EXPECT_EQ(f.dialog.GetView().values[0], "0.00");
    // Opening activates the adjustment with zero H and V factors and the dialog's position as a
    // fraction, and the current structure carries the same adjustment.
    EXPECT_EQ(f.Adjustment(), (ThrustAdjustment{1, 0.0, 0.0, position / 100.0}));
    EXPECT_EQ(f.doc.GetCurrentStructure().GetArch(0)->GetThrustAdjustment(), f.Adjustment());
}

TEST(ThrustModifyDlgLogic, StepsMoveTheFactors)
{
    const struct {
        ThrustSlider slider;
        ScrollCode code;
        int position;
        double hFactor; // H / c
        double vFactor; // V / b
    } cases[] = {
        {ThrustSlider::H, ScrollCode::LineRight, 51, 0.02, 0.0},
        {ThrustSlider::H, ScrollCode::PageRight, 60, 0.2, 0.0},
        {ThrustSlider::H, ScrollCode::ToStart, 0, -1.0, 0.0},
        {ThrustSlider::H, ScrollCode::ToEnd, 900, 17.0, 0.0},
        {ThrustSlider::V, ScrollCode::LineRight, 201, 0.0, 0.002},
        {ThrustSlider::V, ScrollCode::PageLeft, 196, 0.0, -0.008},
        {ThrustSlider::V, ScrollCode::ToEnd, 400, 0.0, 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        ThrustFixture f;
        f.dialog.OnInitDialog();
        f.dialog.OnScroll(c.slider, c.code, 0);
        EXPECT_EQ(f.Slider(c.slider).position, c.position);
        EXPECT_NEAR(f.Adjustment().hFactor, c.hFactor, 1e-12);
        EXPECT_NEAR(f.Adjustment().vFactor, c.vFactor, 1e-12);
        EXPECT_EQ(f.Adjustment().active, 1);
    }
}

TEST(ThrustModifyDlgLogic, PositionStepsAPercentAndTen)
{
    ThrustFixture f;
    f.dialog.OnInitDialog();
    // Position steps in percent: a line is 1 % (0.01) and a page 10 %, so 0.01 + 0.10 = 0.11,
    // shown as "11.00".
    f.dialog.OnScroll(ThrustSlider::Position, ScrollCode::ToStart, 0);
    EXPECT_EQ(f.Adjustment().position, 0.0);
    f.dialog.OnScroll(ThrustSlider::Position, ScrollCode::LineRight, 0);
    EXPECT_NEAR(f.Adjustment().position, 0.01, 1e-12);
    f.dialog.OnScroll(ThrustSlider::Position, ScrollCode::PageRight, 0);
    EXPECT_NEAR(f.Adjustment().position, 0.11, 1e-12);
    EXPECT_EQ(f.dialog.GetView().values[2], "11.00");
    // Track beyond 10000 is held at the end, a fraction of 1.0.
    f.dialog.OnScroll(ThrustSlider::Position, ScrollCode::Track, 12345);
    EXPECT_NEAR(f.Adjustment().position, 1.0, 1e-12);
}

TEST(ThrustModifyDlgLogic, RevertMakesTheAdjustmentInactiveAndRestartsTheEnvelopes)
{
    ThrustFixture f;
    f.doc.AddActiveLoad(WideVehicle(0));
    for (double x : {2000.0, 6000.0})
        f.doc.PlaceActiveLoad(0, x);
    f.dialog.OnInitDialog();
    f.dialog.OnScroll(ThrustSlider::H, ScrollCode::PageRight, 0);
    // The assertion requires that, after the H step and a new placement, the envelope's upper
    // extremes differ from the final line's limits, so the revert's effect on them can be seen.
    f.doc.PlaceActiveLoad(0, 2000.0);
    ASSERT_NE(f.Arch().GetEnvelope().GetUpperExtremes(), f.Arch().GetFinal().line.GetUpperLimits());
    // Revert resets the adjustment to its default in both structures, and the envelope's extremes
    // match the final line's limits again.
    f.dialog.Revert();
    EXPECT_EQ(f.Adjustment(), ThrustAdjustment{});
    EXPECT_EQ(f.doc.GetCurrentStructure().GetArch(0)->GetThrustAdjustment(), ThrustAdjustment{});
    EXPECT_EQ(f.Arch().GetEnvelope().GetUpperExtremes(), f.Arch().GetFinal().line.GetUpperLimits());
    EXPECT_TRUE(f.Neutral());
}

// Without a road the bridge is not assessed: the span has no crown force to scale by.
TEST(ThrustModifyDlgLogic, FailedSpanOpensWithoutDividingByZero)
{
    ThrustFixture f(false);
    EXPECT_EQ(f.c, 0.0);
    // The message is expected before opening: with c at 0 the dialog reports the span as not
    // adjustable, keeps the default adjustment and shows "---" for values and labels.
    f.messages.Expect(CThrustModifyDlgLogic::NOT_ADJUSTABLE);
    f.dialog.OnInitDialog();
    EXPECT_FALSE(f.dialog.IsAdjustable());
    EXPECT_EQ(f.Adjustment(), ThrustAdjustment{});
    EXPECT_EQ(f.dialog.GetView().values[0], "---");
    EXPECT_EQ(f.Slider(ThrustSlider::H).minLabel, "---");
    // Scrolling and reverting a span that cannot be adjusted leave the default adjustment in
    // place.
    f.dialog.OnScroll(ThrustSlider::H, ScrollCode::PageRight, 0);
    EXPECT_EQ(f.Adjustment(), ThrustAdjustment{});
    f.dialog.Revert();
    EXPECT_EQ(f.Adjustment(), ThrustAdjustment{});
}

} // namespace
