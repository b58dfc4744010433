// The bridges and vehicles of the tests, in one place: bridges built from a short description
// (optionally mirrored about x = 0), the named bridges of the model, engine and document tests
// and of the examples, and vehicles of a few axles.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "assessment/Load.h"
#include "model/Arch.h"
#include "model/Pier.h"
#include "model/Structure.h"

namespace test_bridges {

// A circular arch springing from lhs, of masonry of 5 MPa and 20 kN/m³.
inline ArchInputs CircularArch(double span, double rise, double crown, double springing,
                               CDoublePoint lhs = CDoublePoint(0.0, 0.0))
{
    return ArchInputs{.shape = ArchShape::Circular,
                      .lhs = lhs,
                      .span = span,
                      .rise = rise,
                      .crownThickness = crown,
                      .springingThickness = springing,
                      .strength = 5.0,
                      .unitWeight = 20.0};
}

// ---- bridges from a description ----

struct ArchDescription {
    ArchShape shape = ArchShape::Circular;
    double span = 10000.0;
    double rise = 3000.0;
    double quarterRise = 0.0;
    double crown = 500.0;
    double springing = 600.0;
    double strength = 5.0;
    double unitWeight = 20.0;
    double mortarLoss = 0.0;
    BackingType leftType = BackingType::FlatTop;
    double leftWidth = 0.0;
    double leftHeight = 1000.0;
    BackingType rightType = BackingType::FlatTop;
    double rightWidth = 0.0;
    double rightHeight = 1000.0;
    double backingUnitWeight = 21.0;
    double level = 0.0; // of the left springing
};

struct PierDescription {
    double gap = 1500.0; // between the two springing intrados points
    double baseLevel = -4000.0;
    int batter = 0;
    double topThickness = 0.0; // 0: the gap
};

struct BridgeDescription {
    std::vector<ArchDescription> arches;
    std::vector<PierDescription> piers; // one fewer than arches
    Polyline road;                      // level points, left to right
    RoadMethod roadMethod = RoadMethod::MultiPointLinear;
    double surfacingDepth = 200.0;
    double surfacingUnitWeight = 23.0;
    double overlayDepth = 100.0;
    double overlayUnitWeight = 22.0;
    bool withFill = true;
    bool withRoad = true;
    double fillUnitWeight = 19.0;
    double fillAngle = 35.0;
    int availableWidth = 7300; // mm
    int segments = 0;          // 0: the structure's own count
};

// Arch k of the structure with its left edge at x = left; mirrored swaps its backing sides.
inline void InsertDescribedArch(CStructure& s, int k, double left, const ArchDescription& a,
                                bool mirrored)
{
    s.InsertArch(k == 0 ? 0 : k - 1, k == 0,
                 ArchInputs{.shape = a.shape,
                            .lhs = CDoublePoint(left, a.level),
                            .span = a.span,
                            .rise = a.rise,
                            .quarterRise = a.quarterRise,
                            .crownThickness = a.crown,
                            .springingThickness = a.springing,
                            .strength = a.strength,
                            .unitWeight = a.unitWeight,
                            .mortarLoss = a.mortarLoss});
    s.SetBacking(2 * k, mirrored ? a.rightType : a.leftType, mirrored ? a.rightWidth : a.leftWidth,
                 mirrored ? a.rightHeight : a.leftHeight, a.backingUnitWeight);
    s.SetBacking(2 * k + 1, mirrored ? a.leftType : a.rightType,
                 mirrored ? a.leftWidth : a.rightWidth, mirrored ? a.leftHeight : a.rightHeight,
                 a.backingUnitWeight);
}

// Arches 10 m, 8 m and 12 m with mixed backings on two piers, a fill and a road over 40 m.
inline BridgeDescription ThreeSpanDescription()
{
    BridgeDescription s;
    ArchDescription a;
    s.arches.push_back(a);
    a.span = 8000.0;
    a.rise = 2500.0;
    a.crown = 450.0;
    a.leftType = BackingType::Tangential;
    a.leftHeight = 900.0;
    a.rightHeight = 800.0;
    s.arches.push_back(a);
    a = ArchDescription();
    a.span = 12000.0;
    a.rise = 3500.0;
    a.crown = 550.0;
    a.springing = 650.0;
    a.rightType = BackingType::Tangential;
    a.rightHeight = 1200.0;
    s.arches.push_back(a);
    s.piers = {PierDescription{1500.0, -4000.0, 0}, PierDescription{1800.0, -3500.0, 12}};
    s.road = {{-6000, 4600}, {2000, 4700},  {10000, 4900},
              {18000, 5000}, {26000, 4900}, {34000, 4700}};
    return s;
}

// The described bridge, its arches from x = 0; mirrored: the same bridge reflected about x = 0
// (arch order, backing sides, piers and road reversed). Not yet rebuilt.
inline std::unique_ptr<CStructure> BuildBridge(const BridgeDescription& bridge,
                                               bool mirrored = false)
{
    const int n = static_cast<int>(bridge.arches.size());
    std::vector<double> lhs(bridge.arches.size());
    double x = 0.0;
    for (int i = 0; i < n; ++i) {
        lhs[i] = x;
        x += bridge.arches[i].span + (i + 1 < n ? bridge.piers[i].gap : 0.0);
    }
    auto s = std::make_unique<CStructure>();
    if (bridge.segments > 0)
        s->SetSegmentCount(bridge.segments);
    for (int k = 0; k < n; ++k) {
        const int i = mirrored ? n - 1 - k : k;
        const ArchDescription& a = bridge.arches[i];
        InsertDescribedArch(*s, k, mirrored ? -(lhs[i] + a.span) : lhs[i], a, mirrored);
    }
    for (int k = 0; k + 1 < n; ++k) {
        const PierDescription& p = bridge.piers[mirrored ? n - 2 - k : k];
        s->InsertPier(k == 0 ? 0 : k - 1, k == 0, p.baseLevel,
                      p.topThickness > 0.0 ? p.topThickness : p.gap, p.batter, 22.0, 6.0);
    }
    if (bridge.withFill)
        s->SetFill(bridge.fillUnitWeight, bridge.fillAngle);
    if (bridge.withRoad) {
        Polyline road;
        for (const CDoublePoint& p : bridge.road)
            road.emplace_back(mirrored ? -p.x : p.x, p.y);
        if (mirrored)
            road = Polyline(road.rbegin(), road.rend());
        s->SetRoad(bridge.roadMethod, road, static_cast<int>(road.size()), bridge.surfacingDepth,
                   bridge.surfacingUnitWeight, bridge.overlayDepth, bridge.overlayUnitWeight);
    }
    s->SetAvailableWidth(bridge.availableWidth);
    return s;
}

// ---- single spans of the thrust solver tests ----

// A segmental span of 6 m without backings, of 20 segments, under fill and surfacing on a
// level road.
struct SpanValues : ArchDescription {
    SpanValues()
    {
        span = 6000.0;
        rise = 2000.0;
        crown = 400.0;
        springing = 500.0;
        leftType = BackingType::None;
        leftHeight = 800.0;
        rightType = BackingType::None;
        rightHeight = 800.0;
    }

    double fillUnitWeight = 19.0;
    double roadLevel = 3000.0;
    double surfacingUnitWeight = 23.0;
    int segments = 20;
};

// A semicircular span of 6 m under 600 mm of fill and surfacing.
inline SpanValues SemicircleSpan()
{
    SpanValues v;
    v.rise = 3000.0;
    v.roadLevel = 4000.0;
    return v;
}

// One span from x = 0 on a level road, not yet rebuilt.
inline std::unique_ptr<CStructure> SingleSpan(const SpanValues& v)
{
    BridgeDescription bridge;
    bridge.arches = {v};
    bridge.road = {{-4000.0, v.roadLevel}, {v.span + 4000.0, v.roadLevel}};
    bridge.surfacingDepth = 250.0;
    bridge.surfacingUnitWeight = v.surfacingUnitWeight;
    bridge.overlayDepth = 0.0;
    bridge.overlayUnitWeight = 0.0;
    bridge.fillUnitWeight = v.fillUnitWeight;
    bridge.availableWidth = 0;
    bridge.segments = v.segments;
    return BuildBridge(bridge);
}

// Three circular spans of 6, 8 and 6 m whose rings meet above two piers, with backings, fill
// and a level road.
inline std::unique_ptr<CStructure> ThreeSpans(int segments)
{
    BridgeDescription bridge;
    ArchDescription a;
    a.span = 6000.0;
    a.rise = 2000.0;
    a.crown = 400.0;
    a.springing = 500.0;
    a.leftHeight = a.rightHeight = 900.0;
    ArchDescription middle = a;
    middle.span = 8000.0;
    middle.rise = 2500.0;
    middle.crown = 450.0;
    middle.springing = 550.0;
    middle.strength = 6.0;
    middle.unitWeight = 21.0;
    bridge.arches = {a, middle, a};
    bridge.piers = {PierDescription{600.0, -3000.0, 0, 1000.0},
                    PierDescription{600.0, -3000.0, 0, 1000.0}};
    bridge.road = {{-4000, 3600}, {25200, 3600}};
    bridge.surfacingDepth = 250.0;
    bridge.overlayDepth = 0.0;
    bridge.overlayUnitWeight = 0.0;
    bridge.availableWidth = 0;
    bridge.segments = segments;
    return BuildBridge(bridge);
}

// ---- named bridges of the model tests ----

// Circular, elliptic and pointed arches on two piers, flat-top and tangential backings, a
// fill and a spline road (either may be left out); not yet rebuilt.
inline std::unique_ptr<CStructure> ThreeArchBridge(bool withRoad = true, bool withFill = true)
{
    BridgeDescription bridge;
    ArchDescription a;
    a.span = 6000.0;
    a.rise = 2000.0;
    a.crown = 400.0;
    a.springing = 500.0;
    a.leftWidth = 1500.0;
    a.leftHeight = 800.0;
    a.rightType = BackingType::Tangential;
    bridge.arches.push_back(a);
    bridge.arches.push_back({.shape = ArchShape::Elliptic,
                             .span = 8000.0,
                             .rise = 2500.0,
                             .crown = 450.0,
                             .springing = 550.0,
                             .strength = 6.0,
                             .unitWeight = 21.0,
                             .mortarLoss = 10.0,
                             .leftType = BackingType::Tangential,
                             .rightHeight = 900.0});
    bridge.arches.push_back({.shape = ArchShape::Pointed,
                             .span = 6000.0,
                             .quarterRise = 2400.0,
                             .crown = 450.0,
                             .springing = 500.0,
                             .strength = 7.0,
                             .unitWeight = 22.0,
                             .leftWidth = 2000.0,
                             .leftHeight = 1200.0,
                             .rightType = BackingType::Tangential,
                             .rightHeight = 1500.0});
    bridge.piers = {PierDescription{1000.0, -3000.0, 10}, PierDescription{1000.0, -2500.0, 0}};
    bridge.road = {{-2000, 4000}, {2000, 4100},  {6000, 4300},  {10000, 4500},
                   {14000, 4600}, {18000, 4500}, {22000, 4300}, {26000, 4100}};
    bridge.roadMethod = RoadMethod::MultiPointSpline;
    bridge.surfacingDepth = 250.0;
    bridge.overlayDepth = 0.0;
    bridge.overlayUnitWeight = 0.0;
    bridge.withRoad = withRoad;
    bridge.withFill = withFill;
    bridge.availableWidth = 0;
    auto s = BuildBridge(bridge);
    BridgeDetails details;
    details.bridgeNumber = "B-17";
    details.bridgeName = "Old mill bridge";
    details.companyName = "County works";
    s->SetDetails(details);
    return s;
}

// One circular arch of span 4000 and rise 1000 on the default abutments.
inline std::unique_ptr<CStructure> OneArchBridge()
{
    auto s = std::make_unique<CStructure>();
    s->InsertArch(0, true, CircularArch(4000, 1000, 300, 400));
    return s;
}

// Circular arches of 4 m span side by side, springing at `springing`, on piers founded at
// `pierBase`.
inline CStructure ArchesOnPiers(int arches, int segments, double springing, double pierBase)
{
    CStructure s;
    s.SetSegmentCount(segments);
    for (int i = 0; i < arches; ++i)
        s.InsertArch(std::max(i - 1, 0), i == 0,
                     CircularArch(4000, 1000, 300, 400, CDoublePoint(5000.0 * i, springing)));
    for (int j = 0; j + 1 < arches; ++j)
        s.InsertPier(std::max(j - 1, 0), j == 0, pierBase, 1000, 0, 20, 5);
    return s;
}

// ---- the bridges the examples are built from ----

// The arch of SingleArchBridge: segmental, span 8000, rise 2000, 10 mm of mortar lost.
inline ArchInputs SingleArch()
{
    ArchInputs arch = CircularArch(8000, 2000, 450, 550);
    arch.mortarLoss = 10;
    return arch;
}

// One segmental arch with fill, backings and a horizontal road (unless left out).
inline std::unique_ptr<CStructure> SingleArchBridge(bool withRoad = true)
{
    auto s = std::make_unique<CStructure>();
    BridgeDetails d;
    d.bridgeName = "Mill Lane bridge";
    d.bridgeNumber = "ML-01";
    d.bridgeLocation = "Mill Lane over the brook";
    d.creatorName = "Assessment team";
    d.date = "2024-05-14";
    s->SetDetails(d);
    s->InsertArch(0, true, SingleArch());
    s->SetBacking(0, BackingType::FlatTop, 1500, 800, 21.0);
    s->SetBacking(1, BackingType::Tangential, 0, 800, 21.0);
    s->SetFill(19.0, 35.0);
    if (withRoad)
        s->SetRoad(RoadMethod::OnePoint, Polyline{{0, 3000}}, 1, 150, 23.0, 0, 0);
    s->SetAvailableWidth(6000);
    return s;
}

// The three-arch bridge of the model tests, checked and dated, with its available width.
inline std::unique_ptr<CStructure> ThreeSpanBridge()
{
    auto s = ThreeArchBridge();
    BridgeDetails d = s->GetDetails();
    d.checkerName = "Bridge office";
    d.date = "2024-06-02";
    s->SetDetails(d);
    s->SetAvailableWidth(7300);
    return s;
}

// A measured segmental arch (X/Z distances) in the custom distribution mode.
inline std::unique_ptr<CStructure> MeasuredArchBridge()
{
    auto s = std::make_unique<CStructure>();
    BridgeDetails d;
    d.bridgeName = "Station road arch";
    d.bridgeNumber = "SR-3";
    d.reviserName = "Structures group";
    d.date = "2024-07-21";
    s->SetDetails(d);
    Polyline points;
    const double span = 10000.0;
    const double rise = 2500.0;
    const double radius = (span * span / 4.0 + rise * rise) / (2.0 * rise);
    for (int k = 0; k <= 10; ++k) {
        const double x = span * k / 10.0;
        const double dx = x - span / 2.0;
        points.emplace_back(x, std::sqrt(radius * radius - dx * dx) - (radius - rise));
    }
    const CTrueShapeData measured(points, TrueShapeMethod::XZDistances, 0, 0);
    s->InsertArch(0, true,
                  ArchInputs{.shape = ArchShape::TrueShape,
                             .span = span,
                             .rise = rise,
                             .crownThickness = 500,
                             .springingThickness = 600,
                             .strength = 6.0,
                             .unitWeight = 21.0},
                  &measured);
    s->SetBacking(0, BackingType::FlatTop, 0, 900, 21.0);
    s->SetBacking(1, BackingType::FlatTop, 0, 900, 21.0);
    s->SetFill(18.5, 32.0);
    const Polyline road = {{-1000, 3600}, {11000, 3400}};
    s->SetRoad(RoadMethod::TwoPoint, road, 2, 200, 23.0, 0, 0);
    s->SetAvailableWidth(5500);
    s->SetDistributionMode(DistributionMode::Custom);
    s->SetDistributionParameters(CDistributionParameters(1.2, 1600.0, 1.1, 350.0));
    return s;
}

// The largest difference between a pier's top thickness and the gap between the intrados
// springings beside it, the arches built: 0 when every pier fills its gap.
inline double LargestPierGapMismatch(CStructure structure)
{
    structure.RebuildGeometry();
    double largest = 0.0;
    for (int i = 0; i < structure.GetPierCount(); ++i) {
        const double gap =
            structure.GetArch(i + 1)->GetSpringing(0).x - structure.GetArch(i)->GetSpringing(1).x;
        largest = std::max(largest, std::abs(gap - structure.GetPier(i).GetThickness()));
    }
    return largest;
}

// ---- vehicles ----

// Axles (offset mm, load t) of a vehicle travelling in direction d.
inline std::unique_ptr<CLoad> Vehicle(const std::vector<std::pair<int, double>>& axles, int d = 1)
{
    auto load = std::make_unique<CLoad>("vehicle", static_cast<int>(axles.size()), 0.0);
    for (int i = 0; i < static_cast<int>(axles.size()); ++i)
        load->SetAxle(i, axles[static_cast<std::size_t>(i)].first,
                      axles[static_cast<std::size_t>(i)].second);
    load->SetDirection(d);
    return load;
}

// Five axles over 9.3 m, 44 t.
inline std::unique_ptr<CLoad> FiveAxleVehicle(int d = 1)
{
    return Vehicle({{0, 7.0}, {3000, 11.5}, {4300, 11.5}, {8000, 7.0}, {9300, 7.0}}, d);
}

} // namespace test_bridges
