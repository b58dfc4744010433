// What the parameter form shows and what its controls change in the document.
#include "input/dialogs/ParameterFormLogic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "assessment/Factors.h"
#include "assessment/StructureAssessment.h"
#include "document/TolvanDoc.h"
#include "input/validation/DialogChecks.h"
#include "model/Structure.h"
#include "platform/MessageService.h"
#include "platform/TextFormat.h"

namespace {

// Runs a handler's work; an error it meets is shown instead of leaving the handler.
void Guarded(IMessageService& messages, const std::function<void()>& work)
{
    // Only std::exception is caught; anything else leaves the handler.
    try {
        work();
    } catch (const std::exception& e) {
        ShowMessage(messages, e.what(), MessageIcon::Error);
    }
}

FactorSet ToFactorSet(const std::array<double, FACTOR_FIELD_COUNT>& values)
{
    // Each named field takes the array entry at its FactorField index, the reverse of ReadFactors.
    FactorSet set;
    set.liveLoad = values[LiveLoadFactor];
    set.loadEffect = values[LoadEffectFactor];
    set.materialStrength = values[MaterialStrengthFactor];
    set.deadLoad = values[DeadLoadFactor];
    set.superimposedDeadLoad = values[SuperimposedDeadLoadFactor];
    set.surfacing = values[SurfacingFactor];
    return set;
}

// The live-load and load-effect factors may be 0 (the dead load alone) but never turn the live
// load upwards; the message names the factor by its label.
bool ReadLiveLoadFactor(IMessageService& messages, const std::string& text, const char* name,
                        double& value)
{
    // value is written only once the text reads as a number of at least 0, so a refused field
    // leaves the caller's value as it was. 0 is accepted; -0.5 is refused with this message.
    double read = 0.0;
    if (!ReadNumberField(messages, text, read))
        return false;
    if (read < 0.0) {
        ShowMessage(messages,
                    FormatText("Invalid value %g for the factor for %s. Enter a number not less "
                               "than 0.",
                               read, name),
                    MessageIcon::Error);
        return false;
    }
    value = read;
    return true;
}

bool ReadFactor(IMessageService& messages, int field, const std::string& text, double& value)
{
    // The four other factors must be at least MIN_FACTOR, so 0.05 is refused for them. Live load
    // and load effect accept 0.
    switch (field) {
    case LiveLoadFactor: return ReadLiveLoadFactor(messages, text, "live load", value);
    case LoadEffectFactor: return ReadLiveLoadFactor(messages, text, "load effect", value);
    default: return ReadNumberFieldNotBelow(messages, text, MIN_FACTOR, value);
    }
}

} // namespace

void CParameterFormLogic::OnInitialUpdate(CTolvanDoc& document)
{
    // The document must be remembered before ReadDocument, which dereferences it. The parameters
    // button is read here and after a list selection, not on every update.
    m_document = &document;
    ReadDocument();
    ReadParametersButton();
}

void CParameterFormLogic::OnUpdate()
{
    // Updates that arrive before the initial one find no document and change nothing.
    if (m_document)
        ReadDocument();
}

void CParameterFormLogic::ReadDocument()
{
    const CStructure& current = m_document->GetCurrentStructure();
    ReadFactors();
    m_name = current.GetDetails().bridgeName;
    m_location = current.GetDetails().bridgeLocation;
    m_overlayAsTrack = current.GetOverlayAsTrack() ? 1 : 0;
    m_pressure = current.GetLiveLoadPressure() == LiveLoadPressure::AtRest ? 1 : 0;
    // If the list index cannot be found, its message is shown and the list is left without a
    // selection (-1). The remaining values are still read.
    try {
        m_distributionIndex = m_document->GetDistributionModeListIndex();
    } catch (const std::exception& e) {
        m_distributionIndex = -1;
        ShowMessage(m_document->GetMessages(), e.what(), MessageIcon::Error);
    }
    m_skew = FormatText("%d", current.GetSkewAngle());
    m_skewMeasuredOn = current.GetSkewMode() != SkewMode::CentresOnSquare ? "skew" : "square";
    // Rounding rather than truncating keeps a limit such as 0.35 at 35 hundredths, even when its
    // product with 100 comes out just under 35.
    m_passiveLimitHundredths =
        static_cast<int>(std::lround(current.GetPassivePressureLimit() * 100.0));
    ReadWidths();
}

void CParameterFormLogic::ReadFactors()
{
    const CFactors& factors = m_document->GetCurrentFactors();
    m_factors[LiveLoadFactor] = factors.GetLiveLoad();
    m_factors[LoadEffectFactor] = factors.GetLoadEffect();
    m_factors[MaterialStrengthFactor] = factors.GetMaterialStrength();
    m_factors[DeadLoadFactor] = factors.GetDeadLoad();
    m_factors[SuperimposedDeadLoadFactor] = factors.GetSuperimposedDeadLoad();
    m_factors[SurfacingFactor] = factors.GetSurfacing();
}

void CParameterFormLogic::ReadWidths()
{
    const CStructure& modified = m_document->GetModifiedStructure();
    m_availableWidth = FormatText("%d", modified.GetAvailableWidth());
    const std::vector<CLoad*> loads = m_document->GetActiveLoadList();
    // Both widths come from the modified structure; the effective one also depends on the active
    // loads.
    m_effectiveWidth = FormatText("%d", StructureAssessment::GetEffectiveWidth(modified, loads));
}

void CParameterFormLogic::ReadParametersButton()
{
    m_parametersButtonVisible =
        m_document->GetCurrentStructure().GetDistributionMode() == DistributionMode::Custom;
}

bool CParameterFormLogic::IsAvailableWidthRed() const
{
    // The texts are compared as integers from atoi, so two empty texts count as equal (0 and 0).
    return std::atoi(m_availableWidth.c_str()) == std::atoi(m_effectiveWidth.c_str());
}

// ---- control handlers ----

void CParameterFormLogic::OnPressureChanged(int index)
{
    if (!m_document)
        return;
    Guarded(m_document->GetMessages(), [&] {
        // Index 1 means at rest and any other index means active, the same mapping ReadDocument
        // uses.
        m_pressure = index;
        const LiveLoadPressure pressure =
            index == 1 ? LiveLoadPressure::AtRest : LiveLoadPressure::Active;
        m_document->SetLiveLoadPressure(pressure);
    });
}

void CParameterFormLogic::OnPassiveLimitDelta(int delta)
{
    if (!m_document)
        return;
    Guarded(m_document->GetMessages(), [&] {
        // The subtraction is done in long long so that no delta can overflow before clamping. From
        // 50 hundredths a delta of -1 gives 51, which is clamped back to 50, so the limit sent is
        // 0.50.
        const long long stepped = static_cast<long long>(m_passiveLimitHundredths) - delta;
        m_passiveLimitHundredths = static_cast<int>(std::clamp<long long>(
            stepped, MIN_PASSIVE_LIMIT_HUNDREDTHS, MAX_PASSIVE_LIMIT_HUNDREDTHS));
        m_document->SetPassivePressureLimit(GetPassiveLimit());
    });
}

void CParameterFormLogic::OnDistributionSelected(int index)
{
    if (!m_document)
        return;
    // The index is stored even when the document refuses it. The button is then read from the mode
    // the current structure actually holds.
    m_distributionIndex = index;
    Guarded(m_document->GetMessages(), [&] { m_document->SetDistributionModeFromList(index); });
    ReadParametersButton();
}

void CParameterFormLogic::OnDistributionButton()
{
    if (m_document && m_viewCommands.distributionParameters)
        Guarded(m_document->GetMessages(), m_viewCommands.distributionParameters);
}

void CParameterFormLogic::OnOverlayChanged(bool asTrack)
{
    if (!m_document)
        return;
    Guarded(m_document->GetMessages(), [&] {
        m_overlayAsTrack = asTrack ? 1 : 0;
        m_document->SetOverlayAsTrack(asTrack);
    });
}

std::optional<FactorField> CParameterFormLogic::OnSet(const FactorTexts& texts)
{
    if (!m_document)
        return std::nullopt;
    std::array<double, FACTOR_FIELD_COUNT> values{};
    // Fields are read in FactorField order, and the first refused one ends the loop. Only local
    // values have been written by then, so neither the form nor the document changes.
    for (int field = 0; field < FACTOR_FIELD_COUNT; ++field) {
        if (!ReadFactor(m_document->GetMessages(), field, texts[field], values[field]))
            return static_cast<FactorField>(field);
    }
    m_factors = values;
    SetFactorsAndRefresh(ToFactorSet(values));
    return std::nullopt;
}

void CParameterFormLogic::OnDefault()
{
    UseStoredSet(false);
}

void CParameterFormLogic::OnFactored()
{
    UseStoredSet(true);
}

void CParameterFormLogic::UseStoredSet(bool factored)
{
    if (!m_document)
        return;
    const CFactors& factors = m_document->GetCurrentFactors();
    // Reading the factors back afterwards shows what the document holds, which stays the old set
    // if setting the new one failed.
    SetFactorsAndRefresh(factored ? factors.GetFactoredSet() : factors.GetDefaultSet());
    ReadFactors();
}

void CParameterFormLogic::SetFactorsAndRefresh(const FactorSet& factors)
{
    Guarded(m_document->GetMessages(), [&] {
        // The adjustment dialogs are refreshed only when setting the factors did not throw, since
        // both run in one guarded block. Callers have already checked that the document is set.
        m_document->SetCurrentFactors(factors);
        if (m_viewCommands.refreshAdjustmentDialogs)
            m_viewCommands.refreshAdjustmentDialogs();
    });
}
