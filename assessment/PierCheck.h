// The check of one pier between two arches: the dead load of the material above its top, the
// axle load shares between the two springings, the forces carried down it level by level,
// its compressed zone and its utilisation.
#pragma once

#include "model/DoublePoint.h"

class CArch;
class CFactors;
class CFill;
class CPier;
class CRoad;

// Forces kN, moments kN·m per metre width, about the pier's top centre. The results go to the
// pier's check and level values.
// One arch's force on a pier: horizontal and vertical (kN) and moment (kNm), acting at a point.
struct ArchForce {
    double h = 0.0;
    double v = 0.0;
    double m = 0.0;
    CDoublePoint at;
};

class PierCheck {
public:
    explicit PierCheck(CPier& pier) : m_pier(pier) {}

    // Dead V and dead M of the material above the pier top between arches left and right.
    void ApplyDeadLoads(const CArch& left, const CArch& right, const CRoad& road, const CFill& fill,
                        const CFactors& factors);
    // Live H, V and M := 0.
    void ClearLiveLoads();
    // Adds the share of one axle (x mm, load kN, effective width and spread length mm) that
    // falls on the pier top between q1 (left arch's last extrados point) and q2 (right arch's
    // first extrados point); k is the pressure coefficient.
    void AddAxleLoad(double x, double load, double width, double spreadLength,
                     const CDoublePoint& q1, const CDoublePoint& q2, double k);
    // Per-level forces, eccentricities and zone points from the left arch's thrust and the
    // right arch's joint-0 force.
    void ComputeThrust(const ArchForce& a, const ArchForce& b, const CFactors& factors);
    // Largest |edge distance| / width over the levels; 0 without levels.
    double GetMaxUtilisation() const;

private:
    CPier& m_pier;
};
