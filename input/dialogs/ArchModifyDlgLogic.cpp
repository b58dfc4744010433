// The arch modification dialog's groups: their ranges, what they show and the increments
// their sliders write.
#include "input/dialogs/ArchModifyDlgLogic.h"

#include <algorithm>

#include "document/TolvanDoc.h"
#include "model/Arch.h"
#include "model/ArchShapes.h"
#include "model/Geometry.h"
#include "model/Road.h"
#include "model/Structure.h"
#include "platform/TextFormat.h"

namespace {

// The text shown in the backing labels for a side that has no backing.
constexpr const char* kNoBacking = "---";
// The ring slider's upper end as a multiple of the stored crown thickness: a crown of 400 mm gives
// 600 mm.
constexpr double kRingThicknessLimit = 1.5; // times the current crown thickness

// Zero when the side has no backing; otherwise the height is cut to whole millimetres.
int HeightOf(const CArch& arch, int side)
{
    const CBacking* backing = arch.GetBacking(side);
    return backing ? TruncateWhole(backing->GetHeight()) : 0;
}

} // namespace

CArchModifyDlgLogic::CArchModifyDlgLogic(CTolvanDoc& document, int span)
    : m_document(document), m_span(span)
{}

const CArch& CArchModifyDlgLogic::Current() const
{
    // Current is the stored structure, while Modified has the slider increments applied; both
    // assume the span names an existing arch.
    return *m_document.GetCurrentStructure().GetArch(m_span);
}

const CArch& CArchModifyDlgLogic::Modified() const
{
    return *m_document.GetModifiedStructure().GetArch(m_span);
}

std::string CArchModifyDlgLogic::GetTitle() const
{
    const std::string& name = m_document.GetCurrentStructure().GetDetails().bridgeName;
    return FormatText("Arch modification for %s, span %d", name.c_str(), m_span + 1);
}

void CArchModifyDlgLogic::OnInitDialog()
{
    // On opening, the mortar loss range is read from the stored arch; on refresh it is read from
    // the modified one. Mortar loss comes first because the ring limits depend on it.
    SetupMortarLoss(true);
    SetupRingThickness();
    SetupBacking();
    SetupQuarterRise();
}

void CArchModifyDlgLogic::RefreshFromDocument()
{
    SetupMortarLoss(false);
    SetupRingThickness();
    SetupBacking();
    SetupQuarterRise();
}

void CArchModifyDlgLogic::OnScroll(ArchSlider slider, ScrollCode code, int reported)
{
    // The array's order must match the ArchSlider enumerators, because the slider value indexes it
    // directly.
    SliderView* views[] = {&m_view.mortarLoss, &m_view.ringThickness, &m_view.backingHeight,
                           &m_view.quarterRise};
    const SliderView& view = *views[static_cast<int>(slider)];
    const std::optional<int> next =
        NextPosition(view.range, UnitSteps(view.range), code, view.position, reported);
    // No next position means the scroll does not move the slider, and nothing is written.
    if (!next)
        return;
    switch (slider) {
    case ArchSlider::MortarLoss: SetMortarLoss(*next); break;
    case ArchSlider::RingThickness: SetRingThickness(*next); break;
    case ArchSlider::BackingHeight: MoveBacking(*next); break;
    case ArchSlider::QuarterRise: SetQuarterRise(*next); break;
    }
}

void CArchModifyDlgLogic::Revert()
{
    CTolvanDoc& doc = m_document;
    const int span = m_span;
    // Sets every increment of this span back to zero, which returns the modified arch to the
    // stored one.
    RunEveryStep({[&] { doc.SetMortarLossIncrement(span, 0.0); },
                  [&] { doc.SetRingThicknessIncrement(span, 0.0); },
                  [&] { doc.SetBackingHeightIncrements(span, 0.0, 0.0); },
                  [&] { doc.SetQuarterRiseIncrement(span, 0.0); }});
}

// ---- mortar loss ----

void CArchModifyDlgLogic::SetupMortarLoss(bool opening)
{
    const CArch& source = opening ? Current() : Modified();
    // The mortar loss slider runs from 0 to one below the thinner ring, so at least 1 mm of ring
    // is left. Example: crown 450.7 and springing 500 give 450, for a range of 0 to 449.
    m_thinnerRing =
        TruncateWhole(std::min(source.GetCrownThickness(), source.GetSpringingThickness()));
    SliderView& slider = m_view.mortarLoss;
    slider.range = SliderRange::Between(0, m_thinnerRing - 1);
    const int current = TruncateWhole(Current().GetMortarLoss());
    // When the stored mortar loss has changed, the slider jumps to the new value and the increment
    // is reset. Otherwise the user's position is kept, moved only when the new range no longer
    // holds it.
    if (m_mortarLoss != current) {
        m_mortarLoss = current;
        slider.position = current;
        m_document.SetMortarLossIncrement(m_span, 0.0);
    } else if (slider.range.Clamp(slider.position) != slider.position) {
        SetMortarLoss(slider.range.Clamp(slider.position));
    }
    ShowMortarLoss();
}

void CArchModifyDlgLogic::SetMortarLoss(int mm)
{
    m_view.mortarLoss.position = mm;
    // The increment is measured from the stored loss: stored 10 with the slider at 25 writes +15.
    m_document.SetMortarLossIncrement(m_span, mm - Current().GetMortarLoss());
    // The mortar loss sets the ring slider's lower end, so the ring limits and ring labels follow.
    UpdateRingLimits();
    ShowMortarLoss();
    ShowRingThickness();
}

void CArchModifyDlgLogic::ShowMortarLoss()
{
    SliderView& slider = m_view.mortarLoss;
    slider.minLabel = "0";
    slider.maxLabel = IntToString(m_thinnerRing - 1);
    m_view.mortarLossText = IntToString(slider.position);
    const CArch& modified = Modified();
    // The label reads "Min." when crown and springing differ after cutting. The text is the
    // thinner ring less the loss: 450 and 25 give 425.
    const bool even = TruncateWhole(modified.GetCrownThickness()) ==
                      TruncateWhole(modified.GetSpringingThickness());
    m_view.ringLabel = even ? "Ring thickness [mm]:" : "Min. ring thickness [mm]:";
    m_view.ringText = IntToString(m_thinnerRing - slider.position);
}

// ---- ring thickness ----

void CArchModifyDlgLogic::SetupRingThickness()
{
    const CArch& current = Current();
    const int crown = TruncateWhole(current.GetCrownThickness());
    const int springing = TruncateWhole(current.GetSpringingThickness());
    // Example: a springing of 520.4 and a crown of 400 give a difference of 120, which is added to
    // every crown value to make the springing labels.
    m_springingDifference =
        TruncateWhole(current.GetSpringingThickness() - current.GetCrownThickness());
    UpdateRingLimits();
    SliderView& slider = m_view.ringThickness;
    // When the stored thickness changes, the slider returns to the stored crown and the increment
    // is reset. Mortar loss and backing are then set up again because their limits depend on the
    // ring.
    if (m_crown != crown || m_springing != springing) {
        m_crown = crown;
        m_springing = springing;
        slider.position = crown;
        m_document.SetRingThicknessIncrement(m_span, 0.0);
        SetupMortarLoss(false);
        SetupBacking();
    } else {
        // Otherwise the slider shows the modified crown, and is moved only if the current limits
        // cut it.
        slider.position = TruncateWhole(Modified().GetCrownThickness());
        if (slider.range.Clamp(slider.position) != slider.position)
            SetRingThickness(slider.range.Clamp(slider.position));
    }
    ShowRingThickness();
}

void CArchModifyDlgLogic::SetRingThickness(int mm)
{
    m_view.ringThickness.position = mm;
    // Example: a stored crown of 400 with the slider at 450 writes +50. Mortar loss and backing
    // are then set up again from the thicker ring.
    m_document.SetRingThicknessIncrement(m_span, mm - Current().GetCrownThickness());
    SetupMortarLoss(false);
    SetupBacking();
    UpdateRingLimits();
    ShowRingThickness();
}

void CArchModifyDlgLogic::UpdateRingLimits()
{
    // The lower end is one above the modified mortar loss (a loss of 25 gives 26); the upper end
    // is 1.5 times the stored crown.
    m_view.ringThickness.range =
        SliderRange::Between(TruncateWhole(Modified().GetMortarLoss() + 1.0),
                             TruncateWhole(kRingThicknessLimit * Current().GetCrownThickness()));
}

void CArchModifyDlgLogic::ShowRingThickness()
{
    SliderView& slider = m_view.ringThickness;
    const int difference = m_springingDifference;
    slider.minLabel = IntToString(slider.range.min);
    slider.maxLabel = IntToString(slider.range.max);
    // The springing labels are the crown limits shifted by the springing difference.
    m_view.springingMinLabel = IntToString(slider.range.min + difference);
    m_view.springingMaxLabel = IntToString(slider.range.max + difference);
    m_view.crownText = IntToString(slider.position);
    m_view.springingText = IntToString(slider.position + difference);
}

// ---- backing heights ----

CArchModifyDlgLogic::SideLimits CArchModifyDlgLogic::LimitsOf(int side) const
{
    const CArch& arch = Modified();
    const CBacking* backing = arch.GetBacking(side);
    // A side without a backing, or with type None, reports no limits and later counts as absent.
    if (!backing || backing->GetType() == BackingType::None)
        return SideLimits{};
    const int currentHeight = HeightOf(Current(), side);
    // Without arch geometry the range is fixed at the stored height.
    if (!arch.HasGeometry() || arch.GetIntrados().empty())
        return SideLimits{true, currentHeight, currentHeight};
    const CDoublePoint springing = arch.GetSpringing(side);
    if (backing->GetType() == BackingType::FlatTop) {
        // A flat top runs from 0 to the extrados top above the springing, never below the stored
        // height. Example: a top of 3200 over a springing at 1000 gives 2200.
        const int top = TruncateWhole(arch.GetExtradosTop()) - TruncateWhole(springing.y);
        return SideLimits{true, 0, std::max(top, currentHeight)};
    }
    // Any other type starts 1 mm above the extrados at the springing and ends at the surfacing
    // base over the backing's base corner, or at the start when there is no road.
    const int low = TruncateWhole(arch.GetExtradosLevelAt(springing.x) - springing.y) + 1;
    const CRoad* road = m_document.GetModifiedStructure().GetRoad();
    const int high =
        road ? TruncateWhole(road->GetSurfacingBaseLevel(backing->GetBaseCorner().x) - springing.y)
             : low;
    return SideLimits{true, low, std::max(low, high)};
}

void CArchModifyDlgLogic::UpdateBackingLimits()
{
    m_sides[0] = LimitsOf(0);
    m_sides[1] = LimitsOf(1);
    const SideLimits& left = m_sides[0];
    const SideLimits& right = m_sides[1];
    SliderView& slider = m_view.backingHeight;
    // With both sides, the slider spans both ranges together: 100–800 and 150–900 give 100–900.
    // With neither side it takes the default range and shows "---".
    if (left.exists && right.exists)
        slider.range =
            SliderRange::Between(std::min(left.low, right.low), std::max(left.high, right.high));
    else if (left.exists || right.exists)
        slider.range = left.exists ? SliderRange::Between(left.low, left.high)
                                   : SliderRange::Between(right.low, right.high);
    else
        slider.range = SliderRange{};
    const bool none = !left.exists && !right.exists;
    slider.minLabel = none ? kNoBacking : IntToString(slider.range.min);
    slider.maxLabel = none ? kNoBacking : IntToString(slider.range.max);
}

int CArchModifyDlgLogic::BackingSliderSide() const
{
    // The slider follows the left height when there is a left backing, otherwise the right one; -1
    // means there is no backing at all.
    if (m_sides[0].exists)
        return 0;
    return m_sides[1].exists ? 1 : -1;
}

void CArchModifyDlgLogic::SetupBacking()
{
    UpdateBackingLimits();
    const int left = HeightOf(Current(), 0);
    const int right = HeightOf(Current(), 1);
    SliderView& slider = m_view.backingHeight;
    const int side = BackingSliderSide();
    // Changed stored heights reset both increments and put the slider at that side's stored
    // height. Otherwise it shows the modified height, moved only if the limits cut it.
    if (m_leftHeight != left || m_rightHeight != right) {
        m_leftHeight = left;
        m_rightHeight = right;
        m_document.SetBackingHeightIncrements(m_span, 0.0, 0.0);
        slider.position = side < 0 ? 0 : (side == 0 ? left : right);
    } else {
        slider.position = side < 0 ? 0 : HeightOf(Modified(), side);
        if (slider.range.Clamp(slider.position) != slider.position)
            MoveBacking(slider.range.Clamp(slider.position));
    }
    ShowBacking();
}

void CArchModifyDlgLogic::MoveBacking(int position)
{
    m_view.backingHeight.position = position;
    // The right side moves by the same amount as the slider. Example: stored heights of 500 left
    // and 700 right with the slider at 650 give 850 on the right, never below 0. Without a left
    // side, the slider is the right height.
    const int right =
        m_sides[0].exists
            ? std::max(0, position - m_leftHeight.value_or(0) + m_rightHeight.value_or(0))
            : position;
    // Each side is clamped into its own limits, and a missing side becomes 0.
    auto limited = [this](int side, int height) {
        const SideLimits& limits = m_sides[side];
        return limits.exists ? std::clamp(height, limits.low, limits.high) : 0;
    };
    SetBackingHeights(limited(0, position), limited(1, right));
}

void CArchModifyDlgLogic::SetBackingHeights(int left, int right)
{
    const CArch& current = Current();
    auto increment = [&](int side, int height) {
        const CBacking* backing = current.GetBacking(side);
        // The increment is measured from the stored height; a missing side gets none.
        return m_sides[side].exists && backing ? height - backing->GetHeight() : 0.0;
    };
    m_document.SetBackingHeightIncrements(m_span, increment(0, left), increment(1, right));
    ShowBacking();
}

void CArchModifyDlgLogic::ShowBacking()
{
    const CArch& modified = Modified();
    auto text = [&](int side) {
        return m_sides[side].exists ? IntToString(HeightOf(modified, side)) : kNoBacking;
    };
    m_view.leftBackingText = text(0);
    m_view.rightBackingText = text(1);
}

// ---- quarter rise ----

SliderRange CArchModifyDlgLogic::QuarterRiseRange() const
{
    const CArch& current = Current();
    const double span = current.GetSpan();
    const double rise = current.GetRise();
    const ArchShape shape = current.GetShape();
    // Shapes without a quarter rise input, or with no positive rise, get a range holding only the
    // stored value, so the slider cannot move.
    if (!IsQuarterRiseInput(shape) || !(rise > 0.0)) {
        const int only = TruncateWhole(current.GetQuarterRise());
        return SliderRange{only, only};
    }
    const int circle = CircleQuarterLevel(span, rise);
    // A three-centred arch lies strictly between the circle's quarter level and the rise. Other
    // shapes lie between the half-rise line and the circle: a rise of 2000 gives 1000.5, cut to
    // 1000, for a minimum of 1001.
    if (shape == ArchShape::ThreeCentred)
        return SliderRange::Between(circle + 1, TruncateWhole(rise) - 1);
    // Above the straight line from springing to crown, whose level at the quarter point is
    // half the rise.
    return SliderRange::Between(TruncateToInt(rise / 2.0 + 0.5) + 1, circle - 1);
}

void CArchModifyDlgLogic::SetupQuarterRise()
{
    SliderView& slider = m_view.quarterRise;
    slider.range = QuarterRiseRange();
    slider.minLabel = IntToString(slider.range.min);
    slider.maxLabel = IntToString(slider.range.max);
    const int current = TruncateWhole(Current().GetQuarterRise());
    // The same rule as the other sliders: a changed stored value resets the slider and the
    // increment, and otherwise the modified value is kept within the range.
    if (m_quarterRiseValue != current) {
        m_quarterRiseValue = current;
        slider.position = current;
        m_document.SetQuarterRiseIncrement(m_span, 0.0);
    } else {
        slider.position = TruncateWhole(Modified().GetQuarterRise());
        if (slider.range.Clamp(slider.position) != slider.position)
            SetQuarterRise(slider.range.Clamp(slider.position));
    }
    m_view.quarterRiseText = IntToString(slider.position);
}

void CArchModifyDlgLogic::SetQuarterRise(int mm)
{
    m_view.quarterRise.position = mm;
    // Example: a stored quarter rise of 1200 with the slider at 1250 writes +50.
    m_document.SetQuarterRiseIncrement(m_span, mm - Current().GetQuarterRise());
    m_view.quarterRiseText = IntToString(mm);
}
