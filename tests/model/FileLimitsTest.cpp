// What a bridge file may hold: every stored length, level and coordinate within its range
// (the bound itself accepted), values the shapes compute only finite, and the counts that
// bound the memory of a bridge, refused on reading and on writing alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/FileLimits.h"
#include "model/Structure.h"
#include "support/ScriptedMessageService.h"
#include "support/TestBridges.h"

using test_bridges::ThreeArchBridge;

namespace {

// Finite but far beyond every file limit: it serves as a refused value in the range table and as a
// value that must still load where only finiteness is checked.
constexpr double kHuge = 1e308;

// Writing runs the same file-limit checks as reading, so a bridge over a count limit throws
// CArchiveException out of this call rather than returning bytes.
std::vector<uint8_t> Store(CStructure& s)
{
    CArchive ar;
    s.Serialize(ar);
    return ar.Buffer();
}

// The text of the format error that reading the record gives; empty when it loads.
std::string LoadError(const std::vector<uint8_t>& bytes)
{
    CStructure read;
    CArchive ar(bytes);
    try {
        read.Serialize(ar);
    } catch (const CArchiveException& e) {
        // Any other kind, such as end of file, fails the test even though its text is still
        // returned, so every refusal below must be a format error.
        EXPECT_EQ(e.Kind(), ArchiveError::Format) << e.what();
        return e.what();
    }
    return std::string();
}

// The three-arch bridge with its middle arch measured (X/Z points).
std::unique_ptr<CStructure> MeasuredBridge()
{
    auto s = ThreeArchBridge();
    Polyline points;
    // Nine points with x = 1000k and z = 2000 − 125(k − 4)²: k = 0 and k = 8 give 0 and k = 4
    // gives the crown at 2000, a parabola of span 8000 and rise 2000.
    for (int k = 0; k <= 8; ++k)
        points.emplace_back(1000.0 * k, 2000.0 - (k - 4) * (k - 4) * 125.0);
    const CTrueShapeData shape(points, TrueShapeMethod::XZDistances, 0, 0);
    s->GetArch(1)->SetShape(ArchShape::TrueShape);
    s->GetArch(1)->SetTrueShapeData(&shape);
    return s;
}

// One stored value probed at one end of its range; two rows may share a field to probe both ends.
struct ValueCase {
    const char* field;
    std::function<void(CStructure&, double)> set;
    // The bound itself: the check is a closed range, so e.g. a springing x of −C loads while −C −
    // 1 is refused.
    double atLimit;     // loads
    // The refusal message must begin with field; the test matches it as a prefix with rfind at
    // position 0.
    double beyondLimit; // refused, naming the field
};

// Copies the middle arch's measured points, replaces point k (0 to 8 on the measured bridge) and
// sets the shape anew with the same method.
void SetPoint(CStructure& s, int k, double x, double y)
{
    CTrueShapeData data = *s.GetArch(1)->GetTrueShapeData();
    Polyline points = data.GetPoints();
    points[static_cast<std::size_t>(k)] = CDoublePoint(x, y);
    const CTrueShapeData changed(points, data.GetMethod(), 0, 0);
    s.GetArch(1)->SetTrueShapeData(&changed);
}

// Short names so that the table rows below fit; each row's limits are written in terms of these.
const double C = FILE_MAX_COORDINATE;
const double L = FILE_MAX_LENGTH;
const double B = FILE_MAX_BACKING_SIZE;

// Lower bounds differ by field: a span of 0 and a crown thickness of 0 load while −1 or −0.5 do
// not, and levels such as base levels go down to −C.
const ValueCase kValueCases[] = {
    {"arch springing point",
     [](CStructure& s, double v) {
         s.GetArch(0)->SetLHS({v, 0});
     },
     -C, -C - 1},
    {"arch springing point",
     [](CStructure& s, double v) {
         s.GetArch(2)->SetLHS({0, v});
     },
     C, kHuge},
    {"arch span", [](CStructure& s, double v) { s.GetArch(0)->SetSpan(v); }, L, L + 1},
    {"arch span", [](CStructure& s, double v) { s.GetArch(0)->SetSpan(v); }, 0, -1},
    {"arch rise", [](CStructure& s, double v) { s.GetArch(2)->SetRise(v); }, L, kHuge},
    {"arch quarter rise", [](CStructure& s, double v) { s.GetArch(2)->SetQuarterRise(v); }, L,
     -0.5},
    {"arch ring thickness at the crown",
     [](CStructure& s, double v) { s.GetArch(1)->SetCrownThickness(v); }, 0, kHuge},
    {"arch ring thickness at the springing",
     [](CStructure& s, double v) { s.GetArch(1)->SetSpringingThickness(v); }, L, 2 * L},
    {"arch mortar loss", [](CStructure& s, double v) { s.GetArch(0)->SetMortarLoss(v); }, L, -1},
    {"abutment base level", [](CStructure& s, double v) { s.SetAbutment(1, true, v, 1000, 20, 5); },
     -C, -1e10},
    {"abutment thickness", [](CStructure& s, double v) { s.SetAbutment(1, true, 0, v, 20, 5); }, L,
     kHuge},
    {"pier base level", [](CStructure& s, double v) { s.GetPier(0).SetBaseLevel(v); }, -C, -1e10},
    {"pier top thickness", [](CStructure& s, double v) { s.GetPier(1).SetThickness(v); }, L, kHuge},
    {"backing width",
     [](CStructure& s, double v) { s.SetBacking(0, BackingType::FlatTop, v, 800, 21); }, B, B + 1},
    {"backing height",
     [](CStructure& s, double v) { s.SetBacking(5, BackingType::Tangential, 0, v, 21); }, B, -1},
    {"road surfacing depth",
     [](CStructure& s, double v) {
         s.SetRoad(RoadMethod::OnePoint, Polyline{{0, 4000}}, 1, v, 23, 0, 0);
     },
     L, kHuge},
    {"road overlay depth",
     [](CStructure& s, double v) {
         s.SetRoad(RoadMethod::OnePoint, Polyline{{0, 4000}}, 1, 100, 23, v, 20);
     },
     L, -1},
    {"road point",
     [](CStructure& s, double v) {
         // Both ends of the road line sit at ±C, so only the level v of the second point decides
         // the outcome.
         s.SetRoad(RoadMethod::TwoPoint, Polyline{{-C, 4000}, {C, v}}, 2, 100, 23, 0, 0);
     },
     C, kHuge},
    {"measured shape point", [](CStructure& s, double v) { SetPoint(s, 4, 4000, v); }, C, 2 * C},
    {"measured shape point", [](CStructure& s, double v) { SetPoint(s, 0, v, 2000); }, -C, -kHuge},
};

TEST(FileLimitsTest, EveryLengthLevelAndCoordinateIsHeldToItsRange)
{
    ScriptedMessageService messages;
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.beyondLimit));
        // Each case runs twice, once at the bound, which must load with no error, and once beyond
        // it, which must be refused.
        for (const bool beyond : {false, true}) {
            // A fresh bridge each time, so a value set in one pass cannot leak into the next.
            std::unique_ptr<CStructure> s = MeasuredBridge();
            c.set(*s, beyond ? c.beyondLimit : c.atLimit);
            const std::string error = LoadError(Store(*s));
            if (beyond)
                EXPECT_EQ(error.rfind(c.field, 0), 0u) << error;
            else
                EXPECT_EQ(error, "");
        }
    }
}

TEST(FileLimitsTest, ValuesTheShapesComputeNeedOnlyBeFinite)
{
    ScriptedMessageService messages;
    std::unique_ptr<CStructure> s = MeasuredBridge();
    // Each value set here lies far outside the ranges in the table above.
    s->GetArch(0)->SetQuarterRise(-kHuge); // circular: computed from the ring
    s->GetArch(1)->SetSpan(kHuge);         // measured: all three from the points
    s->GetArch(1)->SetRise(-kHuge);
    s->GetArch(1)->SetQuarterRise(kHuge);
    // Loading succeeds, so the range checks are not applied to these computed values; only
    // finiteness is.
    EXPECT_EQ(LoadError(Store(*s)), "");
}

// Circular arches of span 4000 side by side on piers whose base lies at `base`.
std::unique_ptr<CStructure> Viaduct(int arches, int segments, double base)
{
    return std::make_unique<CStructure>(test_bridges::ArchesOnPiers(arches, segments, 0.0, base));
}

// The record of a viaduct with its counts (items 2 to 4) replaced.
std::vector<uint8_t> WithCounts(std::vector<uint8_t> bytes, int32_t arches, int32_t segments)
{
    // The third count is kept one below the arches, as between neighbouring arches of a row; the
    // three int32 values overwrite bytes 4 to 15.
    const int32_t counts[] = {arches, segments, arches - 1};
    std::memcpy(bytes.data() + 4, counts, sizeof counts);
    return bytes;
}

TEST(FileLimitsTest, RingSegmentsOfAllArchesAreBoundedBeforeAnythingIsAllocated)
{
    ScriptedMessageService messages;
    const char* const tooMany = "21 arches of 10000 segments are more than the 200000 ring "
                                "segments a bridge file may hold";
    // 20 arches × 10000 segments = 200000, exactly the ring-segment limit, so this record can be
    // written.
    const std::vector<uint8_t> record = Store(*Viaduct(20, 10000, -1000));
    // 21 × 10000 = 210000; the bytes after the counts describe only 20 arches, so the refusal must
    // come from the counts before any arch is read.
    EXPECT_EQ(LoadError(WithCounts(record, 21, 10000)), tooMany);
    // An odd count is made even after loading.
    EXPECT_EQ(LoadError(WithCounts(record, 20, 9999)), "");
    const std::string odd = LoadError(WithCounts(record, 1000, 201));
    // 1000 × 201 is checked as 1000 × 202 = 202000, and the message reports the even count.
    EXPECT_EQ(odd.rfind("1000 arches of 202 segments are more", 0), 0u) << odd;
    try {
        // Writing refuses the same bridge with the same text as reading.
        Store(*Viaduct(21, 10000, -1000));
        ADD_FAILURE() << "stored a bridge no file may hold";
    } catch (const CArchiveException& e) {
        EXPECT_STREQ(e.what(), tooMany);
    }
}

TEST(FileLimitsTest, PierLevelsOfAllPiersAreBoundedOnWriting)
{
    // 24 piers of 16 000 levels (8 km high) fit; of 20 000 levels (10 km) they do not.
    std::unique_ptr<CStructure> fits = Viaduct(25, 20, -8.0e6);
    // Builds the geometry from which the pier levels are counted; the count below follows the
    // built arches.
    fits->RebuildArches();
    // 25 arches side by side give 24 piers; by these counts a level is 500 of height, so 8.0e6 /
    // 500 = 16000 levels each, 384000 in all, under 400000.
    EXPECT_EQ(fits->CountPierLevels(), 24 * 16000);
    EXPECT_NO_THROW(fits->CheckFileLimits());
    EXPECT_FALSE(Store(*fits).empty());

    // 1.0e7 / 500 = 20000 levels per pier, 24 × 20000 = 480000, over the limit.
    std::unique_ptr<CStructure> tall = Viaduct(25, 20, -1.0e7);
    tall->RebuildArches();
    EXPECT_EQ(tall->CountPierLevels(), 24 * 20000);
    try {
        Store(*tall);
        ADD_FAILURE() << "stored a bridge no file may hold";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.Kind(), ArchiveError::Format);
        EXPECT_STREQ(e.what(),
                     "480000 pier levels are more than the 400000 a bridge file may hold");
    }
    // Piers beside an arch without a ring are never built.
    tall->GetArch(3)->SetRise(0);
    tall->RebuildArches();
    // Arch 3 has piers on both sides, so two piers drop out: 22 × 20000 = 440000.
    EXPECT_EQ(tall->CountPierLevels(), 22 * 20000);
}

TEST(FileLimitsTest, MeasuredPointsOfAllArchesAreBounded)
{
    ScriptedMessageService messages;
    const char* const tooMany = "100001 measured points are more than the 100000 a bridge file "
                                "may hold";
    // extra = 0 puts the bridge exactly at 100000 points, which must store and reload; extra = 1
    // puts it one over, which must throw on writing.
    for (const int extra : {0, 1}) {
        std::unique_ptr<CStructure> s = Viaduct(2, 20, -1000);
        Polyline points;
        // x runs in steps of 0.08 over 4000 and z follows half a sine wave of height 1000.
        for (int k = 0; k < 50000 + extra; ++k)
            points.emplace_back(k * 0.08, 1000.0 * std::sin(k * 3.14159 / 50000));
        for (int i = 0; i < 2; ++i) {
            // Only the first arch gets the extra point; the second always has 50000.
            const CTrueShapeData measured(i == 0 ? points
                                                 : Polyline(points.begin(), points.end() - extra),
                                          TrueShapeMethod::XZDistances, 0, 0);
            s->GetArch(i)->SetShape(ArchShape::TrueShape);
            s->GetArch(i)->SetTrueShapeData(&measured);
        }
        EXPECT_EQ(s->CountMeasuredPoints(), 100000 + extra);
        try {
            const std::vector<uint8_t> record = Store(*s);
            // Reached with extra = 1 only if writing accepted 100001 points.
            EXPECT_EQ(extra, 0) << "stored a bridge no file may hold";
            EXPECT_EQ(LoadError(record), "");
        } catch (const CArchiveException& e) {
            // Also reached if extra = 0 throws, and then the text cannot match, since it names
            // 100001.
            EXPECT_STREQ(e.what(), tooMany);
        }
    }
    // Read: the count of a stored shape raised past the limit.
    std::unique_ptr<CStructure> s = Viaduct(1, 20, 0);
    // 100001 points are built, but only the first 100000 are stored, keeping the written bridge
    // within the limit.
    Polyline points(100001, CDoublePoint());
    for (std::size_t k = 0; k < points.size(); ++k)
        points[k] = CDoublePoint(0.01 * k, 0);
    const CTrueShapeData fits(Polyline(points.begin(), points.end() - 1),
                              TrueShapeMethod::XZDistances, 0, 0);
    s->GetArch(0)->SetShape(ArchShape::TrueShape);
    s->GetArch(0)->SetTrueShapeData(&fits);
    std::vector<uint8_t> record = Store(*s);
    // One more point at the end of the shape's points: the count, then the point.
    const std::string name = "CTrueShapeData";
    // The first occurrence of the class name in the record marks where the stored shape begins.
    const auto at = std::search(record.begin(), record.end(), name.begin(), name.end());
    ASSERT_NE(at, record.end());
    // The test takes the point count to lie four bytes past the end of the class name.
    const std::size_t countAt = static_cast<std::size_t>(at - record.begin()) + name.size() + 4;
    const int32_t count = 100001;
    std::memcpy(record.data() + countAt, &count, sizeof count);
    // Past the count's 4 bytes come 100000 points of two 8-byte doubles each, 16 × 100000 bytes.
    const std::size_t pointsEnd = countAt + 4 + 16 * 100000;
    // Sixteen zero bytes add one point (0, 0), so the record is whole and only its count exceeds
    // the limit.
    record.insert(record.begin() + static_cast<std::ptrdiff_t>(pointsEnd), 16, 0);
    EXPECT_EQ(LoadError(record), tooMany);
}

TEST(FileLimitsTest, ARingWhoseQuarterRiseIsNotFiniteIsNoRing)
{
    // Measured points 1e-310 mm apart: the spline fits, the slope at the quarter point is not
    // finite. The stored quarter rise stays, so that the arch can be written.
    for (const double width : {1e-310, 1e-3}) {
        Polyline points;
        // Nine points spanning width, rising to 1e7 at the middle; with width 1e-310 they lie
        // about 1.25e-311 apart.
        for (int k = 0; k <= 8; ++k)
            points.emplace_back(width * k / 8, 1e7 * std::sin(3.14159 * k / 8));
        CArch arch(40,
                   ArchInputs{.shape = ArchShape::TrueShape,
                              .quarterRise = 250,
                              .crownThickness = 500,
                              .springingThickness = 500,
                              .strength = 5,
                              .unitWeight = 20},
                   std::make_unique<CTrueShapeData>(points, TrueShapeMethod::XZDistances, 0, 0));
        const bool tiny = width < 1e-300;
        // Geometry is built only for the 1e-3 width; for 1e-310 the arch is left without a ring.
        EXPECT_EQ(arch.GenerateGeometry(), !tiny) << width;
        EXPECT_EQ(arch.HasGeometry(), !tiny);
        EXPECT_TRUE(std::isfinite(arch.GetQuarterRise()));
        // The stored 250 stays only when the geometry fails; a built ring replaces it with the
        // computed, finite value.
        EXPECT_EQ(arch.GetQuarterRise() == 250, tiny);
    }
}

TEST(FileLimitsTest, DistributionParametersMayNotBeNegative)
{
    for (const double v : {-1.0, -kHuge}) {
        CArchive out;
        // Four doubles in record order; the third, v, is the longitudinal multiplier.
        for (const double value : {1.0, 1500.0, v, 300.0})
            out.WriteDouble(value);
        CArchive in(out.Buffer());
        CDistributionParameters p;
        try {
            in >> p;
            // Reached only if reading accepted a negative multiplier.
            ADD_FAILURE() << v;
        } catch (const CArchiveException& e) {
            // Both a small and a huge negative value are refused under the same field name.
            EXPECT_EQ(std::string(e.what()).rfind("longitudinal multiplier", 0), 0u) << e.what();
        }
    }
}

} // namespace
