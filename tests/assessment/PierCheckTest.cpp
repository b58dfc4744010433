// Pier check: forces down the pier, compressed zone and utilisation, axle shares on the pier
// top and the dead load of the material above it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assessment/Factors.h"
#include "assessment/PierCheck.h"
#include "model/Pier.h"
#include "support/TestBridges.h"

using namespace test_bridges;

namespace {

// A pier 3000 mm high (6 levels of 0.5 m) whose top runs from (0, 0) to (1000, 0); the
// springing extrados points lie at (300, 400) and (700, 400).
CPier MakePier(int batter = 0)
{
    // The values 20 and 5 reappear below: 20 in the level weight −20 × 1.15 × area, and 5 in z =
    // |V| / (2 × 5 / factor).
    CPier pier(-3000.0, 1000.0, batter, 20.0, 5.0);
    pier.BuildGeometry(CDoublePoint(0, 0), CDoublePoint(300, 400), CDoublePoint(1000, 0),
                       CDoublePoint(700, 400));
    return pier;
}

// Each case holds two arch thrusts, each as H, V and M at a point, plus planted check values and
// the expected top values. The first cases show H = hb − ha and V = vb − va: 100 − 120 = −20 and
// −150 − 150 = −300.
struct ThrustCase {
    const char* name;
    double ha, va, ma;
    CDoublePoint pa;
    double hb, vb, mb;
    CDoublePoint pb;
    PierCheckValues check;
    double v0, h0, m0; // expected at the top
};

// Top values worked out by hand about the top centre (500, 0).
const ThrustCase kThrustCases[] = {
    {"balanced thrusts", 100, 150, 0, {0, 0}, 100, -150, 0, {1000, 0}, {}, -300, 0, 0},
    {"unbalanced thrusts", 120, 150, 0, {0, 0}, 100, -150, 0, {1000, 0}, {}, -300, -20, 0},
    // (200·−100 − (−500)·−150)/1000 + 10 − 4 + (300·100 − 500·−150)/1000 = −95 + 6 + 105
    {"thrusts above the top", 100, 150, 10, {0, 200}, 100, -150, -4, {1000, 300}, {}, -300, 0, 16},
    {"dead and live values",
     100,
     150,
     0,
     {0, 0},
     100,
     -150,
     0,
     {1000, 0},
     {3.0, -50.0, 5.0, -20.0, -2.0},
     -370,
     5,
     1},
};

TEST(PierThrust, TopValuesAndLevelsBelow)
{
    // Every case runs with batter 0 and 10, and the same relations must hold for both.
    for (const int batter : {0, 10}) {
        for (const ThrustCase& c : kThrustCases) {
            CPier pier = MakePier(batter);
            pier.GetCheckValues() = c.check;
            CFactors factors;
            factors.SetDeadLoad(1.15);
            PierCheck(pier).ComputeThrust({c.ha, c.va, c.ma, c.pa}, {c.hb, c.vb, c.mb, c.pb},
                                          factors);
            const PierLevelValues& v = pier.GetLevelValues();
            ASSERT_EQ(pier.GetSegmentCount(), 6);
            // At the top the weight entry equals the top V, so level 0 holds the arch and planted
            // loads rather than pier self-weight.
            EXPECT_NEAR(v.weight[0], c.v0, 1e-9) << c.name;
            EXPECT_NEAR(v.v[0], c.v0, 1e-9) << c.name;
            EXPECT_NEAR(v.h[0], c.h0, 1e-9) << c.name;
            EXPECT_NEAR(v.m[0], c.m0, 1e-9) << c.name;
            for (int i = 1; i <= 6; ++i) {
                // Each 0.5 m level adds its own self-weight, −20 × 1.15 × area, to V. H stays at
                // the top value, and M grows by H times 0.5 m per level.
                const double weight = -20.0 * 1.15 * v.area[i];
                EXPECT_NEAR(v.weight[i], weight, 1e-9) << c.name << " level " << i;
                EXPECT_NEAR(v.v[i], v.v[i - 1] + weight, 1e-9) << c.name << " level " << i;
                EXPECT_NEAR(v.h[i], c.h0, 1e-9) << c.name << " level " << i;
                EXPECT_NEAR(v.m[i], c.m0 + i * 0.5 * c.h0, 1e-9) << c.name << " level " << i;
            }
        }
    }
}

// Utilisation |d| / w with d = w/2 + |e| + z/1000, z = |V| / (2 × strength / factor) in mm.
TEST(PierThrust, CompressedZoneAndUtilisation)
{
    // Each case sets the left thrust's moment, the material factor and the expected maximum
    // utilisation.
    struct Case {
        const char* name;
        double ma;
        double materialFactor;
        double utilisation;
    };
    // Balanced thrusts: V = −300 at the top, −360 at the base, no H.
    const Case cases[] = {
        {"through the axis", 0.0, 1.0, 0.5 + 0.036},
        {"through the axis, weaker masonry", 0.0, 2.0, 0.5 + 0.072},
        // e = −0.47 m and z = 30 mm at the top: the zone's left edge on the left face.
        {"edge on the face", -141.0, 1.0, 1.0},
    };
    // At the base V = −360, so z = 360 / (2 × 5) = 36 mm and d = 0.5 + 0 + 0.036 m. A factor of 2
    // halves the strength and doubles z to 72 mm. The base has the largest |V| and so sets the
    // maximum.
    for (const Case& c : cases) {
        CPier pier = MakePier();
        CFactors factors;
        factors.SetMaterialStrength(c.materialFactor);
        PierCheck(pier).ComputeThrust({100, 150, c.ma, {0, 0}}, {100, -150, 0, {1000, 0}}, factors);
        EXPECT_NEAR(PierCheck(pier).GetMaxUtilisation(), c.utilisation, 1e-12) << c.name;
        const PierLevelValues& v = pier.GetLevelValues();
        const std::vector<CDoublePoint>& zone = pier.GetZoneOutline();
        // The outline has 14 points: the left edges of levels 0 to 6 in order, then the right
        // edges from level 6 back to 0. Index 13 − i therefore pairs with level i.
        ASSERT_EQ(zone.size(), 14u);
        for (int i = 0; i <= 6; ++i) {
            // The eccentricity is e = −M/V in m, measured from the pier centre at x = 500 mm.
            const double e = -v.m[i] / v.v[i];
            const double z = std::abs(v.v[i]) / (2.0 * 5.0 / c.materialFactor);
            EXPECT_NEAR(v.eccentricity[i], e, 1e-12) << c.name;
            EXPECT_NEAR(std::abs(v.edgeDistance[i]), 0.5 + std::abs(e) + z / 1000, 1e-12);
            // edgeDistance carries the sign of e, so a negative value marks the left face.
            EXPECT_EQ(v.edgeDistance[i] < 0, e < 0) << c.name << " level " << i;
            EXPECT_NEAR(zone[i].x, 500 + e * 1000 - z, 1e-9) << c.name << " level " << i;
            EXPECT_NEAR(zone[13 - i].x, 500 + e * 1000 + z, 1e-9) << c.name << " level " << i;
            EXPECT_EQ(zone[i].y, v.level[i]);
            EXPECT_EQ(zone[13 - i].y, v.level[i]);
        }
    }
}

TEST(PierThrust, EdgeOnTheFaceLiesOnTheLeftTopCorner)
{
    // With default factors, the edge-on-face moment puts the zone's top left edge exactly on the
    // pier's left top corner, and the signed edge distance is −1.
    CPier pier = MakePier();
    PierCheck(pier).ComputeThrust({100, 150, -141.0, {0, 0}}, {100, -150, 0, {1000, 0}},
                                  CFactors());
    EXPECT_NEAR(pier.GetZoneOutline()[0].x, pier.GetLeftTopCorner().x, 1e-9);
    EXPECT_NEAR(pier.GetLevelValues().edgeDistance[0], -1.0, 1e-12);
}

TEST(PierThrust, NoLevelsMeanNoUtilisation)
{
    // A default-constructed pier has no levels, and its maximum utilisation must be 0.
    CPier pier;
    PierCheck(pier).ComputeThrust({100, 150, 0, {0, 0}}, {100, -150, 0, {1000, 0}}, CFactors());
    EXPECT_EQ(PierCheck(pier).GetMaxUtilisation(), 0.0);
}

// Line load p = P·1000/w = 50 kN/m on the pier top between q1 and q2; moments about (500, 0).
TEST(PierAxleLoad, ShareOnThePierTop)
{
    struct Case {
        const char* name;
        CDoublePoint q1, q2;
        double x, spread, k;
        double h, v, m;
    };
    // Off the centre, 50 kN at x = 450 lies 0.05 m left of the centre and gives M = −2.5. Far
    // beyond the top nothing is added. At 300, half of the 200 mm spread lies on the top and gives
    // −25; its moment is left unchecked.
    const Case cases[] = {
        {"centred on a level top", {300, 400}, {700, 400}, 500, 200, 0.4, 0, -50, 0},
        {"off the centre", {300, 400}, {700, 400}, 450, 200, 0.4, 0, -50, -2.5},
        // slope 0.5: H = 50 × 0.5 × K, acting at (500, 400)
        {"sloping top", {300, 300}, {700, 500}, 500, 200, 0.4, 10, -50, 4},
        {"spread beyond the top", {300, 400}, {700, 400}, 2000, 200, 0.4, 0, 0, 0},
        {"half the spread on the top", {300, 400}, {700, 400}, 300, 200, 0.4, 0, -25, NAN},
    };
    for (const Case& c : cases) {
        CPier pier = MakePier();
        // The arguments are the axle x, load 100, width 2000 (so p = 100 × 1000 / 2000 = 50),
        // spread, the two top points and k. On the sloping top, k scales the horizontal share: 50
        // × 0.5 × 0.4 = 10.
        PierCheck(pier).AddAxleLoad(c.x, 100.0, 2000.0, c.spread, c.q1, c.q2, c.k);
        const PierCheckValues& values = pier.GetCheckValues();
        EXPECT_NEAR(values.liveH, c.h, 1e-9) << c.name;
        EXPECT_NEAR(values.liveV, c.v, 1e-9) << c.name;
        if (!std::isnan(c.m)) {
            EXPECT_NEAR(values.liveM, c.m, 1e-9) << c.name;
        }
    }
}

TEST(PierAxleLoad, AxlesAddUpAndClearingStartsAgain)
{
    CPier pier = MakePier();
    pier.GetCheckValues().deadV = -40.0;
    // Live values accumulate over axles: the sloping and off-centre axles sum to V = −100, H = 10
    // and M = 1.5. ClearLiveLoads then zeroes only the live part, and the planted deadV survives.
    PierCheck(pier).AddAxleLoad(500, 100.0, 2000.0, 200, {300, 300}, {700, 500}, 0.4);
    PierCheck(pier).AddAxleLoad(450, 100.0, 2000.0, 200, {300, 400}, {700, 400}, 0.4);
    EXPECT_NEAR(pier.GetCheckValues().liveV, -100.0, 1e-9);
    EXPECT_NEAR(pier.GetCheckValues().liveH, 10.0, 1e-9);
    EXPECT_NEAR(pier.GetCheckValues().liveM, 4.0 - 2.5, 1e-9);
    PierCheck(pier).ClearLiveLoads();
    EXPECT_EQ(pier.GetCheckValues().liveH, 0.0);
    EXPECT_EQ(pier.GetCheckValues().liveV, 0.0);
    EXPECT_EQ(pier.GetCheckValues().liveM, 0.0);
    EXPECT_EQ(pier.GetCheckValues().deadV, -40.0);
}

// ---- dead loads on real arches ----

// Signed weight (kN per metre width, counter-clockwise positive) of a polygon in mm and its
// moment about the vertical through x0 (mm).
void PolygonWeight(const Polyline& p, double unitWeight, double x0, double& w, double& m)
{
    // These are shoelace sums. area is half the sum of the cross products, and cx accumulates area
    // times centroid x, so cx / area is the centroid's x.
    double area = 0.0, cx = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const CDoublePoint& a = p[i];
        // The modulo closes the polygon from the last point back to the first.
        const CDoublePoint& b = p[(i + 1) % p.size()];
        const double cross = a.x * b.y - b.x * a.y;
        area += cross / 2.0;
        cx += (a.x + b.x) * cross / 6.0;
    }
    // The area in mm² becomes m² per metre width, and m is w times the lever arm from the centroid
    // to x0 in m. For a clockwise 1 m² shape with unit weight 20 and its centroid 100 mm right of
    // x0: area is −1e6, w = −20 and m = −0.1 × −20 = 2.
    w = area / 1e6 * unitWeight;
    m = (x0 - cx / area) / 1000.0 * w;
}

// Two arches of the three-span bridge on one pier, rebuilt.
std::unique_ptr<CStructure> TwoArchBridge(double gap, bool symmetric = false)
{
    // Keeps the first two arches and the first pier of the three-span description. The symmetric
    // option copies arch 0 onto arch 1 and lays a level road at y = 4800 from −5000 to 26500.
    BridgeDescription bridge = ThreeSpanDescription();
    bridge.arches.resize(2);
    bridge.piers.resize(1);
    bridge.piers[0].gap = gap;
    if (symmetric) {
        bridge.arches[1] = bridge.arches[0];
        bridge.road = {{-5000, 4800}, {26500, 4800}};
    }
    auto s = BuildBridge(bridge);
    s->RebuildGeometry();
    return s;
}

void ApplyPierDeadLoads(CStructure& s, const CFactors& factors)
{
    // Loads the pier from the arches on both sides, the road and the fill.
    PierCheck(s.GetPier(0))
        .ApplyDeadLoads(*s.GetArch(0), *s.GetArch(1), *s.GetRoad(), *s.GetFill(), factors);
}

CFactors Factors(double dead, double superimposed, double surfacing)
{
    CFactors f;
    f.SetDeadLoad(dead);
    f.SetSuperimposedDeadLoad(superimposed);
    f.SetSurfacing(surfacing);
    return f;
}

TEST(PierDeadLoads, SpringingsAtOneXCarryOnlyThePierMasonry)
{
    // A 300 mm gap brings both springings to one x, as asserted. The expected load is then the
    // masonry polygon alone at 22 × 1.15. Raising the superimposed and surfacing factors from 1
    // and 1 to 3 and 5 must not change it.
    auto s = TwoArchBridge(300.0);
    const CArch& a = *s->GetArch(0);
    const CArch& b = *s->GetArch(1);
    ASSERT_EQ(a.GetExtrados().back().x, b.GetExtrados().front().x);
    const CPier& pier = s->GetPier(0);
    // The masonry outline runs from the top centre round the left corner, up the left arch's end
    // joint, across to the right arch and down to the right corner. Its traversal direction gives
    // the negative weight that EXPECT_LT checks.
    const Polyline masonry = {pier.GetTopCentre(),     pier.GetLeftTopCorner(),
                              a.GetIntrados().back(),  a.GetExtrados().back(),
                              b.GetExtrados().front(), b.GetLHS(),
                              pier.GetRightTopCorner()};
    double w = 0, m = 0;
    PolygonWeight(masonry, 22.0 * 1.15, pier.GetTopCentre().x, w, m);
    for (const CFactors& f : {Factors(1.15, 1.0, 1.0), Factors(1.15, 3.0, 5.0)}) {
        ApplyPierDeadLoads(*s, f);
        EXPECT_LT(pier.GetCheckValues().deadV, 0.0);
        EXPECT_NEAR(pier.GetCheckValues().deadV, w, 1e-9);
        EXPECT_NEAR(pier.GetCheckValues().deadM, m, 1e-9);
    }
}

// Each factor scales its own materials only: masonry and backing, fill, road layers.
TEST(PierDeadLoads, EveryMaterialWeighsDownAndTakesItsOwnFactor)
{
    auto s = TwoArchBridge(1500.0);
    const CPier& pier = s->GetPier(0);
    double v[3], m[3];
    // Unit factors isolate each material: dead load alone, superimposed alone, then surfacing
    // alone.
    const CFactors unit[3] = {Factors(1, 0, 0), Factors(0, 1, 0), Factors(0, 0, 1)};
    for (int k = 0; k < 3; ++k) {
        ApplyPierDeadLoads(*s, unit[k]);
        v[k] = pier.GetCheckValues().deadV;
        m[k] = pier.GetCheckValues().deadM;
        EXPECT_LT(v[k], 0.0) << "material " << k;
    }
    ApplyPierDeadLoads(*s, Factors(1.15, 1.2, 1.75));
    // The pier load must be linear in the three factors: the combined run equals the weighted sum
    // of the isolated runs.
    EXPECT_NEAR(pier.GetCheckValues().deadV, 1.15 * v[0] + 1.2 * v[1] + 1.75 * v[2], 1e-9);
    EXPECT_NEAR(pier.GetCheckValues().deadM, 1.15 * m[0] + 1.2 * m[1] + 1.75 * m[2], 1e-9);
}

TEST(PierDeadLoads, SymmetricSpansPutNoMomentOnThePier)
{
    // Copying arch 0 onto arch 1 and levelling the road mirrors the loads about the top centre.
    // The moment must then vanish relative to V.
    auto s = TwoArchBridge(1500.0, true);
    ApplyPierDeadLoads(*s, Factors(1.15, 1.2, 1.75));
    const PierCheckValues& values = s->GetPier(0).GetCheckValues();
    EXPECT_LT(values.deadV, -10.0);
    EXPECT_NEAR(values.deadM, 0.0, 1e-9 * std::abs(values.deadV));
}

// A thicker springing on the right moves the backings' back corners off the top centre; the
// fill's moment is still taken about the top centre, as every moment at the pier top.
TEST(PierDeadLoads, FillMomentIsAboutTheTopCentre)
{
    BridgeDescription bridge = ThreeSpanDescription();
    bridge.arches.resize(2);
    bridge.piers.resize(1);
    bridge.arches[1].springing = 700.0;
    bridge.arches[1].leftType = BackingType::FlatTop;
    bridge.arches[1].leftHeight = 1000.0;
    auto s = BuildBridge(bridge);
    s->RebuildGeometry();
    const CArch& a = *s->GetArch(0);
    const CArch& b = *s->GetArch(1);
    const CPier& pier = s->GetPier(0);
    const CDoublePoint kl = a.GetBacking(1)->GetBackCorner();
    const CDoublePoint kr = b.GetBacking(0)->GetBackCorner();
    // The left back corner must sit more than 40 mm off the top centre. Otherwise a moment taken
    // about the corner could not be told apart from one about the centre.
    ASSERT_GT(pier.GetTopCentre().x - kl.x, 40.0);
    const double c = a.GetExtrados().back().x;
    const double d = b.GetExtrados().front().x;
    // The fill outline joins both backing back corners, the points at height 1000 over the two
    // springing x values, and the road's lowest line between them. Dead and surfacing factors are
    // 0, so the pier carries the fill alone.
    Polyline fill = {kl, CDoublePoint(c, 1000.0)};
    for (const CDoublePoint& p : s->GetRoad()->GetLowestLineBetween(c, d))
        fill.push_back(p);
    fill.push_back(CDoublePoint(d, 1000.0));
    fill.push_back(kr);
    double w = 0, m = 0;
    PolygonWeight(fill, 19.0 * 1.2, pier.GetTopCentre().x, w, m);
    ApplyPierDeadLoads(*s, Factors(0.0, 1.2, 0.0));
    EXPECT_LT(w, -10.0);
    EXPECT_NEAR(pier.GetCheckValues().deadV, w, 1e-9);
    EXPECT_NEAR(pier.GetCheckValues().deadM, m, 1e-9);
}

TEST(PierDeadLoads, NeighbourWithoutGeometryLeavesNoDeadLoad)
{
    auto s = TwoArchBridge(1500.0);
    // This first call sets non-zero dead values, so the later zeros show a reset rather than an
    // untouched field.
    ApplyPierDeadLoads(*s, CFactors());
    // A rise of 0 leaves arch 1 without geometry after rebuilding, as the assertion confirms.
    s->GetArch(1)->SetRise(0.0);
    s->RebuildGeometry();
    ASSERT_FALSE(s->GetArch(1)->HasGeometry());
    ApplyPierDeadLoads(*s, CFactors());
    EXPECT_EQ(s->GetPier(0).GetCheckValues().deadV, 0.0);
    EXPECT_EQ(s->GetPier(0).GetCheckValues().deadM, 0.0);
}

} // namespace
