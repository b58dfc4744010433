// The document's edit path: every change of the bridge, the factors, the notes, the
// modifications and the display flags, each with its follow-up.
#include "assessment/StructureAssessment.h"
#include "document/TolvanDoc.h"

void CTolvanDoc::RecomputeAll()
{
    Recompute(true);
}

// Resets the envelopes held by the modified structure, the copy the live loads are assessed on,
// through a temporary StructureAssessment. It only refreshes the views and runs no recompute.
void CTolvanDoc::ClearEnvelopes()
{
    StructureAssessment(m_modifiedStructure).ResetEnvelopes();
    RefreshViews();
}

// ---- for the edit session ----

void CTolvanDoc::SetStructure(const CStructure& edited)
{
    m_currentStructure = edited;
    Recompute(true);
}

// Closing the sheet also drops the new-bridge mark on the current structure. The recompute runs
// before the adjustment dialogs refresh, so they show the recomputed bridge.
void CTolvanDoc::ApplyPropertySheet()
{
    m_propertySheetOpen = false;
    m_currentStructure.SetNewBridge(false);
    Recompute(true);
    RefreshAdjustmentDialogs();
}

// The modified test comes before the recompute and the dialogs follow even when a view fails
// in it, so the document is right whatever the views do.
void CTolvanDoc::RestoreStructure(const CStructure& kept)
{
    m_currentStructure = kept;
    m_propertySheetOpen = false;
    UpdateModified();
    try {
        Recompute(false);
    } catch (...) {
        // The dialogs are refreshed here and the exception is passed on unchanged, so the caller
        // still sees the view's failure.
        RefreshAdjustmentDialogs();
        throw;
    }
    RefreshAdjustmentDialogs();
}

void CTolvanDoc::ClearSpanModifications()
{
    // The span dialogs close first, so none stays open over increments that are about to vanish.
    // Both the span modifications and the structure's thrust adjustments are cleared before one
    // recompute.
    ForEachGraphicalView([](IDocumentObserver& view) { view.CloseSpanDialogs(); });
    m_modifications.ClearSpans();
    m_currentStructure.ClearThrustAdjustments();
    Recompute(false);
}

// ---- the edit path ----

void CTolvanDoc::SetCurrentFactors(const FactorSet& factors)
{
    m_currentFactors.SetCurrent(factors);
    Recompute(true);
}

void CTolvanDoc::SetNotes(const std::string& notes)
{
    // Notes only change the modified state; nothing is recomputed.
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
    // The pressure is written to both copies: the current structure, which Store saves, and the
    // modified structure, which the live loads are placed on. Only the live loads are reassessed,
    // not the whole bridge.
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
    // The same two-copy write as the pressure setters, keyed by span, followed by a live-load
    // reassessment.
    m_currentStructure.SetThrustAdjustment(span, active, hFactor, vFactor, position);
    m_modifiedStructure.SetThrustAdjustment(span, active, hFactor, vFactor, position);
    ReassessLiveLoads(true);
}

// ---- modifications ----

void CTolvanDoc::SetMortarLossIncrement(int span, double mm)
{
    // Each per-span increment table is written through Modifications::Set and followed by a
    // recompute, as are the getters' counterparts below.
    Modifications::Set(m_modifications.mortarLoss, span, mm);
    Recompute(false);
}

double CTolvanDoc::GetMortarLossIncrement(int span) const
{
    return m_modifications.GetMortarLoss(span);
}

void CTolvanDoc::SetRingThicknessIncrement(int span, double mm)
{
    Modifications::Set(m_modifications.ringThickness, span, mm);
    Recompute(false);
}

double CTolvanDoc::GetRingThicknessIncrement(int span) const
{
    return m_modifications.GetRingThickness(span);
}

void CTolvanDoc::SetQuarterRiseIncrement(int span, double mm)
{
    Modifications::Set(m_modifications.quarterRise, span, mm);
    Recompute(false);
}

double CTolvanDoc::GetQuarterRiseIncrement(int span) const
{
    return m_modifications.GetQuarterRise(span);
}

void CTolvanDoc::SetBackingHeightIncrement(int index, double mm)
{
    Modifications::Set(m_modifications.backingHeight, index, mm);
    Recompute(false);
}

void CTolvanDoc::SetBackingHeightIncrements(int span, double left, double right)
{
    // Backing heights are stored two per span, left at 2*span and right at 2*span+1. For example,
    // span 3 uses indexes 6 and 7. Setting both here costs one recompute, where two calls to
    // SetBackingHeightIncrement would cost two.
    Modifications::Set(m_modifications.backingHeight, 2 * span, left);
    Modifications::Set(m_modifications.backingHeight, 2 * span + 1, right);
    Recompute(false);
}

double CTolvanDoc::GetBackingHeightIncrement(int index) const
{
    return m_modifications.GetBackingHeight(index);
}

void CTolvanDoc::SetAvailableWidthIncrement(int32_t mm)
{
    // The width increment is a whole number of millimetres, unlike the other increments, which are
    // doubles.
    m_modifications.availableWidth = mm;
    Recompute(false);
}

void CTolvanDoc::SetOverlayDepthIncrement(double mm)
{
    m_modifications.overlayDepth = mm;
    Recompute(false);
}

void CTolvanDoc::SetLiveLoadMultiplier(double m)
{
    m_modifications.liveLoadMultiplier = m;
    Recompute(false);
}

void CTolvanDoc::SetDeadLoadMultiplier(double m)
{
    m_modifications.deadLoadMultiplier = m;
    Recompute(false);
}

void CTolvanDoc::SetMaterialStrengthMultiplier(double m)
{
    m_modifications.materialStrengthMultiplier = m;
    Recompute(false);
}

// ---- display flags ----

void CTolvanDoc::SetFlag(bool& flag, int on)
{
    // Any non-zero int counts as on, so both 2 and -1 give true. Flags only repaint the views and
    // never recompute.
    flag = on != 0;
    RepaintViews();
}

void CTolvanDoc::SetShowForceVectors(int on)
{
    SetFlag(m_displayFlags.forceVectors, on);
}

void CTolvanDoc::SetShowHinges(int on)
{
    SetFlag(m_displayFlags.hinges, on);
}

void CTolvanDoc::SetShowStressIndicators(int on)
{
    SetFlag(m_displayFlags.stressIndicators, on);
}

void CTolvanDoc::SetShowPierMiddleThird(int on)
{
    SetFlag(m_displayFlags.pierMiddleThird, on);
}

void CTolvanDoc::SetShowEnvelope(int on)
{
    SetFlag(m_displayFlags.envelope, on);
}

void CTolvanDoc::SetShowLoadWheels(int on)
{
    SetFlag(m_displayFlags.loadWheels, on);
}

void CTolvanDoc::SetShowArchSegments(int on)
{
    SetFlag(m_displayFlags.archSegments, on);
}

void CTolvanDoc::SetShowPierSegments(int on)
{
    SetFlag(m_displayFlags.pierSegments, on);
}

void CTolvanDoc::SetShowTrueShapePoints(int on)
{
    SetFlag(m_displayFlags.trueShapePoints, on);
}
