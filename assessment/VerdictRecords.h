// The worst verdict over the arches of one load position, and the rolling search's record of
// the worst position over all positions of one load case.
#pragma once

#include "assessment/LoadCaseResult.h"
#include "assessment/ThrustLineChecks.h"

// Worst verdict of the arches' final lines, with its proportions and the arch that set it.
// Arches are merged in order; OutsideRing outranks OutOfBacking, which outranks IntoBacking.
struct ArchVerdicts {
    ThrustLineVerdict worst = ThrustLineVerdict::Ok;
    double offset = 0.0;
    double backing = 0.0;
    int index = 0;

    // Arch i's verdict v with its offset proportion o and backing proportion b.
    void Merge(ThrustLineVerdict v, double o, double b, int i);

private:
    void MergeIntoBacking(double o, double b, int i);
    void MergeOutOfBacking(double o, double b, int i);
    void MergeOutsideRing(double o, double b, int i);
};

// Fills the rolling search's outputs position by position. After the first failed position
// nothing more is recorded. x is the rolled load's position, w its minimum effective width.
class RollingRecord {
public:
    // Starts the outputs: nothing found yet, both positions at x, both widths w.
    RollingRecord(RollLoadOutputs& out, double x, int w, bool piers);

    bool HasFailed() const { return m_failed; }
    // A position where some arch's thrust calculation failed.
    void RecordFailure(double x, int w);
    // A position where every arch succeeded, with the structure's worst verdict (v, o, b) set
    // by arch a.
    void RecordVerdict(ThrustLineVerdict v, double o, double b, int a, double x, int w);
    // The largest pier utilisation u at a position where every arch succeeded.
    void RecordPierUtilisation(double u, double x, int w);
    // The search's success; a recorded failure makes the result ThrustFail.
    bool Finish();

private:
    void Take(double x, int w, int a);
    void MergeIntoBacking(double o, double b, int a, double x, int w);
    void MergeOutOfBacking(double o, double b, int a, double x, int w);
    void MergeOutsideRing(double o, double b, int a, double x, int w);

    RollLoadOutputs& m_out;
    bool m_piers;
    bool m_failed = false;
    ThrustLineVerdict m_worst = ThrustLineVerdict::Ok;
};
