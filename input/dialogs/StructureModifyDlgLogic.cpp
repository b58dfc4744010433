// The structure modification dialog's two sliders: their ranges, what they show and the
// increments they write.
#include "input/dialogs/StructureModifyDlgLogic.h"

#include "document/TolvanDoc.h"
#include "model/Geometry.h"
#include "model/Road.h"
#include "model/Structure.h"
#include "platform/TextFormat.h"

namespace {

// The overlay slider reaches this far above the road's current depth: a current depth of 150 gives
// a range of 0 to 350.
constexpr int kOverlayDepthReach = 200; // mm above the current overlay depth
constexpr const char* kNoRoad = "---";

// The end labels are the range ends as whole numbers. Call this after each change of range so the
// labels stay in step with it.
void LabelEnds(SliderView& slider)
{
    slider.minLabel = IntToString(slider.range.min);
    slider.maxLabel = IntToString(slider.range.max);
}

} // namespace

CStructureModifyDlgLogic::CStructureModifyDlgLogic(CTolvanDoc& document) : m_document(document)
{}

std::string CStructureModifyDlgLogic::GetTitle() const
{
    const std::string& name = m_document.GetCurrentStructure().GetDetails().bridgeName;
    return FormatText("Modification for %s", name.c_str());
}

void CStructureModifyDlgLogic::OnInitDialog()
{
    RefreshFromDocument();
}

void CStructureModifyDlgLogic::RefreshFromDocument()
{
    SetupOverlayDepth();
    SetupAvailableWidth();
}

// Only the width range is recomputed on a scroll. The overlay range stays as the last refresh set
// it.
void CStructureModifyDlgLogic::OnScroll(StructureSlider slider, ScrollCode code, int reported)
{
    const bool width = slider == StructureSlider::AvailableWidth;
    if (width) {
        // The loads on the bridge may have changed since the last refresh.
        m_view.availableWidth.range = WidthRange();
        LabelEnds(m_view.availableWidth);
    }
    const SliderView& view = width ? m_view.availableWidth : m_view.overlayDepth;
    const std::optional<int> next =
        NextPosition(view.range, UnitSteps(view.range), code, view.position, reported);
    // NextPosition gives no value when the scroll code brings no move, and then nothing is written
    // to the document.
    if (!next)
        return;
    if (width)
        SetAvailableWidth(*next);
    else
        SetOverlayDepth(*next);
}

// Both increments are written as 0, the width first, so each slider's next set-up starts again
// from the current values.
void CStructureModifyDlgLogic::Revert()
{
    CTolvanDoc& doc = m_document;
    RunEveryStep(
        {[&] { doc.SetAvailableWidthIncrement(0); }, [&] { doc.SetOverlayDepthIncrement(0.0); }});
}

// ---- overlay depth ----

void CStructureModifyDlgLogic::SetupOverlayDepth()
{
    SliderView& slider = m_view.overlayDepth;
    const CRoad* road = m_document.GetCurrentStructure().GetRoad();
    // Without a road the slider gets an empty range and "---" labels. Resetting m_overlayDepth
    // makes the next set-up with a road take the first branch below and start from that road's
    // depth.
    if (!road) {
        slider = SliderView{SliderRange{}, 0, kNoRoad, kNoRoad};
        m_view.overlayDepthText = kNoRoad;
        m_overlayDepth.reset();
        return;
    }
    // The road's depth is made a whole number of millimetres by TruncateWhole, both for the range
    // and for the starting position.
    const int current = TruncateWhole(road->GetOverlayDepth());
    slider.range = SliderRange::Between(0, current + kOverlayDepthReach);
    LabelEnds(slider);
    const CRoad* modified = m_document.GetModifiedStructure().GetRoad();
    // An unset m_overlayDepth never equals current, so the first set-up always restarts. Otherwise
    // the modified depth is kept, clamped into the range; for example, current 100 gives 0 to 300,
    // and a modified 350 is written back as 300 (increment 200).
    if (m_overlayDepth != current || !modified) {
        m_overlayDepth = current;
        slider.position = current;
        m_document.SetOverlayDepthIncrement(0.0);
    } else {
        slider.position = TruncateWhole(modified->GetOverlayDepth());
        if (slider.range.Clamp(slider.position) != slider.position)
            SetOverlayDepth(slider.range.Clamp(slider.position));
    }
    m_view.overlayDepthText = IntToString(slider.position);
}

void CStructureModifyDlgLogic::SetOverlayDepth(int mm)
{
    const CRoad* road = m_document.GetCurrentStructure().GetRoad();
    if (!road)
        return;
    m_view.overlayDepth.position = mm;
    // The increment is the slider value minus the road's own depth, not minus the whole-number
    // depth the range was built from.
    m_document.SetOverlayDepthIncrement(mm - road->GetOverlayDepth());
    m_view.overlayDepthText = IntToString(mm);
}

// ---- available width ----

SliderRange CStructureModifyDlgLogic::WidthRange() const
{
    // The low end is the widest width to carry, or 1 when that is 0 or less, and the high end is
    // twice the current width. For example, widest 2500 and current 4000 give 2500 to 8000.
    const int widest = m_document.GetMaxWidthToCarry();
    const int current = m_document.GetCurrentStructure().GetAvailableWidth();
    return SliderRange::Between(widest > 0 ? widest : 1, TruncateToInt(2.0 * current));
}

void CStructureModifyDlgLogic::SetupAvailableWidth()
{
    SliderView& slider = m_view.availableWidth;
    slider.range = WidthRange();
    LabelEnds(slider);
    const int current = m_document.GetCurrentStructure().GetAvailableWidth();
    // As for the overlay: a changed current width, or the first set-up (the optional is unset),
    // starts from the current width with increment 0. Otherwise the modified width is kept,
    // clamped into the new range.
    if (m_availableWidth != current) {
        m_availableWidth = current;
        slider.position = current;
        m_document.SetAvailableWidthIncrement(0);
    } else {
        slider.position = m_document.GetModifiedStructure().GetAvailableWidth();
        if (slider.range.Clamp(slider.position) != slider.position)
            SetAvailableWidth(slider.range.Clamp(slider.position));
    }
    m_view.availableWidthText = IntToString(slider.position);
}

void CStructureModifyDlgLogic::SetAvailableWidth(int mm)
{
    m_view.availableWidth.position = mm;
    // The increment is relative to the current structure's width: with current 4000 and the slider
    // at 4500, 500 is written.
    m_document.SetAvailableWidthIncrement(mm -
                                          m_document.GetCurrentStructure().GetAvailableWidth());
    m_view.availableWidthText = IntToString(mm);
}
