// Bridges and vehicles for the assessment tests: a bridge built from a short description,
// optionally mirrored about x = 0, and vehicles of a few axles.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "assessment/Load.h"
#include "model/Structure.h"

namespace assessment_test {

struct ArchSpec {
    ArchShape shape = ArchShape::Circular;
    double span = 10000.0;
    double rise = 3000.0;
    double quarterRise = 0.0;
    double crown = 500.0;
    double springing = 600.0;
    BackingType leftType = BackingType::FlatTop;
    double leftWidth = 0.0;
    double leftHeight = 1000.0;
    BackingType rightType = BackingType::FlatTop;
    double rightWidth = 0.0;
    double rightHeight = 1000.0;
    double mortarLoss = 0.0;
};

struct PierSpec {
    double gap = 1500.0; // between the two springing intrados points, also the top thickness
    double baseLevel = -4000.0;
    int batter = 0;
};

struct BridgeSpec {
    std::vector<ArchSpec> arches;
    std::vector<PierSpec> piers; // one fewer than arches
    Polyline road;               // level points, left to right
    bool withFill = true;
    bool withRoad = true;
};

// Arches 10 m, 8 m and 12 m with mixed backings on two piers, a fill and a road over 40 m.
inline BridgeSpec ThreeSpanSpec()
{
    BridgeSpec s;
    ArchSpec a;
    s.arches.push_back(a);
    a.span = 8000.0;
    a.rise = 2500.0;
    a.crown = 450.0;
    a.leftType = BackingType::Tangential;
    a.leftHeight = 900.0;
    a.rightHeight = 800.0;
    s.arches.push_back(a);
    a = ArchSpec();
    a.span = 12000.0;
    a.rise = 3500.0;
    a.crown = 550.0;
    a.springing = 650.0;
    a.rightType = BackingType::Tangential;
    a.rightHeight = 1200.0;
    s.arches.push_back(a);
    s.piers = {PierSpec{1500.0, -4000.0, 0}, PierSpec{1800.0, -3500.0, 12}};
    s.road = {{-6000, 4600}, {2000, 4700},  {10000, 4900},
              {18000, 5000}, {26000, 4900}, {34000, 4700}};
    return s;
}

// The bridge described by `spec`, its arches from x = 0; mirrored: the same bridge reflected about
// x = 0 (arch order, backing sides, piers and road reversed). Not yet rebuilt.
inline std::unique_ptr<CStructure> BuildBridge(const BridgeSpec& spec, bool mirrored = false)
{
    const int n = static_cast<int>(spec.arches.size());
    std::vector<double> lhs(spec.arches.size());
    double x = 0.0;
    for (int i = 0; i < n; ++i) {
        lhs[i] = x;
        x += spec.arches[i].span + (i + 1 < n ? spec.piers[i].gap : 0.0);
    }
    auto s = std::make_unique<CStructure>();
    for (int k = 0; k < n; ++k) {
        const int i = mirrored ? n - 1 - k : k;
        const ArchSpec& a = spec.arches[i];
        const double left = mirrored ? -(lhs[i] + a.span) : lhs[i];
        s->InsertArch(k == 0 ? 0 : k - 1, k == 0, a.shape, CDoublePoint(left, 0.0), a.span, a.rise,
                      a.quarterRise, a.crown, a.springing, 5.0, 20.0, a.mortarLoss, nullptr, 0,
                      SkewMode::CentresOnSquare);
        const bool swap = mirrored;
        s->SetBacking(2 * k, swap ? a.rightType : a.leftType, swap ? a.rightWidth : a.leftWidth,
                      swap ? a.rightHeight : a.leftHeight, 21.0);
        s->SetBacking(2 * k + 1, swap ? a.leftType : a.rightType, swap ? a.leftWidth : a.rightWidth,
                      swap ? a.leftHeight : a.rightHeight, 21.0);
    }
    for (int k = 0; k + 1 < n; ++k) {
        const PierSpec& p = spec.piers[mirrored ? n - 2 - k : k];
        s->InsertPier(k == 0 ? 0 : k - 1, k == 0, p.baseLevel, p.gap, p.batter, 22.0, 6.0);
    }
    if (spec.withFill)
        s->SetFill(19.0, 35.0);
    if (spec.withRoad) {
        Polyline road;
        for (const CDoublePoint& p : spec.road)
            road.emplace_back(mirrored ? -p.x : p.x, p.y);
        if (mirrored)
            road = Polyline(road.rbegin(), road.rend());
        s->SetRoad(RoadMethod::MultiPointLinear, road, static_cast<int>(road.size()), 200, 23.0,
                   100, 22.0);
    }
    s->SetAvailableWidth(7300);
    return s;
}

// A vehicle of the given axles (offset mm, load t) travelling in direction d.
inline std::unique_ptr<CLoad> MakeVehicle(const std::vector<std::pair<int, double>>& axles,
                                          int d = 1)
{
    auto load = std::make_unique<CLoad>("test vehicle", static_cast<int>(axles.size()), 0.0);
    for (int i = 0; i < static_cast<int>(axles.size()); ++i)
        load->SetAxle(i, axles[i].first, axles[i].second);
    load->SetDirection(d);
    return load;
}

// Five axles over 9.3 m, 44 t.
inline std::unique_ptr<CLoad> FiveAxleVehicle(int d = 1)
{
    return MakeVehicle({{0, 7.0}, {3000, 11.5}, {4300, 11.5}, {8000, 7.0}, {9300, 7.0}}, d);
}

} // namespace assessment_test
