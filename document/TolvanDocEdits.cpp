// The document's edit path: every change of the bridge, the factors, the notes, the
// modifications and the display flags, each with its follow-up.
#include <stdexcept>
#include <vector>

#include "assessment/StructureAssessment.h"
#include "document/TolvanDoc.h"

namespace {

void CheckIncrementIndex(int i)
{
    if (i < 0)
        throw std::invalid_argument("Increment index out of range");
}

void SetGrowing(std::vector<double>& values, int i, double value)
{
    CheckIncrementIndex(i);
    const auto index = static_cast<std::size_t>(i);
    if (index >= values.size())
        values.resize(index + 1, 0.0);
    values[index] = value;
}

double GetOrZero(const std::vector<double>& values, int i)
{
    CheckIncrementIndex(i);
    const auto index = static_cast<std::size_t>(i);
    return index < values.size() ? values[index] : 0.0;
}

} // namespace

void CTolvanDoc::RecomputeAll()
{
    Recompute(true);
}

void CTolvanDoc::ClearEnvelopes()
{
    StructureAssessment(m_modifiedStructure).ResetEnvelopes();
    RefreshViews();
}

// ---- the edit path ----

void CTolvanDoc::SetStructure(const CStructure& edited)
{
    m_currentStructure = edited;
    Recompute(true);
}

void CTolvanDoc::BackupStructure()
{
    m_backupStructure = m_currentStructure;
}

void CTolvanDoc::RestoreStructure()
{
    m_currentStructure = m_backupStructure;
    Recompute(false);
    UpdateModified();
}

void CTolvanDoc::BeginPropertySheet()
{
    m_currentStructure.SetPropertySheetOpen(true);
}

void CTolvanDoc::ApplyPropertySheet()
{
    m_currentStructure.SetPropertySheetOpen(false);
    m_currentStructure.SetNewBridge(false);
    Recompute(true);
}

void CTolvanDoc::BeginSpanListChange()
{
    ForEachGraphicalView([](IDocumentObserver& view) { view.CloseSpanDialogs(); });
    for (std::vector<double>* increments : {&m_mortarLossIncrements, &m_ringThicknessIncrements,
                                            &m_backingHeightIncrements, &m_quarterRiseIncrements})
        increments->clear();
    // The backup too, as Cancel of the property sheet brings it back.
    m_currentStructure.ClearThrustAdjustments();
    m_backupStructure.ClearThrustAdjustments();
    Recompute(false);
}

void CTolvanDoc::SetCurrentFactors(const FactorSet& factors)
{
    m_currentFactors.SetCurrent(factors);
    Recompute(true);
}

void CTolvanDoc::SetNotes(const std::string& notes)
{
    m_notes = notes;
    UpdateModified();
}

void CTolvanDoc::SetDistributionParameters(const CDistributionParameters& parameters)
{
    m_currentStructure.SetDistributionParameters(parameters);
    Recompute(true);
}

void CTolvanDoc::SetSegmentCount(int segments)
{
    m_currentStructure.SetSegmentCount(segments);
    Recompute(true);
}

void CTolvanDoc::SetOverlayAsTrack(bool onTrack)
{
    m_currentStructure.SetOverlayAsTrack(onTrack);
    Recompute(true);
}

void CTolvanDoc::SetLiveLoadPressure(LiveLoadPressure pressure)
{
    m_currentStructure.SetLiveLoadPressure(pressure);
    m_modifiedStructure.SetLiveLoadPressure(pressure);
    UpdateModified();
    ReassessLiveLoads(true);
}

void CTolvanDoc::SetPassivePressureLimit(double proportion)
{
    m_currentStructure.SetPassivePressureLimit(proportion);
    m_modifiedStructure.SetPassivePressureLimit(proportion);
    ReassessLiveLoads(true);
}

void CTolvanDoc::SetPassivePressure(bool on)
{
    m_modifiedStructure.SetPassivePressure(on);
    m_currentStructure.SetPassivePressure(on);
    ReassessLiveLoads(true);
}

void CTolvanDoc::SetThrustAdjustment(int span, int active, double hFactor, double vFactor,
                                     double position)
{
    m_currentStructure.SetThrustAdjustment(span, active, hFactor, vFactor, position);
    m_modifiedStructure.SetThrustAdjustment(span, active, hFactor, vFactor, position);
    ReassessLiveLoads(true);
}

// ---- modifications ----

void CTolvanDoc::SetMortarLossIncrement(int span, double mm)
{
    SetGrowing(m_mortarLossIncrements, span, mm);
    Recompute(false);
}

double CTolvanDoc::GetMortarLossIncrement(int span) const
{
    return GetOrZero(m_mortarLossIncrements, span);
}

void CTolvanDoc::SetRingThicknessIncrement(int span, double mm)
{
    SetGrowing(m_ringThicknessIncrements, span, mm);
    Recompute(false);
}

double CTolvanDoc::GetRingThicknessIncrement(int span) const
{
    return GetOrZero(m_ringThicknessIncrements, span);
}

void CTolvanDoc::SetQuarterRiseIncrement(int span, double mm)
{
    SetGrowing(m_quarterRiseIncrements, span, mm);
    Recompute(false);
}

double CTolvanDoc::GetQuarterRiseIncrement(int span) const
{
    return GetOrZero(m_quarterRiseIncrements, span);
}

void CTolvanDoc::SetBackingHeightIncrement(int index, double mm)
{
    SetGrowing(m_backingHeightIncrements, index, mm);
    Recompute(false);
}

void CTolvanDoc::SetBackingHeightIncrements(int span, double left, double right)
{
    SetGrowing(m_backingHeightIncrements, 2 * span, left);
    SetGrowing(m_backingHeightIncrements, 2 * span + 1, right);
    Recompute(false);
}

double CTolvanDoc::GetBackingHeightIncrement(int index) const
{
    return GetOrZero(m_backingHeightIncrements, index);
}

void CTolvanDoc::SetAvailableWidthIncrement(int32_t mm)
{
    m_availableWidthIncrement = mm;
    Recompute(false);
}

void CTolvanDoc::SetOverlayDepthIncrement(double mm)
{
    m_overlayDepthIncrement = mm;
    Recompute(false);
}

void CTolvanDoc::SetLiveLoadMultiplier(double m)
{
    m_liveLoadMultiplier = m;
    Recompute(false);
}

void CTolvanDoc::SetDeadLoadMultiplier(double m)
{
    m_deadLoadMultiplier = m;
    Recompute(false);
}

void CTolvanDoc::SetMaterialStrengthMultiplier(double m)
{
    m_materialStrengthMultiplier = m;
    Recompute(false);
}

// ---- display flags ----

void CTolvanDoc::SetFlag(int& flag, int on)
{
    flag = on;
    RepaintViews();
}

void CTolvanDoc::SetShowForceVectors(int on)
{
    SetFlag(m_showForceVectors, on);
}

void CTolvanDoc::SetShowHinges(int on)
{
    SetFlag(m_showHinges, on);
}

void CTolvanDoc::SetShowStressIndicators(int on)
{
    SetFlag(m_showStressIndicators, on);
}

void CTolvanDoc::SetShowPierMiddleThird(int on)
{
    SetFlag(m_showPierMiddleThird, on);
}

void CTolvanDoc::SetShowEnvelope(int on)
{
    SetFlag(m_showEnvelope, on);
}

void CTolvanDoc::SetShowPiers(int on)
{
    SetFlag(m_showPiers, on);
}

void CTolvanDoc::SetShowLoadWheels(int on)
{
    SetFlag(m_showLoadWheels, on);
}

void CTolvanDoc::SetShowArchSegments(int on)
{
    SetFlag(m_showArchSegments, on);
}

void CTolvanDoc::SetShowPierSegments(int on)
{
    SetFlag(m_showPierSegments, on);
}

void CTolvanDoc::SetShowTrueShapePoints(int on)
{
    SetFlag(m_showTrueShapePoints, on);
}
