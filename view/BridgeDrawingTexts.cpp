// The texts of the bridge drawing: each span's name and status lines, the passive pressure
// labels, and labels at a point in millimetres.
#include <algorithm>
#include <cmath>

#include "model/Arch.h"
#include "model/Geometry.h"
#include "model/Modifications.h"
#include "model/Structure.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/TextFormat.h"
#include "view/BridgeDrawing.h"

using namespace bridge_drawing;

namespace {

constexpr int kPassiveLabelInset = 20;      // mm from the springing
constexpr int kFlatLabelDrop = 10;          // mm below the springing of a flat arch
constexpr double kDefaultFontHeight = 16.0; // pixels at 96 pixels per inch

} // namespace

void CBridgeDrawing::DrawRingTexts(int i, const CArch& arch)
{
    const Polyline& N = arch.GetIntrados();
    const std::size_t n = N.size() - 1;
    CDoublePoint at;
    if (arch.GetShape() == ArchShape::Flat)
        at = CDoublePoint(N[n / 2].x, N[0].y - kFlatLabelDrop);
    else
        at = CDoublePoint((N[0].x + N[n].x) / 2.0, std::min(N[0].y, N[n].y) + arch.GetRise() / 2.0);
    const CPoint label = Dev(at);
    m_out.AddText(label, LoadResourceString(IDS_SPAN) + std::to_string(i + 1),
                  DlFont{"Arial", kMediumFont, false}, DlColour{}, DlHAlign::Centre, DlVAlign::Top);

    // The step is 16 pixels at 96 dpi and 100 at 600 dpi.
    const int step = StatusLineStep(m_device.dpi);
    const bool invalidEnvelope = m_scene.flags.envelope && !arch.GetEnvelope().IsValid();
    const DlFont tiny{"Arial", kTinyFont, false};
    // The status lines start two steps below the label's top, leaving room for the span name.
    int y = label.y + 2 * step;
    if (invalidEnvelope) {
        m_out.AddText(CPoint{label.x, y}, "Envelope is invalid. Clear it to restore.", tiny,
                      DlColour::FromColorRef(kStatusRed), DlHAlign::Centre, DlVAlign::Top);
        y += step;
    }
    for (const std::string& text : StatusTexts(i, arch)) {
        m_out.AddText(CPoint{label.x, y}, text, tiny, DlColour{}, DlHAlign::Centre, DlVAlign::Top);
        y += step;
    }
}

std::vector<std::string> CBridgeDrawing::StatusTexts(int i, const CArch& arch) const
{
    std::vector<std::string> texts;
    AddModificationTexts(i, arch, texts);
    AddThrustTexts(i, arch, texts);
    return texts;
}

void CBridgeDrawing::AddModificationTexts(int i, const CArch& arch,
                                          std::vector<std::string>& out) const
{
    // Must be set whenever rings are drawn. A nonzero increment for span i marks that value as
    // modified, and the arch's resulting value is shown.
    const Modifications& m = *m_scene.modifications;
    if (m.GetMortarLoss(i) != 0.0)
        out.push_back(FormatText("Modified mortar loss : %.0fmm", arch.GetMortarLoss()));
    if (m.GetRingThickness(i) != 0.0) {
        // One line when crown and springing thicknesses agree once cut to whole millimetres,
        // otherwise one line for each.
        if (Truncate(arch.GetCrownThickness()) == Truncate(arch.GetSpringingThickness())) {
            out.push_back(FormatText("Modified ring thickness : %.0fmm", arch.GetCrownThickness()));
        } else {
            out.push_back(
                FormatText("Modified ring thickness crown: %.0fmm", arch.GetCrownThickness()));
            out.push_back(FormatText("Modified ring thickness springing: %.0fmm",
                                     arch.GetSpringingThickness()));
        }
    }
    static const char* const kBackingFormats[2] = {"Modified backing height, left: %.0fmm",
                                                   "Modified backing height, right: %.0fmm"};
    for (int side = 0; side < 2; ++side) {
        const CBacking* backing = arch.GetBacking(side);
        // Backing increments are indexed two per span, 2i + side, and need a backing that is
        // present.
        if (m.GetBackingHeight(2 * i + side) != 0.0 && backing &&
            backing->GetType() != BackingType::None)
            out.push_back(FormatText(kBackingFormats[side], backing->GetHeight()));
    }
    if (m.GetQuarterRise(i) != 0.0 && IsQuarterRiseInput(arch.GetShape()))
        out.push_back(FormatText("Modified quarter rise: %.0fmm", arch.GetQuarterRise()));
}

void CBridgeDrawing::AddThrustTexts(int i, const CArch& arch, std::vector<std::string>& out) const
{
    const ThrustResult final = arch.GetFinal().result;
    // With the property sheet closed, a failed thrust shows only the failure line and no
    // adjustment lines.
    if (!PropertySheetOpen() && final != ThrustResult::OK) {
        out.push_back("Thrust calculation failed: " + ThrustFailureText(static_cast<int>(final)));
        return;
    }
    const std::vector<int>& open = m_scene.openThrustDialogs;
    if (std::find(open.begin(), open.end(), i) == open.end())
        return;
    const ThrustSolution& working = arch.GetWorking();
    const ThrustAdjustment& adjustment = arch.GetThrustAdjustment();
    // The crown joint is half the segment count: 12 segments give joint 6. A missing joint gives
    // an H of zero.
    const std::size_t crown = static_cast<std::size_t>(arch.GetSegmentCount() / 2);
    const double crownH = crown < working.jointH.size() ? working.jointH[crown] : 0.0;
    out.push_back(
        FormatText("Thrust adjustment H: %.2fkN", std::fabs(crownH) * adjustment.hFactor));
    out.push_back(FormatText("Thrust adjustment V: %.2fkN", working.v0 * adjustment.vFactor));
    out.push_back(FormatText("Thrust position: %.0f%%", adjustment.position * 100.0));
}

void CBridgeDrawing::DrawPassiveLabels(int i, const CArch& arch)
{
    const Polyline& N = arch.GetIntrados();
    const int percentLimit = RoundToInt(arch.GetPassivePressureLimit() * 100.0);
    auto drawSide = [&](int side, int x, DlHAlign align) {
        const double multiplier = arch.GetPassiveMultiplier(side);
        // The multiplier in percent is rounded half up and compared with the limit. With 0.996 and
        // a limit of 1.0, 100 ≥ 100 and the label is coloured as reached.
        const bool reached = Truncate(multiplier * 100.0 + 0.5) >= percentLimit;
        DrawColouredLabel(
            x, RoundToInt(N.front().y),
            LoadResourceString(IDS_PROP_OF_PASSIVE) + FormatText(": %.2f", multiplier), align,
            DlVAlign::Bottom, kSmallFont, reached ? kPassiveReached : 0x000000);
    };
    // The left label goes on the first span only and the right one on the last; a single span gets
    // both.
    if (i == 0)
        drawSide(0, RoundToInt(N.front().x) + kPassiveLabelInset, DlHAlign::Left);
    if (i == m_structure.GetArchCount() - 1)
        drawSide(1, RoundToInt(N.back().x) - kPassiveLabelInset, DlHAlign::Right);
}

void CBridgeDrawing::DrawLabel(int x, int y, const std::string& text, DlHAlign hAlign,
                               DlVAlign vAlign, double pointSize)
{
    // Plain labels are black.
    DrawColouredLabel(x, y, text, hAlign, vAlign, pointSize, 0x000000);
}

void CBridgeDrawing::DrawColouredLabel(int x, int y, const std::string& text, DlHAlign hAlign,
                                       DlVAlign vAlign, double pointSize, uint32_t colorRef)
{
    m_out.AddText(Dev(x, y), text, DlFont{"Arial", pointSize, false},
                  DlColour::FromColorRef(colorRef), hAlign, vAlign);
}

std::string CBridgeDrawing::ThrustFailureText(int code)
{
    static const char* const kTexts[] = {"OK",
                                         "Uninitialised",
                                         "Zone Thicker Than Ring",
                                         "Failed To Refine Hinge Offsets",
                                         "Failed To Compute Reactions From Hinges",
                                         "Failed To Calculate Offsets",
                                         "Normal force zero or tensile"};
    // A code indexes the texts in their listed order; anything outside them gives "Unknown".
    if (code < 0 || code >= static_cast<int>(std::size(kTexts)))
        return "Unknown";
    return kTexts[code];
}

int CBridgeDrawing::StatusLineStep(int dpi)
{
    // For example, 300 dpi gives 16 · 300 / 96 = 50 pixels, and no dpi gives less than 1.
    return std::max(1, RoundToInt(kDefaultFontHeight * dpi / 96.0));
}
