// Small bridges shared by the structure tests.
#pragma once

#include <memory>

#include "model/Structure.h"

namespace structure_test {

// Circular, elliptic and pointed arches on two piers, flat-top and tangential backings, a
// fill and a spline road (either may be left out); not yet rebuilt.
inline std::unique_ptr<CStructure> ThreeArchBridge(bool withRoad = true, bool withFill = true)
{
    auto s = std::make_unique<CStructure>();
    BridgeDetails details;
    details.bridgeNumber = "B-17";
    details.bridgeName = "Old mill bridge";
    details.companyName = "County works";
    s->SetDetails(details);
    s->InsertArch(0, true, ArchShape::Circular, CDoublePoint(0, 0), 6000, 2000, 0, 400, 500, 5.0,
                  20.0, 0, nullptr, 0, SkewMode::CentresOnSquare);
    s->InsertArch(0, false, ArchShape::Elliptic, CDoublePoint(7000, 0), 8000, 2500, 0, 450, 550,
                  6.0, 21.0, 10, nullptr, 0, SkewMode::CentresOnSquare);
    s->InsertArch(1, false, ArchShape::Pointed, CDoublePoint(16000, 0), 6000, 3000, 2400, 450, 500,
                  7.0, 22.0, 0, nullptr, 0, SkewMode::CentresOnSquare);
    s->InsertPier(0, true, -3000, 1000, 10, 22.0, 6.0);
    s->InsertPier(0, false, -2500, 1000, 0, 22.0, 6.0);
    s->SetBacking(0, BackingType::FlatTop, 1500, 800, 21.0);
    s->SetBacking(1, BackingType::Tangential, 0, 1000, 21.0);
    s->SetBacking(2, BackingType::Tangential, 0, 1000, 21.0);
    s->SetBacking(3, BackingType::FlatTop, 0, 900, 21.0);
    s->SetBacking(4, BackingType::FlatTop, 2000, 1200, 21.0);
    s->SetBacking(5, BackingType::Tangential, 0, 1500, 21.0);
    if (withFill)
        s->SetFill(19.0, 35.0);
    if (!withRoad)
        return s;
    const Polyline road = {{-2000, 4000}, {2000, 4100},  {6000, 4300},  {10000, 4500},
                           {14000, 4600}, {18000, 4500}, {22000, 4300}, {26000, 4100}};
    s->SetRoad(RoadMethod::MultiPointSpline, road, static_cast<int>(road.size()), 250, 23.0, 0, 0);
    return s;
}

// One circular arch of span 4000 and rise 1000 on the default abutments.
inline std::unique_ptr<CStructure> OneArchBridge()
{
    auto s = std::make_unique<CStructure>();
    s->InsertArch(0, true, ArchShape::Circular, CDoublePoint(0, 0), 4000, 1000, 0, 300, 400, 5.0,
                  20.0, 0, nullptr, 0, SkewMode::CentresOnSquare);
    return s;
}

} // namespace structure_test
