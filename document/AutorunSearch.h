// Autorun's search: every load case of the Autorun selection it was made for rolled over the
// bridge in turn, the worst cases for the arches and the piers, and a case put on the bridge
// with the envelope of its roll.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "assessment/RollingExtent.h"

class CFactors;
class CLoad;
class CStructure;
class CTolvanDoc;
struct RollLoadOutputs;

// One rolling search of a case, alone on the road, between start and end (mm): the engine's
// CStructure::RollLoad with the Autorun step unless replaced.
using AutorunRoll =
    std::function<bool(CStructure& structure, const CFactors& factors, double start, double end,
                       const std::vector<CLoad*>& loads, RollLoadOutputs& outputs)>;
bool RollAutorunCase(CStructure& structure, const CFactors& factors, double start, double end,
                     const std::vector<CLoad*>& loads, RollLoadOutputs& outputs);

// What a run tells whoever shows it, as it goes.
class IAutorunProgress {
public:
    virtual ~IAutorunProgress() = default;
    // Passive pressure of the modified structure was set for the run, before the views refresh.
    virtual void OnPassivePressureSet(bool on) = 0;
    // Case entry (of count) is about to roll.
    virtual void OnCaseStarting(int entry, int count, const CLoad& load) = 0;
    // Its roll gave out; ok is false on a thrust failure.
    virtual void OnCaseRolled(int entry, const CLoad& load, bool ok,
                              const RollLoadOutputs& out) = 0;
};

class CAutorunSearch {
public:
    struct WorstCase {
        double position = 0.0;
        double value = 0.0;
        int entry = 0;
    };

    // The cases are copies of the document's Autorun selection as it stands now: every run and
    // every case put on the bridge acts on them, whatever the selection becomes later.
    CAutorunSearch(CTolvanDoc& document, AutorunRoll roll);
    ~CAutorunSearch();
    CAutorunSearch(const CAutorunSearch&) = delete;
    CAutorunSearch& operator=(const CAutorunSearch&) = delete;

    // Where the cases roll. Throws std::invalid_argument when the bridge has no road with its
    // lines.
    RollingExtent GetExtent() const;
    // One run over the cases, with the thrust adjustments set aside and passive pressure off in
    // the modified structure. The adjustments come back and the live loads are reassessed on
    // every path; what a roll throws goes on to the caller.
    void Run(const RollingExtent& extent, IAutorunProgress& progress);
    // The case alone on the bridge, its envelope built, at x. Throws std::invalid_argument for
    // an entry outside the cases.
    void PutOnBridge(int entry, double x);

    bool HasRun() const { return m_hasRun; }
    // Whether the last run had pier rows (more than one span); false before a run.
    bool HasPierRows() const { return m_pierRows; }
    const WorstCase& GetWorstArch() const { return m_worstArch; }
    const WorstCase& GetWorstPier() const { return m_worstPier; }

private:
    void RunCases(CStructure& s, const RollingExtent& extent, IAutorunProgress& progress);
    void RunCase(CStructure& s, int entry, const RollingExtent& extent, IAutorunProgress& progress);
    void RecordFailure(const RollLoadOutputs& out, int entry);
    void TrackBest(const RollLoadOutputs& out, int entry);
    CLoad& GetCase(int entry) const;
    // Rolls the load, the only active one, from before the start of the road to past its end
    // with the thrust adjustments in effect, so that the envelopes take every position.
    void BuildEnvelope(CLoad& load);

    CTolvanDoc& m_document;
    AutorunRoll m_roll;
    std::vector<std::unique_ptr<CLoad>> m_cases;
    WorstCase m_worstArch;
    WorstCase m_worstPier;
    bool m_failureSeen = false;
    bool m_pierRows = false;
    bool m_hasRun = false;
};
