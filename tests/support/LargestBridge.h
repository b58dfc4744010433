// The largest bridge a file may hold: as many arches, ring segments and pier levels as the
// file limits allow, measured intrados shapes and a road of the most points, in a file that
// stays below the 16 MiB a bridge file is read to.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/Road.h"
#include "model/Structure.h"

namespace largest_bridge {

constexpr int kArches = CStructure::MAX_ARCHES;
constexpr int kSegments = static_cast<int>(CStructure::MAX_RING_SEGMENTS / kArches);
constexpr double kSpan = 8000.0;
constexpr double kPitch = 10000.0; // mm from one springing to the next
constexpr int kMeasuredPoints = static_cast<int>(CStructure::MAX_MEASURED_POINTS / kArches);
// Piers of equal height whose levels add up to nearly the limit.
constexpr double kPierHeight =
    CPier::LEVEL_STEP * static_cast<double>(CStructure::MAX_PIER_LEVELS / (kArches - 1));

// Intrados points of a segmental arch of span kSpan and rise 2000, as X/Z offsets.
inline CTrueShapeData MeasuredShape()
{
    const double rise = 2000.0;
    const double radius = (kSpan * kSpan / 4.0 + rise * rise) / (2.0 * rise);
    Polyline points;
    for (int k = 0; k < kMeasuredPoints; ++k) {
        const double x = kSpan * k / (kMeasuredPoints - 1);
        const double dx = x - kSpan / 2.0;
        points.emplace_back(x,
                            std::sqrt(std::max(0.0, radius * radius - dx * dx)) - (radius - rise));
    }
    return CTrueShapeData(points, TrueShapeMethod::XZDistances, 0, 0);
}

inline std::unique_ptr<CStructure> LargestBridge()
{
    auto s = std::make_unique<CStructure>();
    s->SetSegmentCount(kSegments);
    const CTrueShapeData shape = MeasuredShape();
    for (int i = 0; i < kArches; ++i)
        s->InsertArch(std::max(i - 1, 0), i == 0,
                      ArchInputs{.shape = ArchShape::TrueShape,
                                 .lhs = CDoublePoint(kPitch * i, 0),
                                 .span = kSpan,
                                 .rise = 2000,
                                 .crownThickness = 500,
                                 .springingThickness = 600,
                                 .strength = 5.0,
                                 .unitWeight = 20.0,
                                 .mortarLoss = 10},
                      &shape);
    for (int j = 0; j + 1 < kArches; ++j)
        s->InsertPier(std::max(j - 1, 0), j == 0, -kPierHeight, 2000, 20, 22.0, 6.0);
    for (int k = 0; k < 2 * kArches; ++k)
        s->SetBacking(k, BackingType::Tangential, 0, 1200, 21.0);
    s->SetFill(19.0, 35.0);
    Polyline road;
    const double length = kPitch * kArches;
    for (int k = 0; k < CRoad::MAX_POINTS; ++k)
        road.emplace_back(length * k / (CRoad::MAX_POINTS - 1) - 1000.0,
                          3500.0 + 100.0 * std::sin(k / 50.0));
    s->SetRoad(RoadMethod::MultiPointLinear, road, static_cast<int>(road.size()), 200, 23.0, 0, 0);
    s->SetAvailableWidth(7000);
    return s;
}

} // namespace largest_bridge
