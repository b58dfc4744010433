// Autorun's search: the rolls of its cases, the worst cases and the envelope roll.
#include "document/AutorunSearch.h"

#include <stdexcept>

#include "assessment/Factors.h"
#include "assessment/Load.h"
#include "assessment/LoadCaseResult.h"
#include "assessment/StructureAssessment.h"
#include "document/SearchSession.h"
#include "document/TolvanDoc.h"
#include "model/Geometry.h"
#include "model/Structure.h"

namespace {

// A missing road becomes std::invalid_argument, the exception that GetExtent's contract names.
const CRoad& Road(const CStructure& s)
{
    if (s.GetRoad() == nullptr)
        throw std::invalid_argument("The bridge has no road to roll the load cases along");
    return *s.GetRoad();
}

} // namespace

bool RollAutorunCase(CStructure& structure, const CFactors& factors, double start, double end,
                     const std::vector<CLoad*>& loads, RollLoadOutputs& outputs)
{
    // This is the default AutorunRoll. A fresh StructureAssessment of the given structure rolls
    // the loads from start to end with the ROLLING_LOAD_STEP step.
    return StructureAssessment(structure).RollLoad(factors, start, end, loads, 0, ROLLING_LOAD_STEP,
                                                   outputs);
}

CAutorunSearch::CAutorunSearch(CTolvanDoc& document, AutorunRoll roll)
    : m_document(document), m_roll(std::move(roll))
{
    // Each case is held through a unique_ptr. This keeps its address fixed, so RunCase can put a
    // pointer to it in a one-element load list.
    for (int i = 0; i < document.GetAutorunLoadCount(); ++i)
        m_cases.push_back(std::make_unique<CLoad>(document.GetAutorunLoad(i)));
}

CAutorunSearch::~CAutorunSearch() = default;

RollingExtent CAutorunSearch::GetExtent() const
{
    return GetRollingExtent(Road(m_document.GetModifiedStructure()));
}

// ---- the run ----

void CAutorunSearch::Run(const RollingExtent& extent, IAutorunProgress& progress)
{
    // End is called only when RunCases returns normally. After a throw, restoring the structure
    // falls to the session going out of scope.
    CSearchSession search(m_document);
    RunCases(search.GetStructure(), extent, progress);
    search.End();
}

// No active loads, passive pressure off, then every case.
void CAutorunSearch::RunCases(CStructure& s, const RollingExtent& extent,
                              IAutorunProgress& progress)
{
    // The active loads are cleared and passive pressure is turned off before the reassessment, so
    // the base state carries no live load. The progress callback is told before ReassessLiveLoads
    // refreshes the views.
    m_document.RemoveAllActiveLoads();
    s.SetPassivePressure(false);
    progress.OnPassivePressureSet(s.IsPassivePressureOn());
    m_document.ReassessLiveLoads(true);
    // Both worst cases start at the first point of the overlay base line, with value 0 and entry
    // 0. If no case scores above 0, the result points at the road's start and case 0.
    const double first = Road(s).GetOverlayBaseLine().front().x;
    m_worstArch = WorstCase{first, 0.0, 0};
    m_worstPier = WorstCase{first, 0.0, 0};
    m_failureSeen = false;
    // Pier rows exist only with more than one arch. With a single arch, m_worstPier stays at its
    // starting value.
    m_pierRows = s.GetArchCount() > 1;
    m_hasRun = true;
    for (int entry = 0; entry < static_cast<int>(m_cases.size()); ++entry)
        RunCase(s, entry, extent, progress);
}

void CAutorunSearch::RunCase(CStructure& s, int entry, const RollingExtent& extent,
                             IAutorunProgress& progress)
{
    CLoad& load = GetCase(entry);
    progress.OnCaseStarting(entry, static_cast<int>(m_cases.size()), load);
    RollLoadOutputs out;
    const std::vector<CLoad*> loads{&load};
    // The roll acts on the session's structure with the document's current factors. The case is
    // the only load in the list.
    const bool ok = m_roll(s, m_document.GetCurrentFactors(), extent.start, extent.end, loads, out);
    if (!ok)
        RecordFailure(out, entry);
    progress.OnCaseRolled(entry, load, ok, out);
    // Once any case has failed, TrackBest is skipped for that case and for every later one, so the
    // first failure's positions stand.
    if (!m_failureSeen)
        TrackBest(out, entry);
    // The active loads are cleared after each case, so the next case starts with none.
    m_document.RemoveAllActiveLoads();
}

CLoad& CAutorunSearch::GetCase(int entry) const
{
    if (entry < 0 || entry >= static_cast<int>(m_cases.size()))
        throw std::invalid_argument("Autorun case index out of range");
    return *m_cases[static_cast<std::size_t>(entry)];
}

// The first thrust failure decides both worst cases.
void CAutorunSearch::RecordFailure(const RollLoadOutputs& out, int entry)
{
    // Only the first failure writes; later failures only keep the flag set. The value fields are
    // not touched. For example, if case 0 reaches 0.4 and case 1 fails at position 12000, the arch
    // worst case becomes position 12000, value 0.4 and entry 1.
    if (!m_failureSeen) {
        m_worstArch.position = out.worstPosition;
        m_worstArch.entry = entry;
        if (m_pierRows) {
            m_worstPier.position = out.worstPosition;
            m_worstPier.entry = entry;
        }
    }
    m_failureSeen = true;
}

// Ties keep the earlier case.
void CAutorunSearch::TrackBest(const RollLoadOutputs& out, int entry)
{
    // The comparison is strict, so a later case with an equal value does not replace the earlier
    // one. Because the value starts at 0, a case scoring exactly 0 is never recorded.
    if (out.offsetProportion > m_worstArch.value)
        m_worstArch = WorstCase{out.worstPosition, out.offsetProportion, entry};
    // The pier worst case takes its own position, worstPierPosition, not the arch's worstPosition.
    if (m_pierRows && out.pierUtilisation > m_worstPier.value)
        m_worstPier = WorstCase{out.worstPierPosition, out.pierUtilisation, entry};
}

// ---- a case on the bridge ----

void CAutorunSearch::PutOnBridge(int entry, double x)
{
    // The bridge receives a copy, so the stored case is not changed. The envelope is built before
    // the load is placed at x, and that placement is its final position.
    auto load = std::make_unique<CLoad>(GetCase(entry));
    m_document.RemoveAllActiveLoads();
    BuildEnvelope(m_document.AddActiveLoad(std::move(load)));
    m_document.PlaceActiveLoad(0, x);
}

void CAutorunSearch::BuildEnvelope(CLoad& load)
{
    const RollingExtent extent = GetExtent();
    // This search keeps the thrust adjustments in effect, unlike Run, which sets them aside.
    CSearchSession search(m_document, SearchAdjustments::Kept);
    CStructure& s = search.GetStructure();
    const CRoad& road = *s.GetRoad();
    // The axle span is cut to a whole number before it widens the range.
    const int span = static_cast<int>(load.GetAxleSpan());
    const std::vector<CLoad*> loads = m_document.GetActiveLoadList();
    const CFactors& factors = m_document.GetCurrentFactors();
    StructureAssessment assessment(s);
    // The loop starts one span before the extent and stops before one span past its end. For
    // example, with start 0, end 10000 and span 3000, x runs from -3000 up to below 13000.
    for (int x = static_cast<int>(extent.start) - span; x < extent.end + span;
         x += ROLLING_LOAD_STEP) {
        CDoublePoint lastCentre;
        load.PlaceAt(lastCentre, x, road);
        // Each position is assessed with the full active-load list, which holds only this load
        // after PutOnBridge.
        assessment.AssessLiveLoads(loads, factors);
    }
    search.End();
}
