// Small rebuilt bridges and a brute-force sum of point forces, shared by the tests of the
// loads on an arch and the thrust-line checks.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "model/Structure.h"
#include "support/TestBridges.h"

namespace arch_loads_test {

constexpr double ROAD_LEVEL = 3500.0;     // the road level line (top of the surfacing)
constexpr double SURFACING_DEPTH = 300.0; // below the road level line
constexpr double OVERLAY_DEPTH = 100.0;   // above the road level line
constexpr double SURFACING_WEIGHT = 23.0;
constexpr double OVERLAY_WEIGHT = 21.0;
constexpr double FILL_WEIGHT = 19.0;
constexpr int FILL_ANGLE = 35;
constexpr double RING_WEIGHT = 20.0;

// A horizontal one-point road with surfacing and overlay, and a fill.
inline void AddRoadAndFill(CStructure& s)
{
    s.SetFill(FILL_WEIGHT, FILL_ANGLE);
    const Polyline road = {{0.0, ROAD_LEVEL}};
    s.SetRoad(RoadMethod::OnePoint, road, 1, SURFACING_DEPTH, SURFACING_WEIGHT, OVERLAY_DEPTH,
              OVERLAY_WEIGHT);
}

// One circular arch (span 6000, rise 2000, ring 400 at the crown, 500 at the springings) of n
// segments with the same backing on both sides, rebuilt.
inline std::unique_ptr<CStructure> OneArch(int n, BackingType type, double width, double height,
                                           double mortarLoss = 0.0)
{
    auto s = std::make_unique<CStructure>();
    s->SetSegmentCount(n);
    ArchInputs arch = test_bridges::CircularArch(6000, 2000, 400, 500);
    arch.unitWeight = RING_WEIGHT;
    arch.mortarLoss = mortarLoss;
    s->InsertArch(0, true, arch);
    s->SetBacking(0, type, width, height, 21.0);
    s->SetBacking(1, type, width, height, 21.0);
    AddRoadAndFill(*s);
    s->RebuildGeometry();
    return s;
}

// Two circular arches on one pier whose rings overlap above it, so that the first arch is cut
// at its right corner and the second at its left one; flat-top backings; rebuilt.
inline std::unique_ptr<CStructure> TwoArches(int n, double secondLeft = 6200.0)
{
    auto s = std::make_unique<CStructure>();
    s->SetSegmentCount(n);
    ArchInputs arch = test_bridges::CircularArch(6000, 2000, 400, 600);
    arch.unitWeight = RING_WEIGHT;
    s->InsertArch(0, true, arch);
    arch.lhs = CDoublePoint(secondLeft, 0);
    s->InsertArch(0, false, arch);
    s->InsertPier(0, true, -3000, secondLeft - 6000.0, 0, 22.0, 6.0);
    for (int k = 0; k < 4; ++k)
        s->SetBacking(k, BackingType::FlatTop, 1200, 900, 21.0);
    AddRoadAndFill(*s);
    s->RebuildGeometry();
    return s;
}

// A force (kN per metre width) acting at a point (mm), belonging to one segment.
struct PointForce {
    int segment = 0;
    CDoublePoint at;
    double h = 0.0;
    double v = 0.0;
};

// Per joint: the forces of the segments right of it and their moment about its effective
// intrados point, summed directly.
struct JointSums {
    std::vector<double> h, v, m;
};

inline JointSums BruteForceSums(const CArch& arch, const std::vector<PointForce>& forces)
{
    const int n = arch.GetSegmentCount();
    const std::size_t joints = static_cast<std::size_t>(n) + 1;
    JointSums sums{std::vector<double>(joints), std::vector<double>(joints),
                   std::vector<double>(joints)};
    for (std::size_t i = 0; i < joints; ++i) {
        const CDoublePoint& ref = arch.GetEffectiveIntrados()[i];
        for (const PointForce& f : forces) {
            if (f.segment < static_cast<int>(i))
                continue;
            sums.h[i] += f.h;
            sums.v[i] += f.v;
            sums.m[i] += (f.at.y - ref.y) / 1000.0 * f.h - (f.at.x - ref.x) / 1000.0 * f.v;
        }
    }
    return sums;
}

} // namespace arch_loads_test
