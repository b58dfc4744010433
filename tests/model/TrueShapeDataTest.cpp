// Measured arch shape: record, tape conversion, spline fit and extrados offset.
#include "model/TrueShapeData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/NaturalSpline.h"
#include "support/ByteBuilder.h"

namespace {

// What the fit takes of an arch: its springing point, ring thicknesses and skew.
ArchInputs Ring(const CDoublePoint& L, double tS, double tC,
                SkewMode mode = SkewMode::CentresOnSquare, int angle = 0)
{
    return ArchInputs{.lhs = L,
                      .crownThickness = tC,
                      .springingThickness = tS,
                      .skewAngle = angle,
                      .skewMode = mode};
}

const double kPi = std::acos(-1.0);
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Record bytes: method, count, the points, the reference point.
std::vector<uint8_t> RecordBytes(int32_t method, int32_t count, const Polyline& points,
                                 CDoublePoint ref)
{
    Bytes b;
    b.Int(method).Int(count);
    for (const CDoublePoint& p : points)
        b.Pt(p);
    return b.Pt(ref).b;
}

double Distance(const CDoublePoint& p, const CDoublePoint& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

// n points on the upper half of a circle of radius r whose left end is at `start`, equally
// spaced along the arc, from left to right.
Polyline Semicircle(int n, double r, CDoublePoint start)
{
    Polyline pts;
    for (int k = 0; k < n; ++k) {
        const double a = kPi - kPi * k / (n - 1);
        pts.emplace_back(start.x + r + r * std::cos(a), start.y + r * std::sin(a));
    }
    return pts;
}

const Polyline kTapePoints{{0, 8000}, {2500, 6000}, {4000, 4000}, {6000, 2500}, {8000, 0}};

} // namespace

// ---- Record and value semantics ----

TEST(TrueShapeData, DefaultAndValueConstruction)
{
    const CTrueShapeData empty;
    EXPECT_EQ(empty.GetMethod(), TrueShapeMethod::XZDistances);
    EXPECT_EQ(empty.GetPointCount(), 0);
    EXPECT_EQ(empty.GetReferencePoint(), CDoublePoint(0, 0));

    const CTrueShapeData tapes(kTapePoints, TrueShapeMethod::TwoTapes, 0, 350);
    EXPECT_EQ(tapes.GetMethod(), TrueShapeMethod::TwoTapes);
    EXPECT_EQ(tapes.GetPointCount(), 5);
    EXPECT_EQ(tapes.GetPoints(), kTapePoints);
    EXPECT_EQ(tapes.GetReferencePoint(), CDoublePoint(0, 350));

    const CTrueShapeData copy(tapes);
    EXPECT_FALSE(copy != tapes);
    EXPECT_EQ(copy.GetPoints(), kTapePoints);
}

TEST(TrueShapeData, InequalityComparesEveryInputExactly)
{
    const Polyline pts{{0, 0}, {500, 800}, {1000, 0}};
    const CTrueShapeData base(pts, TrueShapeMethod::XZDistances, 0, 0);
    Polyline moved = pts;
    moved[1].y = std::nextafter(800.0, 900.0);
    const Polyline longer{{0, 0}, {500, 800}, {1000, 0}, {1000, 0}};
    const struct {
        const char* name;
        CTrueShapeData other;
        bool differs;
    } cases[] = {
        {"same values", CTrueShapeData(pts, TrueShapeMethod::XZDistances, 0, 0), false},
        {"method", CTrueShapeData(pts, TrueShapeMethod::TwoTapes, 0, 0), true},
        {"one level by one ulp", CTrueShapeData(moved, TrueShapeMethod::XZDistances, 0, 0), true},
        {"count", CTrueShapeData(longer, TrueShapeMethod::XZDistances, 0, 0), true},
        {"reference x", CTrueShapeData(pts, TrueShapeMethod::XZDistances, 1, 0), true},
        {"reference y", CTrueShapeData(pts, TrueShapeMethod::XZDistances, 0, -1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(base != c.other, c.differs);
        EXPECT_EQ(c.other != base, c.differs);
    }
}

TEST(TrueShapeData, RecordBytesAreMethodCountPointsAndReference)
{
    const Polyline pts{{0, 9000}, {4500, 4600.25}, {9000, 0}};
    CTrueShapeData data(pts, TrueShapeMethod::TwoTapes, 0, -275);
    CArchive out;
    data.Serialize(out);
    EXPECT_EQ(out.Buffer(), RecordBytes(1, 3, pts, CDoublePoint(0, -275)));

    CTrueShapeData loaded(Polyline{{1, 2}}, TrueShapeMethod::XZDistances, 5, 5);
    CArchive in(out.Buffer());
    loaded.Serialize(in);
    EXPECT_FALSE(loaded != data);
    EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(TrueShapeData, RoundTripsAsAnObjectWithItsClassRecord)
{
    const Polyline pts{{10, 20}, {30.5, 40.75}};
    const CTrueShapeData data(pts, TrueShapeMethod::XZDistances, 0, 0);
    CArchive out;
    out.WriteObject(&data);

    std::vector<uint8_t> expected = Bytes().Class("CTrueShapeData").b;
    const std::vector<uint8_t> record = RecordBytes(0, 2, pts, CDoublePoint(0, 0));
    expected.insert(expected.end(), record.begin(), record.end());
    EXPECT_EQ(out.Buffer(), expected);

    CArchive in(out.Buffer());
    const std::unique_ptr<CTrueShapeData> loaded = in.ReadObject<CTrueShapeData>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(*loaded != data);
}

TEST(TrueShapeData, MalformedRecordsRaiseTheArchiveError)
{
    const Polyline one{{1, 2}};
    const std::vector<uint8_t> whole = RecordBytes(0, 1, one, CDoublePoint(0, 0));
    const std::vector<uint8_t> shortReference(whole.begin(), whole.end() - 8);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        ArchiveError kind;
    } cases[] = {
        {"method 2", RecordBytes(2, 1, one, {0, 0}), ArchiveError::Format},
        {"method -1", RecordBytes(-1, 1, one, {0, 0}), ArchiveError::Format},
        {"negative count", RecordBytes(0, -1, one, {0, 0}), ArchiveError::Format},
        {"count beyond the data", RecordBytes(0, 3, one, {0, 0}), ArchiveError::Format},
        {"huge count", RecordBytes(0, 0x7FFFFFFF, one, {0, 0}), ArchiveError::Format},
        {"NaN point", RecordBytes(1, 1, {{kNaN, 2}}, {0, 0}), ArchiveError::Format},
        {"infinite reference", RecordBytes(1, 1, one, {0, kInf}), ArchiveError::Format},
        {"short reference point", shortReference, ArchiveError::EndOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CTrueShapeData original(kTapePoints, TrueShapeMethod::TwoTapes, 0, 100);
        CTrueShapeData data(original);
        CArchive in(c.bytes);
        try {
            data.Serialize(in);
            ADD_FAILURE() << "no error raised";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.Kind(), c.kind);
        }
        EXPECT_FALSE(data != original) << "a failed read changed the object";
    }
}

// ---- Two tapes to X/Z ----

// Tapes measured from known X/Z points (relative to the left anchor) must give them back, with
// the right anchor at the level difference b - a and at the horizontal distance `span`.
TEST(TrueShapeData, TapesFromKnownPointsConvertBack)
{
    const struct {
        const char* name;
        double a, b, span;
    } cases[] = {
        {"level anchors at 0", 0, 0, 8000},       {"level anchors raised", 1250, 1250, 6000},
        {"right anchor higher", 200, 1000, 8000}, {"right anchor lower", 3000, 1800, 9000},
        {"steep anchor line", 0, 4000, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double dz = c.b - c.a;
        const CDoublePoint right(c.span, dz);
        const double anchors = std::hypot(c.span, dz);
        Polyline xz{{0, 0}};
        for (double f : {0.1, 0.3, 0.5, 0.7, 0.9})
            xz.emplace_back(f * c.span, f * dz + 2500 * std::sin(kPi * f) + 300 * f);
        xz.push_back(right);
        Polyline tapes{{0, anchors}};
        for (std::size_t i = 1; i < xz.size(); ++i)
            tapes.emplace_back(Distance(xz[i], {0, 0}), Distance(xz[i], right));

        Polyline back;
        ASSERT_TRUE(CTrueShapeData::TapesToXZ(c.a, c.b, tapes, back));
        ASSERT_EQ(back.size(), xz.size());
        EXPECT_EQ(back[0], CDoublePoint(0, 0));
        for (std::size_t i = 0; i < xz.size(); ++i) {
            EXPECT_NEAR(back[i].x, xz[i].x, 1e-6) << "point " << i;
            EXPECT_NEAR(back[i].y, xz[i].y, 1e-6) << "point " << i;
        }
    }
}

TEST(TrueShapeData, TapeEdgeCases)
{
    const double c = 1000;
    const struct {
        const char* name;
        double a, b;
        CDoublePoint tape;
        CDoublePoint expected;
    } cases[] = {
        // Equal tapes meet halfway along the anchor line.
        {"equal tapes", 0, 0, {800, 800}, {500, std::sqrt(800.0 * 800.0 - 500.0 * 500.0)}},
        // x = -215 lies beyond the left tape of 100: the level comes from |100^2 - 215^2|.
        {"tapes that do not meet", 0, 0, {100, 1200}, {-215, std::sqrt(215.0 * 215.0 - 1e4)}},
        // Anchor line straight up: turned by 90 degrees.
        {"vertical anchor line",
         0,
         c,
         {800, 800},
         {-std::sqrt(800.0 * 800.0 - 500.0 * 500.0), 500}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Polyline xz;
        ASSERT_TRUE(CTrueShapeData::TapesToXZ(k.a, k.b, {{0, c}, k.tape}, xz));
        ASSERT_EQ(xz.size(), 2u);
        EXPECT_NEAR(xz[1].x, k.expected.x, 1e-9);
        EXPECT_NEAR(xz[1].y, k.expected.y, 1e-9);
    }
}

TEST(TrueShapeData, TapesWithoutAnAnchorLineConvertToNothing)
{
    const struct {
        const char* name;
        double a, b;
        Polyline tapes;
    } cases[] = {
        {"no point", 0, 0, {}},
        {"anchor distance 0", 0, 0, {{0, 0}, {500, 500}}},
        {"negative anchor distance", 0, 0, {{0, -1000}, {500, 500}}},
        {"level difference beyond the anchor distance", 0, 1001, {{0, 1000}, {500, 500}}},
        {"level difference below minus the distance", 500, -600, {{0, 1000}, {500, 500}}},
        {"NaN level", kNaN, 0, {{0, 1000}, {500, 500}}},
        {"infinite tape", 0, 0, {{0, 1000}, {kInf, 500}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Polyline xz{{7, 7}};
        EXPECT_FALSE(CTrueShapeData::TapesToXZ(c.a, c.b, c.tapes, xz));
        EXPECT_TRUE(xz.empty());
    }
}

// ---- Spline fit ----

// A semicircle of 10 m span measured at points equally spaced along the arc, placed anywhere
// and moved onto the springing: the fitted intrados stays within the tolerance of the circle.
TEST(TrueShapeData, FittedSemicircleFollowsTheCircle)
{
    const double r = 5000;
    const CDoublePoint L(2000, 750);
    const CDoublePoint centre(L.x + r, L.y);
    const struct {
        int measured;
        double tolerance;
    } cases[] = {{73, 1.0}, {13, 20.0}};
    for (const auto& c : cases) {
        for (int m : {17, 101}) {
            SCOPED_TRACE(std::to_string(c.measured) + " measured points, m = " + std::to_string(m));
            Polyline intrados, extrados;
            bool corrected = true;
            ASSERT_TRUE(CTrueShapeData::FitSpline(Ring(L, 300, 300),
                                                  Semicircle(c.measured, r, {-40, 123}), m,
                                                  intrados, extrados, corrected));
            EXPECT_FALSE(corrected);
            ASSERT_EQ(intrados.size(), static_cast<std::size_t>(m));
            ASSERT_EQ(extrados.size(), static_cast<std::size_t>(m));
            EXPECT_EQ(intrados.front(), L);
            EXPECT_NEAR(intrados.back().x, L.x + 2 * r, 1e-9);
            EXPECT_NEAR(intrados.back().y, L.y, 1e-9);
            for (int k = 0; k < m; ++k) {
                EXPECT_NEAR(Distance(intrados[k], centre), r, c.tolerance) << "joint " << k;
                const double angle = std::atan2(intrados[k].y - centre.y, intrados[k].x - centre.x);
                EXPECT_NEAR(angle, kPi - kPi * k / (m - 1), c.tolerance / r) << "joint " << k;
                // Inside, the chord of the two neighbours is square to the radius; at the ends
                // the one-sided chord tilts the offset.
                if (k > 0 && k < m - 1) {
                    EXPECT_NEAR(Distance(extrados[k], centre), r + 300, c.tolerance)
                        << "joint " << k;
                }
            }
        }
    }
}

TEST(TrueShapeData, FittedJointsAreEvenlySpaced)
{
    const Polyline shapes[] = {
        Semicircle(7, 4000, {0, 0}),
        {{500, 500},
         {900, 1400},
         {2000, 2300},
         {4000, 2700},
         {6000, 2300},
         {7100, 1400},
         {7500, 500}},
        {{0, 0}, {1000, 400}, {2500, 600}, {3000, 610}, {6000, 0}},
    };
    for (const Polyline& pts : shapes) {
        Polyline intrados, extrados;
        bool corrected = false;
        ASSERT_TRUE(CTrueShapeData::FitSpline(Ring(CDoublePoint(0, 0), 400, 300), pts, 33, intrados,
                                              extrados, corrected));
        double mean = 0;
        for (std::size_t k = 1; k < intrados.size(); ++k)
            mean += Distance(intrados[k], intrados[k - 1]) / (intrados.size() - 1);
        for (std::size_t k = 1; k < intrados.size(); ++k)
            EXPECT_NEAR(Distance(intrados[k], intrados[k - 1]), mean, 0.01 * mean) << "chord " << k;
    }
}

// The spline of these points turns back between the second and third: the fitted x values are
// the running maximum of the spline's, the levels stay, and the extrados is offset from the
// corrected intrados.
TEST(TrueShapeData, DecreasingXIsHeldAndReported)
{
    const Polyline pts{{0, 0}, {300, 1500}, {100, 2500}, {1200, 3500}, {3000, 3600}, {6000, 0}};
    const int m = 41;
    Polyline intrados, extrados;
    bool corrected = false;
    ASSERT_TRUE(CTrueShapeData::FitSpline(Ring(CDoublePoint(0, 0), 500, 300), pts, m, intrados,
                                          extrados, corrected));
    EXPECT_TRUE(corrected);

    std::vector<CNaturalSpline::Point> raw;
    CNaturalSpline spline;
    std::vector<CNaturalSpline::Point> in;
    for (const CDoublePoint& p : pts)
        in.push_back({p.x, p.y});
    ASSERT_TRUE(spline.Build(in));
    ASSERT_TRUE(spline.SampleEvenly(m, raw));
    double held = raw[0].x;
    int heldCount = 0;
    for (int k = 0; k < m; ++k) {
        heldCount += raw[k].x < held ? 1 : 0;
        held = std::max(held, raw[k].x);
        EXPECT_EQ(intrados[k].x, held) << "joint " << k;
        EXPECT_EQ(intrados[k].y, raw[k].y) << "joint " << k;
    }
    EXPECT_GT(heldCount, 0);

    Polyline offset;
    ASSERT_TRUE(OffsetExtrados(500, 300, intrados, offset));
    EXPECT_EQ(extrados, offset);
}

TEST(TrueShapeData, IncreasingXIsNotReported)
{
    Polyline intrados, extrados;
    bool corrected = true;
    ASSERT_TRUE(CTrueShapeData::FitSpline(Ring(CDoublePoint(0, 0), 300, 300),
                                          {{0, 0}, {2000, 1500}, {4000, 1800}, {6000, 0}}, 21,
                                          intrados, extrados, corrected));
    EXPECT_FALSE(corrected);
}

TEST(TrueShapeData, TwoPointsFitTheStraightLine)
{
    Polyline intrados, extrados;
    bool corrected = true;
    ASSERT_TRUE(CTrueShapeData::FitSpline(Ring(CDoublePoint(100, 200), 300, 300),
                                          {{0, 0}, {1000, 1000}}, 5, intrados, extrados,
                                          corrected));
    ASSERT_EQ(intrados.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(intrados[k].x, 100 + 250.0 * k, 1e-9);
        EXPECT_NEAR(intrados[k].y, 200 + 250.0 * k, 1e-9);
    }
}

// The measured shape is taken as measured: neither skew mode nor angle stretches it.
TEST(TrueShapeData, SkewDoesNotChangeTheFit)
{
    const Polyline pts = Semicircle(9, 3000, {0, 0});
    Polyline square, squareExtrados, skewed, skewedExtrados;
    bool corrected = false;
    ASSERT_TRUE(CTrueShapeData::FitSpline(Ring(CDoublePoint(0, 0), 400, 300), pts, 21, square,
                                          squareExtrados, corrected));
    for (SkewMode mode : {SkewMode::CentresOnSquare, SkewMode::CentresOnSkew}) {
        ASSERT_TRUE(CTrueShapeData::FitSpline(Ring(CDoublePoint(0, 0), 400, 300, mode, 30), pts, 21,
                                              skewed, skewedExtrados, corrected));
        EXPECT_EQ(skewed, square);
        EXPECT_EQ(skewedExtrados, squareExtrados);
    }
}

TEST(TrueShapeData, ShapesWithoutAnArchFitNothing)
{
    const struct {
        const char* name;
        Polyline points;
        int m;
    } cases[] = {
        {"no point", {}, 9},
        {"one point", {{0, 0}}, 9},
        {"one point twice", {{5, 5}, {5, 5}}, 9},
        {"one joint point", {{0, 0}, {500, 800}, {1000, 0}}, 1},
        {"no rise", {{0, 0}, {500, 0}, {1000, 0}}, 9},
        {"only falling", {{0, 0}, {500, -300}, {1000, -800}}, 9},
        {"NaN point", {{0, 0}, {500, kNaN}, {1000, 0}}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Polyline intrados{{1, 1}}, extrados{{1, 1}};
        bool corrected = true;
        EXPECT_FALSE(CTrueShapeData::FitSpline(Ring(CDoublePoint(0, 0), 300, 300), c.points, c.m,
                                               intrados, extrados, corrected));
        EXPECT_TRUE(intrados.empty());
        EXPECT_TRUE(extrados.empty());
        EXPECT_FALSE(corrected);
    }
}

// ---- Extrados offset ----

TEST(TrueShapeData, EqualThicknessesGiveAConstantOffsetToTheLeft)
{
    const Polyline intrados{{0, 0},       {300, 900},   {1200, 1700},
                            {2000, 1900}, {3500, 1200}, {4000, 0}};
    Polyline extrados;
    ASSERT_TRUE(OffsetExtrados(250, 250, intrados, extrados));
    ASSERT_EQ(extrados.size(), intrados.size());
    for (std::size_t i = 0; i < intrados.size(); ++i) {
        const CDoublePoint& from = intrados[i == 0 ? 0 : i - 1];
        const CDoublePoint& to = intrados[std::min(i + 1, intrados.size() - 1)];
        const CDoublePoint d(to.x - from.x, to.y - from.y);
        const CDoublePoint e(extrados[i].x - intrados[i].x, extrados[i].y - intrados[i].y);
        EXPECT_NEAR(std::hypot(e.x, e.y), 250, 1e-9) << "point " << i;
        EXPECT_NEAR(d.x * e.x + d.y * e.y, 0, 1e-6) << "point " << i << " not square to the chord";
        EXPECT_GT(d.x * e.y - d.y * e.x, 0) << "point " << i << " not on the left";
    }
}

// The thickness runs linearly in level from the springing (600) to the crown (300).
TEST(TrueShapeData, ThicknessVariesWithLevel)
{
    const Polyline intrados{{0, 100}, {1000, 1100}, {2000, 2100}, {3000, 1100}, {4000, 100}};
    Polyline extrados;
    ASSERT_TRUE(OffsetExtrados(600, 300, intrados, extrados));
    const double expected[] = {600, 450, 300, 450, 600};
    for (std::size_t i = 0; i < intrados.size(); ++i)
        EXPECT_NEAR(Distance(extrados[i], intrados[i]), expected[i], 1e-9) << "point " << i;
    // Straight above the crown, where the chord from joint 1 to joint 3 is level.
    EXPECT_NEAR(extrados[2].x, 2000, 1e-9);
    EXPECT_NEAR(extrados[2].y, 2400, 1e-9);
}

TEST(TrueShapeData, OffsetWithoutRiseOrDirectionFails)
{
    const struct {
        const char* name;
        Polyline intrados;
    } cases[] = {
        {"no point", {}},
        {"one point", {{0, 0}}},
        {"level", {{0, 50}, {500, 50}, {1000, 50}}},
        {"below the springing", {{0, 0}, {500, -50}, {1000, 0}}},
        {"neighbours coincide", {{0, 0}, {500, 500}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Polyline extrados{{1, 1}};
        EXPECT_FALSE(OffsetExtrados(300, 300, c.intrados, extrados));
        EXPECT_TRUE(extrados.empty());
    }
}
