// Merging of the arches' verdicts at one position and of the positions of a rolling search.
#include "assessment/VerdictRecords.h"

#include <algorithm>

// Arches are merged one at a time, so the fields hold the worst verdict seen so far. An Ok arch
// only raises offset and moves index while no arch has been worse, and it never touches backing.
// Example: arch 0 Ok at o 0.3, then arch 1 IntoBacking at o 0.2 and b 0.4, gives worst
// IntoBacking, backing 0.4, index 1 and offset still 0.3.
void ArchVerdicts::Merge(ThrustLineVerdict v, double o, double b, int i)
{
    switch (v) {
    case ThrustLineVerdict::Ok:
        if (worst == ThrustLineVerdict::Ok && o > offset) {
            offset = o;
            index = i;
        }
        break;
    case ThrustLineVerdict::IntoBacking: MergeIntoBacking(o, b, i); break;
    case ThrustLineVerdict::OutOfBacking: MergeOutOfBacking(o, b, i); break;
    case ThrustLineVerdict::OutsideRing: MergeOutsideRing(o, b, i); break;
    }
}

void ArchVerdicts::MergeIntoBacking(double o, double b, int i)
{
    // The first arch into the backing replaces backing outright and takes index, while the offset
    // of the earlier Ok arches survives through the max at the end.
    if (worst == ThrustLineVerdict::Ok) {
        worst = ThrustLineVerdict::IntoBacking;
        backing = b;
        index = i;
    } else if (worst == ThrustLineVerdict::IntoBacking) {
        if (b > backing) {
            backing = b;
            index = i;
        }
    } else {
        // Under a worse verdict the backing proportion still grows, but index stays with the arch
        // that set the worse verdict.
        backing = std::max(backing, b);
    }
    offset = std::max(offset, o);
}

void ArchVerdicts::MergeOutOfBacking(double o, double b, int i)
{
    // Moving up from Ok or IntoBacking, both proportions keep the larger of old and new and index
    // moves to this arch; under an OutsideRing worst nothing here changes.
    if (worst == ThrustLineVerdict::Ok || worst == ThrustLineVerdict::IntoBacking) {
        worst = ThrustLineVerdict::OutOfBacking;
        offset = std::max(offset, o);
        backing = std::max(backing, b);
        index = i;
    } else if (worst == ThrustLineVerdict::OutOfBacking) {
        if (b > backing) {
            backing = b;
            index = i;
        }
        offset = std::max(offset, o);
    }
}

// OutsideRing always ends as worst. Within it the arch with the larger offset holds index, while
// the first OutsideRing arch takes index whatever its offset.
void ArchVerdicts::MergeOutsideRing(double o, double b, int i)
{
    if (worst == ThrustLineVerdict::OutsideRing) {
        if (o > offset) {
            offset = o;
            index = i;
        }
    } else {
        offset = std::max(offset, o);
        index = i;
    }
    worst = ThrustLineVerdict::OutsideRing;
    backing = std::max(backing, b);
}

// m_out is the caller's struct, reset here so that reused outputs start from their defaults before
// the positions and widths are set.
RollingRecord::RollingRecord(RollLoadOutputs& out, double x, int w, bool piers)
    : m_out(out), m_piers(piers)
{
    m_out = RollLoadOutputs{};
    m_out.worstPosition = x;
    m_out.worstPierPosition = x;
    m_out.minEffectiveWidth = w;
    m_out.pierMinEffectiveWidth = w;
}

void RollingRecord::Take(double x, int w, int a)
{
    // Only the general position, width and arch move; the pier fields are set by
    // RecordPierUtilisation and RecordFailure.
    m_out.worstPosition = x;
    m_out.minEffectiveWidth = w;
    m_out.archIndex = a;
}

bool RollingRecord::Finish()
{
    if (m_failed)
        m_out.result = LoadCaseResult::ThrustFail;
    return !m_failed;
}

void RollingRecord::RecordFailure(double x, int w)
{
    // Only the first failed position is kept, and once m_failed is set later verdicts and
    // utilisations are ignored too.
    if (m_failed)
        return;
    m_failed = true;
    m_out.worstPosition = x;
    m_out.minEffectiveWidth = w;
    if (m_piers) {
        m_out.worstPierPosition = x;
        m_out.pierMinEffectiveWidth = w;
    }
}

void RollingRecord::RecordPierUtilisation(double u, double x, int w)
{
    if (m_piers && !m_failed && u > m_out.pierUtilisation) {
        m_out.pierUtilisation = u;
        m_out.worstPierPosition = x;
        m_out.pierMinEffectiveWidth = w;
    }
}

void RollingRecord::RecordVerdict(ThrustLineVerdict v, double o, double b, int a, double x, int w)
{
    if (m_failed)
        return;
    switch (v) {
    case ThrustLineVerdict::Ok:
        // Unlike ArchVerdicts, an Ok position that raises the offset also takes its backing
        // proportion and its position. This happens only while every position so far was Ok.
        if (m_worst == ThrustLineVerdict::Ok && o > m_out.offsetProportion) {
            m_out.offsetProportion = o;
            m_out.backingProportion = b;
            Take(x, w, a);
        }
        break;
    case ThrustLineVerdict::IntoBacking: MergeIntoBacking(o, b, a, x, w); break;
    case ThrustLineVerdict::OutOfBacking: MergeOutOfBacking(o, b, a, x, w); break;
    case ThrustLineVerdict::OutsideRing: MergeOutsideRing(o, b, a, x, w); break;
    }
}

// The first position into the backing keeps the offset proportion of the positions before.
void RollingRecord::MergeIntoBacking(double o, double b, int a, double x, int w)
{
    if (m_worst == ThrustLineVerdict::Ok) {
        m_out.result = LoadCaseResult::Inspect;
        m_worst = ThrustLineVerdict::IntoBacking;
        m_out.backingProportion = b;
        Take(x, w, a);
    } else if (m_worst == ThrustLineVerdict::IntoBacking) {
        // The larger backing proportion picks the position, while the offset proportion grows on
        // its own, so the two may come from different positions.
        if (b > m_out.backingProportion) {
            m_out.backingProportion = b;
            Take(x, w, a);
        }
        m_out.offsetProportion = std::max(m_out.offsetProportion, o);
    }
}

void RollingRecord::MergeOutOfBacking(double o, double b, int a, double x, int w)
{
    // The first position out of the backing replaces both proportions and drops larger ones from
    // milder positions. For example, Ok positions up to 0.6 followed by OutOfBacking at 0.4 leave
    // an offset of 0.4.
    if (m_worst == ThrustLineVerdict::Ok || m_worst == ThrustLineVerdict::IntoBacking) {
        m_out.result = LoadCaseResult::Fail;
        m_worst = ThrustLineVerdict::OutOfBacking;
        m_out.offsetProportion = o;
        m_out.backingProportion = b;
        Take(x, w, a);
    } else if (m_worst == ThrustLineVerdict::OutOfBacking) {
        if (b > m_out.backingProportion) {
            m_out.backingProportion = b;
            Take(x, w, a);
        }
        m_out.offsetProportion = std::max(m_out.offsetProportion, o);
    }
}

void RollingRecord::MergeOutsideRing(double o, double b, int a, double x, int w)
{
    // Among OutsideRing positions the larger offset proportion picks the position, and backing
    // only keeps its maximum.
    if (m_worst == ThrustLineVerdict::OutsideRing) {
        if (o > m_out.offsetProportion) {
            m_out.offsetProportion = o;
            Take(x, w, a);
        }
        m_out.backingProportion = std::max(m_out.backingProportion, b);
        return;
    }
    m_out.result = LoadCaseResult::Fail;
    m_worst = ThrustLineVerdict::OutsideRing;
    m_out.offsetProportion = o;
    m_out.backingProportion = b;
    Take(x, w, a);
}
