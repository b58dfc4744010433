// The loads on one arch ring: self weight, the layers above the extrados with their earth
// pressure, the axle loads, their running sums and the drawn force vectors.
#pragma once

#include <cstdint>
#include <vector>

#include "model/DoublePoint.h"

class CArch;
class CFactors;
class CFill;
class CRoad;

// Ring geometry read by the axle loads at every load position, built once per rebuild
// (ArchLoading::PrepareLoadGeometry). Segment j at index j; only segments first..last are
// loaded.
struct ArchLoadGeometry {
    int segments = -1; // segment count it was built for; -1 before the first build
    int first = 0;
    int last = -1;
    Polyline start, end;             // loaded outline of segment j: from start to end (mm)
    std::vector<double> lowX, highX; // x range of the loaded outline of segment j (mm)
    // 0 where the segment lies below its side's backing touch point: live loads on it give
    // no horizontal force.
    std::vector<uint8_t> keepLiveH;
};

// Forces kN and moments kN·m per metre width, M = dy·H − dx·V in metres. The loads go to the
// arch's load arrays; the load geometry is this object's own.
class ArchLoading {
public:
    explicit ArchLoading(CArch& arch) : m_arch(arch) {}

    // Vertical pressure, ring weight, dead and cumulative dead loads; totals := cumulative
    // dead. Also rebuilds the load geometry.
    void ApplyDeadLoads(const CRoad& road, const CFill& fill, const CFactors& factors);
    // Rebuilds the load geometry from the current ring, corners and backings.
    void PrepareLoadGeometry();
    // Zeroes live H, V and M (building the load geometry when it is missing).
    void ResetLiveLoads();
    // Adds one axle's share: x [mm], load [kN], effective width and spread length [mm],
    // pressure coefficient k.
    void ApplyAxleLoad(double x, double load, double width, double spreadLength, double k);
    // Cumulative live sums from the right springing; totals := cumulative dead + live.
    void AccumulateLiveLoads();
    // Smallest |s / dead V| over the segments with a dead V; the largest double when none.
    double GetMinLoadScale(double s) const;
    // End points of the drawn load arrows, forces times scale from each segment's mid point.
    void ComputeForceVectors(double scale);

private:
    CArch& m_arch;
    ArchLoadGeometry m_loadGeometry;
};
