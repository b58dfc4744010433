// The thrust modification dialog's three sliders and the adjustment they apply.
#include "input/dialogs/ThrustModifyDlgLogic.h"

#include <algorithm>
#include <cmath>

#include "assessment/ThrustSolver.h"
#include "document/TolvanDoc.h"
#include "model/Arch.h"
#include "model/Geometry.h"
#include "model/Structure.h"
#include "platform/MessageService.h"
#include "platform/TextFormat.h"

namespace {

// H runs from -c up to 17c. With c = 10 the ends are -10 and 170, and each of the 900 positions is
// worth 0.2.
constexpr double kHighestH = 17.0; // times c
// V runs from -0.4b to +0.4b. With b = 50 the ends are -20 and 20 over 400 positions.
constexpr double kVReach = 0.4;    // times b, either way
constexpr double kFullPosition = 100.0;
constexpr const char* kNoValue = "---";

// "%.2f", without the minus sign of a value that shows as zero.
std::string TwoDecimals(double value)
{
    // Values smaller in size than 0.005 print as 0.00, so a tiny negative value never shows as
    // -0.00.
    return FormatText("%.2f", std::fabs(value) < 0.005 ? 0.0 : value);
}

} // namespace

CThrustModifyDlgLogic::CThrustModifyDlgLogic(CTolvanDoc& document, int span)
    : m_document(document), m_span(span)
{}

std::string CThrustModifyDlgLogic::GetTitle() const
{
    const std::string& name = m_document.GetCurrentStructure().GetDetails().bridgeName;
    // The span index is 0-based in the code and shown 1-based.
    return FormatText("Thrust modification for %s: Span %d", name.c_str(), m_span + 1);
}

CThrustModifyDlgLogic::Scale CThrustModifyDlgLogic::ScaleOf(ThrustSlider slider) const
{
    switch (slider) {
    // Each scale maps slider positions 0..positions linearly onto min..max.
    case ThrustSlider::H: return Scale{-m_crownForce, kHighestH * m_crownForce, 900};
    case ThrustSlider::V: return Scale{-kVReach * m_thrust, kVReach * m_thrust, 400};
    case ThrustSlider::Position: break;
    }
    return Scale{0.0, kFullPosition, 10000};
}

void CThrustModifyDlgLogic::OnInitDialog()
{
    const CArch& arch = *m_document.GetModifiedStructure().GetArch(m_span);
    m_crownForce = ThrustSolver::GetCrownHorizontalForce(arch);
    m_thrust = arch.GetWorking().v0;
    // The adjustment divides H by c and V by b, so both must be finite and non-zero before any
    // slider may write.
    m_adjustable = std::isfinite(m_crownForce) && std::isfinite(m_thrust) && m_crownForce != 0.0 &&
                   m_thrust != 0.0;
    // The ranges are set even when the span is not adjustable, so that the sliders still have
    // positions to show.
    for (ThrustSlider slider : {ThrustSlider::H, ThrustSlider::V, ThrustSlider::Position})
        m_view.sliders[Index(slider)].range = SliderRange{0, ScaleOf(slider).positions};
    if (!m_adjustable) {
        // Show runs first so that the end labels and boxes read "---" when the warning appears.
        Show();
        ShowMessage(m_document.GetMessages(), NOT_ADJUSTABLE, MessageIcon::Warning);
        return;
    }
    // H and V start at 0. With c = 10, H's share of its scale is 10/180, so its slider starts at
    // position 50. V always starts at the middle, 200.
    m_values = {0.0, 0.0, StartPosition()};
    PositionsFromValues();
    ApplyAdjustment();
}

// Where the working line crosses the crown joint, in whole percent of the joint from the
// effective intrados.
double CThrustModifyDlgLogic::StartPosition() const
{
    const CArch& arch = *m_document.GetModifiedStructure().GetArch(m_span);
    // The crown is taken as the segment count divided by 2, in whole numbers: 9 segments give
    // index 4.
    const auto crown = static_cast<std::size_t>(arch.GetSegmentCount() / 2);
    const Polyline& thrust = arch.GetWorking().line.GetThrustPoints();
    const Polyline& intrados = arch.GetEffectiveIntrados();
    const Polyline& extrados = arch.GetExtrados();
    // A crown index past any of the three polylines falls back to 100%.
    if (crown >= thrust.size() || crown >= intrados.size() || crown >= extrados.size())
        return kFullPosition;
    const double depth = extrados[crown].y - intrados[crown].y;
    // The negated test also catches a depth that is NaN, which would fail a plain comparison with
    // 0.
    if (!(std::fabs(depth) > 0.0))
        return kFullPosition;
    // Adding 0.5 and truncating rounds a non-negative share to the nearest percent. For example,
    // intrados 1000, extrados 1600 and thrust 1450 give 75.5, which becomes 75. The clamp keeps
    // the result within 0..100.
    const double share = kFullPosition * (thrust[crown].y - intrados[crown].y) / depth + 0.5;
    return TruncateToInt(std::clamp(share, 0.0, kFullPosition));
}

void CThrustModifyDlgLogic::PositionsFromValues()
{
    for (ThrustSlider slider : {ThrustSlider::H, ThrustSlider::V, ThrustSlider::Position}) {
        const Scale scale = ScaleOf(slider);
        const double share = (m_values[Index(slider)] - scale.min) / (scale.max - scale.min);
        // Positions are truncated. A value between two positions therefore shows at the lower one,
        // and reading it back with ValuesFromPositions gives that position's value.
        m_view.sliders[Index(slider)].position = TruncateWhole(share * scale.positions);
    }
}

void CThrustModifyDlgLogic::ValuesFromPositions()
{
    for (ThrustSlider slider : {ThrustSlider::H, ThrustSlider::V, ThrustSlider::Position}) {
        const Scale scale = ScaleOf(slider);
        const int position = m_view.sliders[Index(slider)].position;
        // This is the inverse of the mapping above. For V with b = 50, position 250 gives -20 + 40
        // × 250 / 400 = 5.
        m_values[Index(slider)] = scale.min + (scale.max - scale.min) * position / scale.positions;
    }
}

void CThrustModifyDlgLogic::OnScroll(ThrustSlider slider, ScrollCode code, int reported)
{
    if (!m_adjustable)
        return;
    SliderView& view = m_view.sliders[Index(slider)];
    const int max = view.range.max;
    const SliderSteps steps =
        slider == ThrustSlider::Position ? ScaledSteps(max, 100, 10) : ScaledSteps(max, 900, 90);
    const std::optional<int> next = NextPosition(view.range, steps, code, view.position, reported);
    if (!next)
        return;
    view.position = *next;
    // All three values are rebuilt from all three positions, not just the moved one, and the whole
    // adjustment is written again.
    ValuesFromPositions();
    ApplyAdjustment();
}

void CThrustModifyDlgLogic::ApplyAdjustment()
{
    // H and V are written as multiples of c and b, and the position as a fraction of 1. With c =
    // 10, H = 20 is written as 2.0, and 50% as 0.5.
    m_document.SetThrustAdjustment(m_span, 1, GetValue(ThrustSlider::H) / m_crownForce,
                                   GetValue(ThrustSlider::V) / m_thrust,
                                   GetValue(ThrustSlider::Position) / kFullPosition);
    Show();
}

void CThrustModifyDlgLogic::Revert()
{
    m_document.SetThrustAdjustment(m_span, 0, 0.0, 0.0, 1.0);
}

void CThrustModifyDlgLogic::Show()
{
    for (ThrustSlider slider : {ThrustSlider::H, ThrustSlider::V}) {
        SliderView& view = m_view.sliders[Index(slider)];
        const Scale scale = ScaleOf(slider);
        view.minLabel = m_adjustable ? TwoDecimals(scale.min) : kNoValue;
        view.maxLabel = m_adjustable ? TwoDecimals(scale.max) : kNoValue;
    }
    m_view.sliders[Index(ThrustSlider::Position)].minLabel = "0%";
    m_view.sliders[Index(ThrustSlider::Position)].maxLabel = "100%";
    // The boxes show all three values to two decimals, or "---" when the span is not adjustable.
    for (int i = 0; i < THRUST_SLIDER_COUNT; ++i)
        m_view.values[i] = m_adjustable ? TwoDecimals(m_values[i]) : kNoValue;
}
