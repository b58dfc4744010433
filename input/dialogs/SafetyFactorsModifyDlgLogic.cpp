// The safety-factor modification dialog's three sliders and five rows.
#include "input/dialogs/SafetyFactorsModifyDlgLogic.h"

#include <cmath>

#include "assessment/Factors.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "platform/TextFormat.h"

namespace {

constexpr double kLogRange = 1.20412; // log10 16: from a quarter to four times
constexpr double kLogLow = 0.60206;   // log10 4

// Each column is formatted to two decimals on its own. The product comes from the unrounded
// values, so it may differ from multiplying the shown texts.
SafetyFactorRow MakeRow(double multiplier, double factor)
{
    return SafetyFactorRow{FormatText("%.2f", multiplier), FormatText("%.2f", factor),
                           FormatText("%.2f", multiplier * factor)};
}

} // namespace

CSafetyFactorsModifyDlgLogic::CSafetyFactorsModifyDlgLogic(CTolvanDoc& document)
    : m_document(document)
{
    // Every slider spans 0 to 10000 with end labels 0.25 and 4.00. Nothing is written to the
    // document until OnInitDialog.
    for (SliderView& slider : m_view.sliders) {
        slider.range = SliderRange{0, POSITIONS};
        slider.position = NEUTRAL_POSITION;
        slider.minLabel = FormatText("%.2f", MultiplierAt(0));
        slider.maxLabel = FormatText("%.2f", MultiplierAt(POSITIONS));
    }
}

double CSafetyFactorsModifyDlgLogic::MultiplierAt(int position)
{
    // Subtracting the log of 4 centres the scale: position 2500 gives 10^-0.30103 = 0.5, and 7500
    // gives 2.0.
    return std::pow(10.0, kLogRange * position / POSITIONS - kLogLow);
}

std::string CSafetyFactorsModifyDlgLogic::GetTitle() const
{
    const std::string& name = m_document.GetCurrentStructure().GetDetails().bridgeName;
    return FormatText("Safety factors modification for %s", name.c_str());
}

void CSafetyFactorsModifyDlgLogic::OnInitDialog()
{
    // No factor is remembered yet, so every slider resets to 5000 and writes 1.0 to the document.
    RefreshFromDocument();
}

void CSafetyFactorsModifyDlgLogic::RefreshFromDocument()
{
    for (SafetySlider slider :
         {SafetySlider::DeadLoad, SafetySlider::LiveLoad, SafetySlider::MaterialStrength})
        SetupSlider(slider);
    ShowRows();
}

void CSafetyFactorsModifyDlgLogic::SetupSlider(SafetySlider slider)
{
    // Every slider compares the material-strength factor, whichever row it belongs to.
    const double factor = m_document.GetCurrentFactors().GetMaterialStrength();
    std::optional<double>& remembered = m_rememberedFactors[Index(slider)];
    // An unset optional compares unequal to any factor. An unchanged factor leaves the slider's
    // position and multiplier as they are and writes nothing.
    if (remembered == factor)
        return;
    remembered = factor;
    SetMultiplier(slider, NEUTRAL_POSITION, 1.0);
}

void CSafetyFactorsModifyDlgLogic::OnScroll(SafetySlider slider, ScrollCode code, int reported)
{
    const SliderView& view = m_view.sliders[Index(slider)];
    // On the 0 to 10000 range a line is 100 positions and a page 1000. A line right from 5000
    // reaches 5100, a multiplier of about 1.028.
    const std::optional<int> next =
        NextPosition(view.range, FractionSteps(view.range), code, view.position, reported);
    if (!next)
        return;
    SetMultiplier(slider, *next, MultiplierAt(*next));
    ShowRows();
}

void CSafetyFactorsModifyDlgLogic::Revert()
{
    // Each step runs even if an earlier write throws. Only the document's multipliers are written;
    // the sliders and the stored multipliers are left as they are.
    RunEveryStep({[this] { WriteMultiplier(SafetySlider::MaterialStrength, 1.0); },
                  [this] { WriteMultiplier(SafetySlider::LiveLoad, 1.0); },
                  [this] { WriteMultiplier(SafetySlider::DeadLoad, 1.0); }});
}

void CSafetyFactorsModifyDlgLogic::SetMultiplier(SafetySlider slider, int position,
                                                 double multiplier)
{
    // The position and the stored multiplier are set before the document write, so they hold the
    // new value even when the write throws.
    m_view.sliders[Index(slider)].position = position;
    m_multipliers[Index(slider)] = multiplier;
    WriteMultiplier(slider, multiplier);
}

void CSafetyFactorsModifyDlgLogic::WriteMultiplier(SafetySlider slider, double multiplier)
{
    switch (slider) {
    case SafetySlider::DeadLoad: m_document.SetDeadLoadMultiplier(multiplier); break;
    case SafetySlider::LiveLoad: m_document.SetLiveLoadMultiplier(multiplier); break;
    case SafetySlider::MaterialStrength:
        m_document.SetMaterialStrengthMultiplier(multiplier);
        break;
    }
}

void CSafetyFactorsModifyDlgLogic::ShowRows()
{
    const CFactors& f = m_document.GetCurrentFactors();
    // The dead-load multiplier scales the first three rows: dead load, superimposed dead load and
    // surfacing.
    const double dead = GetMultiplier(SafetySlider::DeadLoad);
    m_view.rows = {MakeRow(dead, f.GetDeadLoad()), MakeRow(dead, f.GetSuperimposedDeadLoad()),
                   MakeRow(dead, f.GetSurfacing()),
                   MakeRow(GetMultiplier(SafetySlider::LiveLoad), f.GetLiveLoad()),
                   MakeRow(GetMultiplier(SafetySlider::MaterialStrength), f.GetMaterialStrength())};
}
