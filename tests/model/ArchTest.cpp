// Arch member: generation by shape, effective intrados, segment areas, queries, copy and
// equality, and the arch record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <type_traits>
#include <utility>

#include "model/Arch.h"
#include "model/FileLimits.h"
#include "support/ByteBuilder.h"
#include "support/PlantedResults.h"
#include "support/ScriptedMessageService.h"

namespace {

// Twenty segments give 21 joints, so ring polylines hold kSegments + 1 points, and joint kSegments
// / 2 = 10 is the crown. Every arch helper below builds with this count.
constexpr int kSegments = 20;

// Whatever a holder of a writable arch gets from a results accessor is read-only.
template <typename Get>
constexpr bool kReadOnly =
    std::is_const_v<std::remove_reference_t<std::invoke_result_t<Get, CArch&>>>;
// decltype(auto) keeps the reference the accessor returns, so the check sees the referred type
// itself. Each of these six accessors, called through a non-const CArch&, must yield a const type
// or the build fails.
static_assert(kReadOnly<decltype([](CArch& a) -> decltype(auto) { return a.GetLoads(); })>);
static_assert(kReadOnly<decltype([](CArch& a) -> decltype(auto) { return a.GetWorking(); })>);
static_assert(kReadOnly<decltype([](CArch& a) -> decltype(auto) { return a.GetFinal(); })>);
static_assert(kReadOnly<decltype([](CArch& a) -> decltype(auto) { return a.GetHinge(0); })>);
static_assert(kReadOnly<decltype([](CArch& a) -> decltype(auto) { return a.GetEnvelope(); })>);
static_assert(kReadOnly<decltype([](CArch& a) -> decltype(auto) { return a.GetStressBlocks(); })>);
// Only the engine's writer makes the key that opens them.
static_assert(!std::is_default_constructible_v<ResultsKey>);

// Measured points on a semicircle of radius 5000 (X/Z distances, first point at the origin).
CTrueShapeData MeasuredSemicircle()
{
    // Thirteen points at 15° steps of theta from pi down to 0: k = 0 gives (0, 0), k = 6 gives
    // (5000, 5000) and k = 12 gives (10000, 0). The measured span is therefore 10000 and the rise
    // 5000, which the true-shape tests expect.
    Polyline points;
    for (int k = 0; k <= 12; ++k) {
        const double theta = std::numbers::pi * (1.0 - k / 12.0);
        points.emplace_back(5000.0 + 5000.0 * std::cos(theta), 5000.0 * std::sin(theta));
    }
    return CTrueShapeData(points, TrueShapeMethod::XZDistances, 0, 0);
}

// A circular ring of 10 m span and 5 m rise, 500 mm thick, of masonry 5 MPa and 20 kN/m³.
ArchInputs Inputs()
{
    // Span 10000 and rise 5000 make the ring a semicircle about (5000, 0). Its extrados, 500 mm
    // further out, tops at 5500; the area and query tests rely on these numbers.
    return ArchInputs{.shape = ArchShape::Circular,
                      .lhs = CDoublePoint(0.0, 0.0),
                      .span = 10000.0,
                      .rise = 5000.0,
                      .crownThickness = 500.0,
                      .springingThickness = 500.0,
                      .strength = 5.0,
                      .unitWeight = 20.0};
}

std::unique_ptr<CArch> MakeArch(const ArchInputs& v)
{
    std::unique_ptr<CTrueShapeData> measured;
    // Only a TrueShape arch is handed measured points; for every other shape the pointer stays
    // empty.
    if (v.shape == ArchShape::TrueShape)
        measured = std::make_unique<CTrueShapeData>(MeasuredSemicircle());
    return std::make_unique<CArch>(kSegments, v, std::move(measured));
}

std::unique_ptr<CArch> MakeGenerated(const ArchInputs& v)
{
    std::unique_ptr<CArch> arch = MakeArch(v);
    // A failed generation is recorded by EXPECT_TRUE, but the arch is still returned and later
    // assertions run on it. Segment areas are computed after generation, from the ring just
    // generated.
    EXPECT_TRUE(arch->GenerateGeometry());
    arch->ComputeSegmentAreas();
    return arch;
}

ArchInputs FlatValues()
{
    // The flat ring is offset from the origin, with span 4000 and thickness 400. A rise of 0 is
    // accepted for Flat, while the same rise makes a circular arch fail.
    ArchInputs v = Inputs();
    v.shape = ArchShape::Flat;
    v.lhs = CDoublePoint(1000.0, 200.0);
    v.span = 4000.0;
    v.rise = 0.0;
    v.crownThickness = 400.0;
    v.springingThickness = 400.0;
    return v;
}

// Values that every generator accepts for its shape.
ArchInputs ValuesFor(ArchShape shape)
{
    // Curved shapes get a springing of 700, thicker than the 500 crown, and Flat keeps springing
    // equal to crown. Elliptic, three-centred and pointed rings get their own rise; the last two
    // also get a quarter rise, which their generators keep as given.
    ArchInputs v = shape == ArchShape::Flat ? FlatValues() : Inputs();
    v.shape = shape;
    v.springingThickness = shape == ArchShape::Flat ? v.crownThickness : 700.0;
    if (shape == ArchShape::Elliptic)
        v.rise = 4000.0;
    if (shape == ArchShape::ThreeCentred) {
        v.rise = 3000.0;
        v.quarterRise = 2700.0;
    }
    if (shape == ArchShape::Pointed) {
        v.rise = 8660.0;
        v.quarterRise = 6614.0;
    }
    return v;
}

double Distance(const CDoublePoint& a, const CDoublePoint& b)
{
    // Euclidean distance in mm, used to check that effective intrados points lie on their joints.
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

// ---- generation ----

TEST(ArchGeometryTest, SemicircleHasItsCrownAtMidSpanAndQuarterRiseOnTheChord)
{
    ArchInputs v = Inputs();
    v.lhs = CDoublePoint(1000.0, 200.0);
    const auto arch = MakeGenerated(v);
    ASSERT_TRUE(arch->HasGeometry());
    // With lhs at (1000, 200), the crown at joint 10 sits at 1000 + 5000 = 6000 across and 200 +
    // 5000 = 5200 up.
    const CDoublePoint crown = arch->GetIntrados()[kSegments / 2];
    EXPECT_NEAR(crown.x, 6000.0, 1e-6);
    EXPECT_NEAR(crown.y, 5200.0, 1e-6);
    // Interpolated between the joints around the quarter span: just under the circle.
    const double onCircle = 5000.0 * std::sin(std::numbers::pi / 3.0);
    // The quarter rise is a height above the springing, not an absolute level: it is compared with
    // 5000·sin 60° ≈ 4330 although the springing is at 200. Quarter span falls between joints 6
    // and 7, at 54° and 63° round the circle. The chord between them sags below the arc by under
    // 20 mm.
    EXPECT_LT(arch->GetQuarterRise(), onCircle);
    EXPECT_GT(arch->GetQuarterRise(), onCircle - 20.0);
    // The intrados span equals the input span exactly.
    EXPECT_NEAR(arch->GetIntradosSpan(), 10000.0, 1e-9);
}

TEST(ArchGeometryTest, GenerationSetsCornersOutlineAndBackingHinges)
{
    const auto arch = MakeGenerated(Inputs());
    const Polyline& E = arch->GetExtrados();
    EXPECT_EQ(arch->GetExtrados(), arch->GetGeneratedExtrados());
    // With no neighbouring arch, the corner joints are -1 and kSegments, and the corners are the
    // extrados end points.
    EXPECT_EQ(arch->GetCornerJoint(0), -1);
    EXPECT_EQ(arch->GetCornerJoint(1), kSegments);
    EXPECT_EQ(arch->GetCorner(0), E.front());
    EXPECT_EQ(arch->GetCorner(1), E.back());
    const Polyline& outline = arch->GetExtradosOutline();
    // The outline is the extrados with its first and last points doubled: 21 + 2 = 23 points for
    // 20 segments.
    ASSERT_EQ(outline.size(), static_cast<std::size_t>(kSegments + 3));
    EXPECT_EQ(outline.front(), E.front());
    EXPECT_EQ(outline[1], E.front());
    EXPECT_EQ(outline[kSegments + 1], E.back());
    EXPECT_EQ(outline[kSegments + 2], E.back());
    // Hinges 3 and 4 start on the extrados ends: hinge 3 at the right end, and hinge 4 at the left
    // end on joint 0.
    EXPECT_EQ(arch->GetHinge(3).GetPoint(), E.back());
    EXPECT_EQ(arch->GetHinge(3).GetNumber(), 3);
    EXPECT_EQ(arch->GetHinge(4).GetPoint(), E.front());
    EXPECT_EQ(arch->GetHinge(4).GetJoint(), 0);
    // Every hinge gets radius 125 for this ring of 500 mm thickness.
    for (int i = 0; i < CArch::HINGE_COUNT; ++i)
        EXPECT_EQ(arch->GetHinge(i).GetRadius(), 125.0);
}

TEST(ArchGeometryTest, ComputedDimensionsFollowTheShape)
{
    // quarterRiseKept marks the shapes whose input quarter rise survives generation. For the
    // others the test feeds 1.0 and expects it to be replaced.
    struct Case {
        ArchShape shape;
        bool quarterRiseKept;
    };
    const Case cases[] = {
        {ArchShape::Circular, false}, {ArchShape::Elliptic, false}, {ArchShape::ThreeCentred, true},
        {ArchShape::Pointed, true},   {ArchShape::Flat, false},     {ArchShape::TrueShape, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CArch::GetShapeName(c.shape));
        ArchInputs v = ValuesFor(c.shape);
        const double quarterRiseIn = c.quarterRiseKept ? v.quarterRise : 1.0;
        v.quarterRise = quarterRiseIn;
        const auto arch = MakeGenerated(v);
        ASSERT_TRUE(arch->HasGeometry());
        // Flat gives 0; the other computed shapes give more than 3000 mm, far from the 1.0 fed in.
        if (c.quarterRiseKept)
            EXPECT_EQ(arch->GetQuarterRise(), quarterRiseIn);
        else if (c.shape == ArchShape::Flat)
            EXPECT_EQ(arch->GetQuarterRise(), 0.0);
        else
            EXPECT_GT(arch->GetQuarterRise(), 3000.0);
    }
    // For TrueShape, span and rise inputs of 1.0 are replaced by those of the measured semicircle,
    // 10000 and about 5000.
    ArchInputs v = ValuesFor(ArchShape::TrueShape);
    v.span = 1.0;
    v.rise = 1.0;
    const auto measured = MakeGenerated(v);
    EXPECT_NEAR(measured->GetSpan(), 10000.0, 1e-6);
    EXPECT_NEAR(measured->GetRise(), 5000.0, 1.0);
}

TEST(ArchGeometryTest, FailedGenerationLeavesNoGeometry)
{
    ArchInputs zeroRise = Inputs();
    zeroRise.rise = 0.0;
    ArchInputs noMeasuredShape = Inputs();
    noMeasuredShape.shape = ArchShape::TrueShape;
    // Zero rise on a circular ring, and TrueShape built with the two-argument constructor and so
    // without measured points, must both fail.
    for (const ArchInputs& v : {zeroRise, noMeasuredShape}) {
        auto arch = std::make_unique<CArch>(kSegments, v);
        EXPECT_FALSE(arch->GenerateGeometry());
        EXPECT_FALSE(arch->HasGeometry());
        // Even after a failure the arrays keep their sizes: kSegments areas, all zero, and
        // kSegments + 1 intrados points. The bounding rectangle is empty and corner clipping
        // reports false.
        arch->ComputeSegmentAreas();
        ASSERT_EQ(arch->GetSegmentAreas().size(), static_cast<std::size_t>(kSegments));
        for (double area : arch->GetSegmentAreas())
            EXPECT_EQ(area, 0.0);
        EXPECT_TRUE(arch->GetBoundingRect().IsEmpty());
        EXPECT_FALSE(arch->ClipJointsAtCorners());
        EXPECT_EQ(arch->GetIntrados().size(), static_cast<std::size_t>(kSegments + 1));
    }
}

TEST(ArchGeometryTest, GoodValuesAfterAFailureGenerateAgain)
{
    ArchInputs v = Inputs();
    v.rise = 0.0;
    auto arch = MakeArch(v);
    EXPECT_FALSE(arch->GenerateGeometry());
    // A failure is not remembered: once SetRise gives a valid rise, generation succeeds on the
    // same object.
    arch->SetRise(5000.0);
    EXPECT_TRUE(arch->GenerateGeometry());
    EXPECT_TRUE(arch->HasGeometry());
}

TEST(ArchGeometryTest, UnknownShapeKeepsThePreviousRing)
{
    auto arch = MakeGenerated(Inputs());
    const Polyline before = arch->GetIntrados();
    // An Unset shape counts as success: GenerateGeometry returns true and leaves the earlier ring
    // unchanged.
    arch->SetShape(ArchShape::Unset);
    EXPECT_TRUE(arch->GenerateGeometry());
    EXPECT_TRUE(arch->HasGeometry());
    EXPECT_EQ(arch->GetIntrados(), before);
    EXPECT_EQ(arch->GetShapeName(), "Select shape");

    ArchInputs unset = Inputs();
    // Code 7 lies outside the named codes. On a fresh arch, generation still returns true but
    // produces no geometry.
    unset.shape = static_cast<ArchShape>(7);
    auto fresh = MakeArch(unset);
    EXPECT_TRUE(fresh->GenerateGeometry());
    EXPECT_FALSE(fresh->HasGeometry());
}

TEST(ArchGeometryTest, ShapeNames)
{
    // Codes 0 to 5 map to names in enum order; -1 and 6, outside that range, fall back to "Select
    // shape".
    const std::pair<int, const char*> names[] = {
        {0, "Circular"}, {1, "Elliptic"},   {2, "Three-centred"}, {3, "Pointed"},
        {4, "Flat"},     {5, "True shape"}, {-1, "Select shape"}, {6, "Select shape"}};
    for (const auto& [code, name] : names)
        EXPECT_EQ(CArch::GetShapeName(static_cast<ArchShape>(code)), name) << code;
}

TEST(ArchGeometryTest, SetSegmentCountReallocatesOnlyOnAChange)
{
    auto arch = MakeGenerated(Inputs());
    // PlantResults writes results that the read-only accessors cannot. The planted values reveal
    // whether a resize wipes them.
    PlantResults(*arch).final.result = ThrustResult::OK;
    PlantResults(*arch).loads.deadV[3] = -7.0;
    // Setting the count already held changes nothing, so planted results survive.
    arch->SetSegmentCount(kSegments);
    EXPECT_EQ(arch->GetFinal().result, ThrustResult::OK);
    EXPECT_EQ(arch->GetLoads().deadV[3], -7.0);

    // A new count regenerates the ring and resizes every array. Per joint there are 11 entries
    // (intrados, dead loads, joint moments), per segment 10 (areas, ring weights, force vectors),
    // 10 + 3 = 13 outline points and 44 stress blocks. Earlier values reset to zero.
    arch->SetSegmentCount(10);
    EXPECT_TRUE(arch->HasGeometry());
    EXPECT_EQ(arch->GetIntrados().size(), 11u);
    EXPECT_EQ(arch->GetExtradosOutline().size(), 13u);
    EXPECT_EQ(arch->GetSegmentAreas().size(), 10u);
    EXPECT_EQ(arch->GetLoads().deadV.size(), 11u);
    EXPECT_EQ(arch->GetLoads().ringWeight.size(), 10u);
    EXPECT_EQ(arch->GetLoads().forceVectorEnds.size(), 10u);
    EXPECT_EQ(arch->GetFinal().line.GetSegmentCount(), 10);
    EXPECT_EQ(arch->GetWorking().jointM.size(), 11u);
    EXPECT_EQ(arch->GetStressBlocks().size(), 44u);
    EXPECT_EQ(arch->GetLoads().deadV[3], 0.0);
}

TEST(ArchGeometryTest, GenerationClearsLiveLoadsOnly)
{
    auto arch = MakeGenerated(Inputs());
    PlantResults(*arch).loads.liveH[2] = 1.0;
    PlantResults(*arch).loads.liveV[2] = 2.0;
    PlantResults(*arch).loads.liveM[2] = 3.0;
    PlantResults(*arch).loads.deadH[2] = 4.0;
    // Regeneration zeroes the live horizontal, vertical and moment loads at every joint, but
    // leaves dead loads as they were.
    arch->GenerateGeometry();
    EXPECT_EQ(arch->GetLoads().liveH[2], 0.0);
    EXPECT_EQ(arch->GetLoads().liveV[2], 0.0);
    EXPECT_EQ(arch->GetLoads().liveM[2], 0.0);
    EXPECT_EQ(arch->GetLoads().deadH[2], 4.0);
}

// ---- effective intrados ----

TEST(ArchGeometryTest, EffectiveIntradosFollowsTheMortarLoss)
{
    const auto plain = MakeGenerated(Inputs());
    // With no mortar loss, the effective intrados is the intrados itself.
    EXPECT_EQ(plain->GetEffectiveIntrados(), plain->GetIntrados());

    ArchInputs flat = FlatValues();
    flat.mortarLoss = 25.0;
    // On the flat ring, a loss of 25 raises each effective intrados point by exactly 25 mm.
    const auto raised = MakeGenerated(flat);
    for (int i = 0; i <= kSegments; ++i) {
        const CDoublePoint I = raised->GetIntrados()[i];
        const CDoublePoint F = raised->GetEffectiveIntrados()[i];
        EXPECT_DOUBLE_EQ(F.y, I.y + 25.0) << i;
        const CDoublePoint E = raised->GetExtrados()[i];
        // A zero cross product means the effective point lies on the line from intrados to
        // extrados, that is, on the joint.
        EXPECT_NEAR((F.x - I.x) * (E.y - I.y), (E.x - I.x) * (F.y - I.y), 1e-6) << i;
    }

    ArchInputs circular = Inputs();
    circular.mortarLoss = 25.0;
    const auto moved = MakeGenerated(circular);
    for (int i = 0; i <= kSegments; ++i) {
        const CDoublePoint I = moved->GetIntrados()[i];
        const CDoublePoint F = moved->GetEffectiveIntrados()[i];
        const CDoublePoint E = moved->GetExtrados()[i];
        // On the circular ring the point moves 25 mm along the joint. The two distances summing to
        // the full joint length keep it between intrados and extrados.
        EXPECT_NEAR(Distance(I, F), 25.0, 1e-9) << i;
        EXPECT_NEAR(Distance(I, F) + Distance(F, E), Distance(I, E), 1e-9) << i;
    }
    // Joint length is in metres: 500 mm less 25 mm gives 0.475.
    EXPECT_NEAR(moved->GetJointLength(0), 0.475, 1e-12);
}

// ---- segment areas ----

TEST(ArchAreasTest, EverySegmentOfEveryShapeHasAPositiveArea)
{
    const ArchShape shapes[] = {ArchShape::Circular, ArchShape::Elliptic, ArchShape::ThreeCentred,
                                ArchShape::Pointed,  ArchShape::Flat,     ArchShape::TrueShape};
    for (ArchShape shape : shapes) {
        SCOPED_TRACE(CArch::GetShapeName(shape));
        const auto arch = MakeGenerated(ValuesFor(shape));
        ASSERT_TRUE(arch->HasGeometry());
        // Every area must be positive, including those of the thicker-springing variants from
        // ValuesFor.
        for (double area : arch->GetSegmentAreas())
            EXPECT_GT(area, 0.0);
    }
}

TEST(ArchAreasTest, SymmetricArchesHaveMirrorEqualSegments)
{
    // Only shapes generated from inputs alone are checked for mirror symmetry.
    const ArchShape shapes[] = {ArchShape::Circular, ArchShape::Elliptic, ArchShape::ThreeCentred,
                                ArchShape::Pointed, ArchShape::Flat};
    for (ArchShape shape : shapes) {
        SCOPED_TRACE(CArch::GetShapeName(shape));
        ArchInputs v = ValuesFor(shape);
        // A mortar loss is added so the check also covers the effective intrados.
        v.mortarLoss = 10.0;
        const auto arch = MakeGenerated(v);
        // axis is the vertical through the crown, lhs.x + span / 2; for the flat ring that is 1000
        // + 2000 = 3000.
        const double axis = v.lhs.x + v.span / 2.0;
        for (int j = 0; j < kSegments; ++j) {
            // Segment m mirrors segment j: 0 pairs with 19, and 9 with 10.
            const int m = kSegments - 1 - j;
            EXPECT_NEAR(arch->GetSegmentAreas()[j], arch->GetSegmentAreas()[m], 1e-9) << j;
            // Absolute centroids (mm) mirror about the crown's vertical.
            const CDoublePoint cj = arch->GetSegmentCentroids()[j];
            const CDoublePoint cm = arch->GetSegmentCentroids()[m];
            // Centroids are held in metres, relative to the effective intrados point at the
            // segment's first joint. Each is therefore scaled by 1000 and added to that point
            // before mirroring.
            const CDoublePoint Ij = arch->GetEffectiveIntrados()[j];
            const CDoublePoint Im = arch->GetEffectiveIntrados()[m];
            EXPECT_NEAR(Ij.x + cj.x * 1000.0, 2.0 * axis - (Im.x + cm.x * 1000.0), 1e-6) << j;
            EXPECT_NEAR(Ij.y + cj.y * 1000.0, Im.y + cm.y * 1000.0, 1e-6) << j;
        }
    }
}

TEST(ArchAreasTest, SemicircleSegmentsAreTheRingQuadrilaterals)
{
    const auto arch = MakeGenerated(Inputs());
    // Each segment spans pi/20 between radii 5000 and 5500 mm.
    const double quad =
        0.5 * std::sin(std::numbers::pi / kSegments) * (5500.0 * 5500.0 - 5000.0 * 5000.0) / 1e6;
    // The ring quadrilateral area is ½·sin(π/20)·(5500² − 5000²) ≈ ½ × 0.1564 × 5.25e6 ≈ 410,600
    // mm², or about 0.4106 m² after dividing by 1e6.
    for (int j = 0; j < kSegments; ++j) {
        EXPECT_NEAR(arch->GetSegmentAreas()[j], quad, 1e-9) << j;
        const CDoublePoint I = arch->GetIntrados()[j];
        const CDoublePoint c = arch->GetSegmentCentroids()[j];
        // The centroid radius is measured from the circle centre (5000, 0) and must fall inside
        // the ring.
        const double radius = std::hypot(I.x + c.x * 1000.0 - 5000.0, I.y + c.y * 1000.0);
        EXPECT_GT(radius, 5000.0) << j;
        EXPECT_LT(radius, 5500.0) << j;
    }
}

// ---- queries ----

TEST(ArchQueryTest, ExtradosLevelAtJointsBetweenThemAndBeyondTheEnds)
{
    const auto arch = MakeGenerated(Inputs());
    const Polyline& E = arch->GetExtrados();
    // Beyond either end, the level is held at that end's extrados height.
    EXPECT_EQ(arch->GetExtradosLevelAt(E.front().x - 100.0), E.front().y);
    EXPECT_EQ(arch->GetExtradosLevelAt(E.back().x + 100.0), E.back().y);
    EXPECT_NEAR(arch->GetExtradosLevelAt(E[3].x), E[3].y, 1e-9);
    // Halfway between joints 3 and 4, the level is the mean of their heights, which shows linear
    // interpolation.
    const double mid = (E[3].x + E[4].x) / 2.0;
    EXPECT_NEAR(arch->GetExtradosLevelAt(mid), (E[3].y + E[4].y) / 2.0, 1e-9);
    // The top is the rise, 5000, plus the ring, 500.
    EXPECT_NEAR(arch->GetExtradosTop(), 5500.0, 1e-9);
}

TEST(ArchQueryTest, BoundingRectIsTruncatedTowardsZero)
{
    struct Case {
        CDoublePoint lhs;
        CRect expected;
    };
    // The flat extrados overhangs each springing by 80 mm, so from (1000, 200) it spans 920 to
    // 5080 across and 200 to 600 up. From (-3000.5, -100.5) the exact edges are -3080.5, 1079.5,
    // -100.5 and 299.5. These are truncated toward zero to -3080, 1079, -100 and 299, not floored.
    const Case cases[] = {
        {{1000.0, 200.0}, CRect{920, 200, 5080, 600}},
        {{-3000.5, -100.5}, CRect{-3080, -100, 1079, 299}},
    };
    for (const Case& c : cases) {
        ArchInputs v = FlatValues();
        v.lhs = c.lhs;
        EXPECT_EQ(MakeGenerated(v)->GetBoundingRect(), c.expected) << c.lhs.x;
    }
}

TEST(ArchQueryTest, PointOnJointAndIndexErrors)
{
    ArchInputs v = Inputs();
    // A loss of 50 separates the effective intrados from the intrados, so the joint interpolation
    // is seen to start from the effective point.
    v.mortarLoss = 50.0;
    const auto arch = MakeGenerated(v);
    const CDoublePoint F = arch->GetEffectiveIntrados()[5];
    const CDoublePoint E = arch->GetExtrados()[5];
    // PointOnJoint(j, t) runs linearly from the effective intrados point at t = 0 to the extrados
    // point; t = 0.5 gives the midpoint.
    const CDoublePoint mid = arch->PointOnJoint(5, 0.5);
    EXPECT_NEAR(mid.x, (F.x + E.x) / 2.0, 1e-9);
    EXPECT_NEAR(mid.y, (F.y + E.y) / 2.0, 1e-9);
    EXPECT_EQ(arch->PointOnJoint(5, 0.0), F);
    // Valid joints are 0 to kSegments: kSegments + 1 and -1 throw, as does hinge index 5.
    EXPECT_THROW(arch->PointOnJoint(kSegments + 1, 0.5), std::invalid_argument);
    EXPECT_THROW(arch->PointOnJoint(-1, 0.5), std::invalid_argument);
    EXPECT_THROW(arch->GetHinge(5), std::invalid_argument);
    // The generated joint length is 500 − 50 = 450 mm, reported as 0.45 m.
    EXPECT_NEAR(arch->GetGeneratedJointLength(5), 0.45, 1e-12);
}

TEST(ArchQueryTest, QuarterRiseOfAPolyline)
{
    // The quarter rise is the height above the first point at a quarter of the span between the
    // first and last x. A span of 4000 puts it at x = 1000, at height 400.
    const Polyline line = {{0, 0}, {1000, 400}, {2000, 800}, {3000, 1000}, {4000, 1000}};
    EXPECT_DOUBLE_EQ(ComputeQuarterRise(5, line), 400.0);
    // A span of 900 − 100 = 800 puts the quarter at x = 300, where y is 150, which is 100 above
    // the first point's 50.
    const Polyline steps = {{100, 50}, {300, 150}, {500, 250}, {900, 250}};
    EXPECT_DOUBLE_EQ(ComputeQuarterRise(4, steps), 100.0);
    // Fewer than two points give 0.
    EXPECT_EQ(ComputeQuarterRise(0, line), 0.0);
    EXPECT_EQ(ComputeQuarterRise(1, line), 0.0);
}

TEST(ArchQueryTest, TrueShapeSpanAndRise)
{
    // The measured points and the first three intrados points both give span 2000 and rise 900.
    // The fourth intrados point, at height 5000, still leaves the rise at 900.
    const CTrueShapeData measured({{100, 0}, {600, 900}, {2100, 300}}, TrueShapeMethod::XZDistances,
                                  0, 0);
    const Polyline intrados = {{0, 10}, {1000, 910}, {2000, 310}, {2500, 5000}};
    double span = 0.0;
    double rise = 0.0;
    GetTrueShapeSpanAndRise(measured, 3, intrados, span, rise);
    EXPECT_EQ(span, 2000.0);
    EXPECT_EQ(rise, 900.0);
}

TEST(ArchQueryTest, PassiveSwitchOffClearsActiveFlags)
{
    CArch arch;
    arch.SetPassivePressure(1);
    arch.SetPassiveActive(0, 1);
    arch.SetPassiveActive(1, 1);
    // Switching passive pressure on again keeps the active flags already set.
    arch.SetPassivePressure(1);
    EXPECT_EQ(arch.GetPassiveActive(1), 1);
    // Switching it off clears the active flag of each side.
    arch.SetPassivePressure(0);
    EXPECT_EQ(arch.GetPassiveActive(0), 0);
    EXPECT_EQ(arch.GetPassiveActive(1), 0);
}

// ---- copy and equality ----

namespace {

// Sets the non-geometric settings that a copy or comparison might keep or drop: skew, both
// backings, current and saved thrust adjustment, passive pressure with one side active, its limit,
// and an index.
std::unique_ptr<CArch> MakeEquippedArch(ArchShape shape)
{
    auto arch = MakeGenerated(ValuesFor(shape));
    arch->SetSkew(15, SkewMode::CentresOnSkew);
    arch->SetBackings(std::make_unique<CBacking>(BackingType::FlatTop, 1000.0, 800.0, 19.0),
                      std::make_unique<CBacking>(BackingType::Tangential, 0.0, 900.0, 18.0));
    arch->SetThrustAdjustment(1, 0.1, 0.2, 0.7);
    arch->SetSavedThrustAdjustment(ThrustAdjustment{1, 0.5, 0.5, 0.5});
    arch->SetPassivePressure(1);
    arch->SetPassiveActive(0, 1);
    arch->SetPassivePressureLimit(0.45);
    arch->SetIndex(3);
    return arch;
}

std::unique_ptr<CArch> CopyWithSkew(const CArch& arch)
{
    // The copy constructor resets the skew, so it is reapplied before the copy can compare equal
    // with its source.
    auto copy = std::make_unique<CArch>(arch);
    copy->SetSkew(arch.GetSkewAngle(), arch.GetSkewMode());
    return copy;
}

} // namespace

TEST(ArchCopyTest, CopyKeepsInputsAdjustmentAndPassiveSettingsAndStartsTheRestAfresh)
{
    const auto arch = MakeEquippedArch(ArchShape::TrueShape);
    const CArch copy(*arch);
    // Copying resets skew to 0 and CentresOnSquare, and clears the saved thrust adjustment, the
    // passive active flags and the index, leaving no geometry. It keeps the inputs, the current
    // thrust adjustment, and the passive pressure and limit.
    EXPECT_EQ(copy.GetSkewAngle(), 0);
    EXPECT_EQ(copy.GetSkewMode(), SkewMode::CentresOnSquare);
    EXPECT_EQ(copy.GetPassivePressureLimit(), 0.45);
    EXPECT_EQ(copy.GetPassivePressure(), 1);
    EXPECT_EQ(copy.GetPassiveActive(0), 0);
    EXPECT_EQ(copy.GetThrustAdjustment(), (ThrustAdjustment{1, 0.1, 0.2, 0.7}));
    EXPECT_EQ(copy.GetSavedThrustAdjustment(), ThrustAdjustment{});
    EXPECT_EQ(copy.GetIndex(), 0);
    EXPECT_EQ(copy.GetSegmentCount(), kSegments);
    EXPECT_FALSE(copy.HasGeometry());
    // The unbuilt copy still holds kSegments + 1 intrados points.
    EXPECT_EQ(copy.GetIntrados().size(), static_cast<std::size_t>(kSegments + 1));
    // Backings and measured shape are objects separate from the source's, but hold equal values.
    ASSERT_NE(copy.GetBacking(0), arch->GetBacking(0));
    EXPECT_EQ(copy.GetBacking(1)->GetHeight(), 900.0);
    ASSERT_NE(copy.GetTrueShapeData(), nullptr);
    EXPECT_NE(copy.GetTrueShapeData(), arch->GetTrueShapeData());
    EXPECT_FALSE(*copy.GetTrueShapeData() != *arch->GetTrueShapeData());
}

TEST(ArchCopyTest, EqualityComparesTheListedInputsOnly)
{
    struct Case {
        const char* what;
        ArchShape shape;
        // change alters the copy; differs says whether equality must notice it.
        std::function<void(CArch&)> change;
        bool differs;
    };
    // A quarter rise counts only for pointed and three-centred arches, and span is ignored for
    // TrueShape. A measured shape or backing missing on one side does not make the arches unequal.
    // Segment count, passive settings, thrust adjustment, results, index and regenerated geometry
    // are ignored too.
    const Case cases[] = {
        {"shape", ArchShape::Circular, [](CArch& a) { a.SetShape(ArchShape::Elliptic); }, true},
        {"LHS x", ArchShape::Circular,
         [](CArch& a) {
             a.SetLHS({1.0, 0.0});
         },
         true},
        {"LHS y", ArchShape::Circular,
         [](CArch& a) {
             a.SetLHS({0.0, 1.0});
         },
         true},
        {"crown", ArchShape::Circular, [](CArch& a) { a.SetCrownThickness(501.0); }, true},
        {"springing", ArchShape::Circular, [](CArch& a) { a.SetSpringingThickness(1.0); }, true},
        {"strength", ArchShape::Circular, [](CArch& a) { a.SetStrength(5.5); }, true},
        {"unit weight", ArchShape::Circular, [](CArch& a) { a.SetUnitWeight(21.0); }, true},
        {"mortar loss", ArchShape::Circular, [](CArch& a) { a.SetMortarLoss(1.0); }, true},
        {"skew angle", ArchShape::Circular,
         [](CArch& a) { a.SetSkew(16, SkewMode::CentresOnSkew); }, true},
        {"skew mode", ArchShape::Circular,
         [](CArch& a) { a.SetSkew(15, SkewMode::CentresOnSquare); }, true},
        {"span", ArchShape::Circular, [](CArch& a) { a.SetSpan(10001.0); }, true},
        {"rise", ArchShape::Circular, [](CArch& a) { a.SetRise(4999.0); }, true},
        {"left backing", ArchShape::Circular, [](CArch& a) { a.GetBacking(0)->SetHeight(801.0); },
         true},
        {"right backing", ArchShape::Circular,
         [](CArch& a) { a.GetBacking(1)->SetType(BackingType::None); }, true},
        {"quarter rise, pointed", ArchShape::Pointed, [](CArch& a) { a.SetQuarterRise(6600.0); },
         true},
        {"quarter rise, three-centred", ArchShape::ThreeCentred,
         [](CArch& a) { a.SetQuarterRise(4100.0); }, true},
        {"measured shape", ArchShape::TrueShape,
         [](CArch& a) {
             // A two-point measured shape that differs from the semicircle.
             const CTrueShapeData other({{0, 0}, {1, 1}}, TrueShapeMethod::XZDistances, 0, 0);
             a.SetTrueShapeData(&other);
         },
         true},
        {"quarter rise, circular", ArchShape::Circular, [](CArch& a) { a.SetQuarterRise(1.0); },
         false},
        {"span, measured shape", ArchShape::TrueShape, [](CArch& a) { a.SetSpan(1.0); }, false},
        {"missing measured shape", ArchShape::TrueShape,
         [](CArch& a) { a.SetTrueShapeData(nullptr); }, false},
        {"missing backing", ArchShape::Circular, [](CArch& a) { a.SetBacking(0, nullptr); }, false},
        {"segment count", ArchShape::Circular, [](CArch& a) { a.SetSegmentCount(10); }, false},
        {"passive settings", ArchShape::Circular,
         [](CArch& a) {
             a.SetPassivePressure(0);
             a.SetPassivePressureLimit(0.5);
         },
         false},
        {"thrust adjustment", ArchShape::Circular,
         [](CArch& a) { a.SetThrustAdjustment(0, 0.0, 0.0, 1.0); }, false},
        {"results", ArchShape::Circular,
         [](CArch& a) {
             PlantResults(a).final.result = ThrustResult::OK;
             PlantResults(a).loads.deadV[1] = -3.0;
         },
         false},
        {"index", ArchShape::Circular, [](CArch& a) { a.SetIndex(9); }, false},
        {"computed geometry", ArchShape::Circular, [](CArch& a) { a.GenerateGeometry(); }, false},
    };
    for (const Case& c : cases) {
        const auto arch = MakeEquippedArch(c.shape);
        // Each case starts from a fresh equipped arch and a copy made equal by reapplying skew.
        auto copy = CopyWithSkew(*arch);
        ASSERT_TRUE(*copy == *arch) << c.what;
        c.change(*copy);
        // Both operand orders are checked, so inequality must hold the same way both ways round.
        EXPECT_EQ(*copy != *arch, c.differs) << c.what;
        EXPECT_EQ(*arch != *copy, c.differs) << c.what;
    }
}

// ---- the arch record ----

namespace {

// The fields of the record after its class record, up to and without the measured shape.
Bytes RecordHead(const CArch& a)
{
    Bytes b;
    // For a circular arch the head takes 120 bytes: 11 class, 4 shape, 4 zero, 16 lhs, 4 index, 9
    // name, 56 for the seven doubles, 8 for the two integers and 8 mortar loss.
    b.Class("CArch").Int(static_cast<int32_t>(a.GetShape())).Int(0).Pt(a.GetLHS());
    b.Int(a.GetIndex()).Str(a.GetShapeName());
    for (double v : {a.GetSpan(), a.GetRise(), a.GetQuarterRise(), a.GetCrownThickness(),
                     a.GetSpringingThickness(), a.GetStrength(), a.GetUnitWeight()})
        b.Dbl(v);
    b.Int(3).Int(a.GetSegmentCount()).Dbl(a.GetMortarLoss());
    return b;
}

std::vector<uint8_t> Store(const CArch& arch)
{
    CArchive out;
    // Writes the arch as an object, class record included, and returns the archive's bytes.
    out.WriteObject(&arch);
    return out.Buffer();
}

std::unique_ptr<CArch> Load(const std::vector<uint8_t>& bytes)
{
    CArchive in(bytes);
    std::unique_ptr<CArch> arch;
    in >> arch;
    // Reading must consume the whole buffer; leftover bytes would mean the reader and writer are
    // out of step.
    EXPECT_EQ(in.BytesLeft(), 0u);
    return arch;
}

// Offsets in the stored record of a circular arch (class record of 11 bytes first).
constexpr std::size_t kShapeAt = 11;
// 48 = 11 class + 4 shape + 4 zero + 16 lhs + 4 index + 9 for the name "Circular"; rise follows 8
// bytes later.
constexpr std::size_t kSpanAt = 48;
// 108 = 48 + 56 for the seven doubles + 4 for the integer 3.
constexpr std::size_t kSegmentsAt = 108;

} // namespace

TEST(ArchRecordTest, BytesFollowTheFieldOrderWithoutBackingsOrSkew)
{
    auto arch = MakeEquippedArch(ArchShape::Circular);
    arch->SetIndex(2);
    // The record of an equipped arch holds no backings, skew, passive or thrust settings: after
    // the head come only a zero word and a zero point.
    Bytes expected = RecordHead(*arch);
    expected.Word(0).Pt(CDoublePoint(0.0, 0.0));
    EXPECT_EQ(Store(*arch), expected.b);
    // 120 head bytes + 2 for the word + 16 for the point = 138.
    EXPECT_EQ(expected.b.size(), 138u);
    // This is the low byte of the circular shape code, 0.
    EXPECT_EQ(expected.b[kShapeAt], 0);
}

TEST(ArchRecordTest, MeasuredShapeIsANestedObject)
{
    const auto arch = MakeEquippedArch(ArchShape::TrueShape);
    const CTrueShapeData& measured = *arch->GetTrueShapeData();
    Bytes expected = RecordHead(*arch);
    // A TrueShape record nests the measured shape as its own object with a class record, followed
    // by an integer 0, the point count, the points, the reference point and a zero point.
    expected.Class("CTrueShapeData").Int(0).Int(measured.GetPointCount());
    for (const CDoublePoint& p : measured.GetPoints())
        expected.Pt(p);
    expected.Pt(measured.GetReferencePoint()).Pt(CDoublePoint(0.0, 0.0));
    EXPECT_EQ(Store(*arch), expected.b);
}

TEST(ArchRecordTest, RoundTripGivesAnEqualArch)
{
    // The message service fails the test if reading shows any message.
    ScriptedMessageService messages;
    for (ArchShape shape : {ArchShape::Circular, ArchShape::Pointed, ArchShape::TrueShape}) {
        SCOPED_TRACE(CArch::GetShapeName(shape));
        const auto arch = MakeEquippedArch(shape);
        auto read = Load(Store(*arch));
        ASSERT_NE(read, nullptr);
        // Skew is not in the record, so it is reapplied before comparing.
        read->SetSkew(arch->GetSkewAngle(), arch->GetSkewMode());
        EXPECT_TRUE(*read == *arch);
        EXPECT_EQ(read->GetSpan(), arch->GetSpan());
        EXPECT_EQ(read->GetQuarterRise(), arch->GetQuarterRise());
        EXPECT_EQ(read->GetSegmentCount(), kSegments);
        // Index, backings and geometry are not stored. They come back as 0, null and ungenerated,
        // with arrays still sized for kSegments.
        EXPECT_EQ(read->GetIndex(), 0);
        EXPECT_EQ(read->GetBacking(0), nullptr);
        EXPECT_EQ(read->GetIntrados().size(), static_cast<std::size_t>(kSegments + 1));
        EXPECT_FALSE(read->HasGeometry());
        EXPECT_EQ(read->GetTrueShapeData() != nullptr, shape == ArchShape::TrueShape);
    }
}

// The repair is left as a notice on the archive; the read shows nothing itself (the test's
// message service fails on any message).
TEST(ArchRecordTest, ThinnerSpringingIsRepairedWithOneNotice)
{
    // Springing 300 is thinner than the 400 crown and is raised to it with one notice; 400 equals
    // the crown and reads with no notice.
    for (double springing : {300.0, 400.0}) {
        ArchInputs v = Inputs();
        v.crownThickness = 400.0;
        v.springingThickness = springing;
        CArchive in(Store(*MakeArch(v)));
        std::unique_ptr<CArch> read;
        in >> read;
        EXPECT_EQ(read->GetSpringingThickness(), 400.0);
        EXPECT_EQ(read->GetCrownThickness(), 400.0);
        std::vector<std::string> expected;
        if (springing < v.crownThickness)
            expected.push_back("Data in .brg file has ring thickness at springing less than that "
                               "at crown. Setting to equal.");
        EXPECT_EQ(in.TakeNotices(), expected) << springing;
    }
}

TEST(ArchRecordTest, DamagedRecordsAreRefused)
{
    struct Case {
        const char* what;
        std::size_t at;
        Bytes value;
        ArchiveError error;
    };
    // Shape codes 6 and -2 are refused, although -1 loads as Unset. Code 5 is TrueShape, whose
    // record then lacks the nested measured shape. Segment counts below 0 or above
    // FILE_MAX_ARCH_SEGMENTS are refused, as are non-finite span and rise.
    const Case cases[] = {
        {"shape code 6", kShapeAt, Bytes().Int(6), ArchiveError::Format},
        {"shape code -2", kShapeAt, Bytes().Int(-2), ArchiveError::Format},
        {"negative segments", kSegmentsAt, Bytes().Int(-2), ArchiveError::Format},
        {"too many segments", kSegmentsAt, Bytes().Int(FILE_MAX_ARCH_SEGMENTS + 1),
         ArchiveError::Format},
        {"span not finite", kSpanAt, Bytes().Dbl(std::numeric_limits<double>::quiet_NaN()),
         ArchiveError::Format},
        {"rise infinite", kSpanAt + 8, Bytes().Dbl(std::numeric_limits<double>::infinity()),
         ArchiveError::Format},
        {"measured shape missing", kShapeAt, Bytes().Int(5), ArchiveError::Format},
    };
    ScriptedMessageService messages;
    const auto arch = MakeArch(Inputs());
    const std::vector<uint8_t> good = Store(*arch);
    for (const Case& c : cases) {
        // Each case patches its own copy of one good record.
        std::vector<uint8_t> bytes = good;
        Patch(bytes, c.at, c.value);
        CArchive in(bytes);
        try {
            in.ReadObject<CArch>();
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.Kind(), c.error) << c.what;
        }
    }
    // Dropping the last 4 bytes cuts into the final point, so the reader runs out and reports
    // EndOfFile rather than Format.
    std::vector<uint8_t> cut(good.begin(), good.end() - 4);
    CArchive in(cut);
    try {
        in.ReadObject<CArch>();
        ADD_FAILURE() << "short record loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.Kind(), ArchiveError::EndOfFile);
    }
}

TEST(ArchRecordTest, UnsetShapeAndOddSegmentCountLoad)
{
    ScriptedMessageService messages;
    const auto arch = MakeArch(Inputs());
    std::vector<uint8_t> bytes = Store(*arch);
    // Shape -1 is read as Unset. A count of 41, odd and within the limit, sizes the intrados to 42
    // points.
    Patch(bytes, kShapeAt, Bytes().Int(-1));
    Patch(bytes, kSegmentsAt, Bytes().Int(41));
    const auto read = Load(bytes);
    EXPECT_EQ(read->GetShape(), ArchShape::Unset);
    EXPECT_EQ(read->GetSegmentCount(), 41);
    EXPECT_EQ(read->GetIntrados().size(), 42u);
}
