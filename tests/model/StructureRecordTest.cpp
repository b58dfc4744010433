// The structure record of the bridge file and the stored distribution parameters: exact
// bytes, round trips, the loader's conversions and its refusal of malformed records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/Structure.h"
#include "support/ByteBuilder.h"
#include "support/ScriptedMessageService.h"
#include "support/TestBridges.h"

using test_bridges::OneArchBridge;
using test_bridges::ThreeArchBridge;

namespace {

// Items 1 to 5: the counts and nine empty texts.
void WriteCountsAndTexts(Bytes& w, int arches, int segments, int piers)
{
    // Item 1 is written as zero, and items 2 to 4 are the arch, segment and pier counts. Each is
    // four bytes, so the counts sit at offsets 4, 8 and 12, which the malformed cases and the
    // segment-count patch rely on.
    w.Int(0);
    w.Int(arches);
    w.Int(segments);
    w.Int(piers);
    // The nine texts hold the details block, in the same slots the exact-bytes test fills with
    // names, date and location.
    for (int i = 0; i < 9; ++i)
        w.Str("");
}

// Items 8 to 10 with the given extent.
void WriteExtentAndFlags(Bytes& w, const CRect& extent)
{
    // The extent is written as four whole numbers in the order left, top, right, bottom.
    w.Int(extent.left);
    w.Int(extent.top);
    w.Int(extent.right);
    w.Int(extent.bottom);
    // Three zero items follow the extent, as they do in the exact-bytes record.
    for (int i = 0; i < 3; ++i)
        w.Int(0);
    // These are the three same-for-all flags (base level, batter, backing), all set.
    for (int i = 0; i < 3; ++i)
        w.Int(1);
}

// The record of a circular arch (its class record or reference comes first).
void WriteArchRecord(Bytes& w, int index, int segments, double springing = 400.0)
{
    // Each call writes one arch record with its left-hand point at (100, 50), so every arch
    // written by the helper has the same geometry.
    w.Int(0);
    w.Int(0);
    w.Pt(CDoublePoint(100, 50));
    w.Int(index);
    w.Str("Circular");
    // The values are span, rise, a zero, crown thickness, springing thickness, strength and unit
    // weight, matching the ArchInputs of the exact-bytes test. A springing value below the crown's
    // 300 (for example 250) makes the loader raise its equal-thickness notice.
    for (double v : {4000.0, 1000.0, 0.0, 300.0, springing, 5.5, 20.5})
        w.Dbl(v);
    w.Int(3);
    w.Int(segments);
    // The mortar loss of 10 matches `.mortarLoss = 10` in the exact-bytes test.
    w.Dbl(10);
    w.Word(0);
    w.Pt(CDoublePoint(0, 0));
}

// These are the bytes of an abutment holding a new structure's defaults (base level 0, thickness
// 1000, unit weight 20, strength 5), followed by five zero points.
void WriteDefaultAbutmentRecord(Bytes& w)
{
    for (double v : {0.0, 1000.0, 0.0, 20.0, 5.0})
        w.Dbl(v);
    for (int i = 0; i < 5; ++i)
        w.Pt(CDoublePoint(0, 0));
}

// Serializing into a default-constructed archive stores, and the bytes are returned for comparison
// or for loading again.
std::vector<uint8_t> Store(CStructure& s)
{
    CArchive ar;
    s.Serialize(ar);
    return ar.Buffer();
}

// The document sets the header's fields before the record is read and the road's flag after.
struct Header {
    int skewAngle = 0;
    SkewMode skewMode = SkewMode::CentresOnSquare;
    int availableWidth = 0;
    DistributionMode mode = DistributionMode::CS454;
    LiveLoadPressure pressure = LiveLoadPressure::Active;
    bool overlayAsTrack = false;
};

// This captures the fields the record does not carry, so a load can be given the same header the
// written structure had.
Header HeaderOf(const CStructure& s)
{
    return Header{s.GetSkewAngle(),        s.GetSkewMode(),         s.GetAvailableWidth(),
                  s.GetDistributionMode(), s.GetLiveLoadPressure(), s.GetOverlayAsTrack()};
}

// The load follows the document's order: header fields first, then the record, then the overlay
// flag.
std::unique_ptr<CStructure> Load(const std::vector<uint8_t>& bytes, const Header& h = {})
{
    auto s = std::make_unique<CStructure>();
    s->SetSkew(h.skewAngle, h.skewMode);
    s->SetAvailableWidth(h.availableWidth);
    s->SetDistributionMode(h.mode);
    s->SetLiveLoadPressure(h.pressure);
    CArchive ar(bytes);
    s->Serialize(ar);
    // The overlay flag has to come last, because SetOverlayAsTrack is ignored while there is no
    // road, and the road only exists once the record has been read.
    s->SetOverlayAsTrack(h.overlayAsTrack);
    return s;
}

// Points of a half circle of radius 2000 from (0, 0) to (4000, 0), as X/Z offsets or as
// tapes from anchors at both springings.
Polyline HalfCircle(bool tapes)
{
    Polyline points;
    for (int k = 0; k <= 6; ++k) {
        // Seven points step t from 0 to π in sixths. k = 0 gives (0, 0), k = 3 gives (2000, 2000)
        // and k = 6 gives (4000, 0).
        const double t = M_PI * k / 6.0;
        // In tape form each point becomes its distances from (0, 0) and from (4000, 0). For k = 3
        // both tapes are hypot(2000, 2000), about 2828.4.
        const CDoublePoint p(2000 - 2000 * std::cos(t), 2000 * std::sin(t));
        if (tapes)
            points.emplace_back(std::hypot(p.x, p.y), std::hypot(4000 - p.x, p.y));
        else
            points.push_back(p);
    }
    return points;
}

} // namespace

// ---- exact bytes ----

TEST(StructureRecord, OneArchRecordMatchesTheFileFormat)
{
    CStructure s;
    BridgeDetails d;
    d.creatorName = "Ann";
    d.checkerName = "Bo";
    d.date = "2024-05-01";
    d.bridgeName = "Mill";
    d.bridgeLocation = "North";
    d.bridgeNumber = "B-1";
    d.companyName = "Works";
    s.SetDetails(d);
    s.SetSameBaseLevelForAll(false);
    s.SetSameBackingForAll(false);
    s.InsertArch(0, true,
                 ArchInputs{.shape = ArchShape::Circular,
                            .lhs = CDoublePoint(100, 50),
                            .span = 4000,
                            .rise = 1000,
                            .crownThickness = 300,
                            .springingThickness = 400,
                            .strength = 5.5,
                            .unitWeight = 20.5,
                            .mortarLoss = 10});
    s.SetBacking(1, BackingType::FlatTop, 1200, 600, 19.5);
    s.SetFill(18.0, 32);
    s.SetRoad(RoadMethod::TwoPoint, {{-1000, 2500}, {5000, 2600}}, 2, 200, 23.0, 50, 18.5);
    // The extent is checked first, so the four extent integers written after the fill are known to
    // match what the structure stores.
    ASSERT_EQ(s.GetExtent(), (CRect{-200, -2200, 200, 1800}));

    Bytes w;
    // The counts are one arch, 40 segments and no piers.
    w.Int(0);
    w.Int(1);
    w.Int(40);
    w.Int(0);
    // The texts appear in file order. The two empty ones are detail fields the test leaves unset.
    for (const char* text : {"Ann", "Bo", "", "2024-05-01", "Mill", "North", "B-1", "Works", ""})
        w.Str(text);
    w.Class("CRoad"); // class 1, the road 2
    w.Dbl(0);
    w.Dbl(0);
    w.Int(1);
    w.Int(3);
    w.Int(1);
    // After the three integers come SetRoad's four numbers in call order (200, 23.0, 50, 18.5),
    // then a zero.
    for (double v : {200.0, 23.0, 50.0, 18.5, 0.0})
        w.Dbl(v);
    // This is the point count passed to SetRoad, followed by the two input points.
    w.Int(2);
    w.Int(0);
    w.Pt(CDoublePoint(-1000, 2500));
    w.Pt(CDoublePoint(5000, 2600));
    // Nine further points follow, three each of (0, 0), (1, 1) and (2, 2).
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < 3; ++i)
            w.Pt(CDoublePoint(g, g));
    }
    w.Class("CFill"); // class 3, the fill 4
    // The fill's unit weight is a double and its angle a whole number, as SetFill(18.0, 32) keeps
    // whole degrees.
    w.Dbl(18.0);
    w.Int(32);
    // This is the extent asserted above, written as left, top, right, bottom.
    w.Int(-200);
    w.Int(-2200);
    w.Int(200);
    w.Int(1800);
    w.Int(0);
    w.Int(0);
    w.Int(0);
    w.Int(0);         // same base level
    w.Int(1);         // same batter
    w.Int(0);         // same backing
    w.Class("CArch"); // class 5, the arch 6
    WriteArchRecord(w, 0, 40);
    w.Class("CAbutment"); // class 7, left abutment 8
    WriteDefaultAbutmentRecord(w);
    // A reference word takes the place of a second class record, so the right abutment reuses the
    // CAbutment class written just before.
    w.Word(0x8007); // right abutment 9
    WriteDefaultAbutmentRecord(w);
    // SetBacking(1, …) set the first arch's right backing. The left one is written as a null word.
    w.Word(0); // the left backing is None
    w.Class("CBacking");
    w.Int(1);
    w.Int(1);
    // These are SetBacking's width, height and unit weight, then 5.0.
    for (double v : {1200.0, 600.0, 19.5, 5.0})
        w.Dbl(v);
    w.Int(0);
    w.Int(0);
    w.Pt(CDoublePoint(0, 0));

    // The whole record must match byte for byte, so any change to field order or width fails here.
    EXPECT_EQ(Store(s), w.b);
}

// ---- round trips ----

struct RoundTripCase {
    const char* name;
    RoadMethod method;
    Polyline points;
    double overlayDepth;
    // This counts how many arches are replaced by measured shapes: 0 means none, 1 means X/Z
    // distances, and 2 means X/Z and two tapes.
    int measuredShapes; // 0 none, 1 X/Z distances, 2 X/Z and two tapes
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.name;
}

class StructureRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

std::unique_ptr<CStructure> RoundTripBridge(const RoundTripCase& c)
{
    auto s = ThreeArchBridge();
    s->SetSkew(10, SkewMode::CentresOnSkew);
    // These header fields are not in the record. The round-trip test passes them to Load through
    // HeaderOf.
    s->SetAvailableWidth(7300);
    s->SetDistributionMode(DistributionMode::EN1991);
    s->SetLiveLoadPressure(LiveLoadPressure::AtRest);
    BridgeDetails d = s->GetDetails();
    // A non-ASCII location text checks that texts survive the store and load unchanged.
    d.bridgeLocation = "Brücke über die Mühle";
    d.creatorName = "A. Engineer";
    s->SetDetails(d);
    s->SetSameBatterForAll(false);
    s->SetRoad(c.method, c.points, static_cast<int>(c.points.size()), 250, 23.0, c.overlayDepth,
               18.0);
    s->SetOverlayAsTrack(true);
    // With k = 0, arch 2 becomes an X/Z measured shape at x = 16000. With k = 1, arch 1 becomes a
    // two-tape shape at x = 8000. So a count of 2 yields both kinds of measured shape.
    for (int k = 0; k < c.measuredShapes; ++k) {
        const bool tapes = k == 1;
        CTrueShapeData shape(HalfCircle(tapes),
                             tapes ? TrueShapeMethod::TwoTapes : TrueShapeMethod::XZDistances, 0,
                             0);
        // Removing an arch and then inserting it before the same index keeps the replacement in
        // the removed arch's position.
        s->RemoveArch(2 - k);
        s->InsertArch(2 - k, true,
                      ArchInputs{.shape = ArchShape::TrueShape,
                                 .lhs = CDoublePoint(16000 - 8000 * k, 0),
                                 .crownThickness = 450,
                                 .springingThickness = 500,
                                 .strength = 7.0,
                                 .unitWeight = 22.0,
                                 .skewAngle = 10,
                                 .skewMode = SkewMode::CentresOnSkew},
                      &shape);
    }
    s->RebuildGeometry();
    return s;
}

TEST_P(StructureRoundTrip, ReadingWhatWasWrittenGivesAnEqualStructure)
{
    const auto written = RoundTripBridge(GetParam());
    const std::vector<uint8_t> bytes = Store(*written);
    // The scripted message service is in scope, so any message shown during the read fails the
    // test.
    ScriptedMessageService messages;
    const auto read = Load(bytes, HeaderOf(*written));

    // Only `!=` is used, because that is the comparison the structure provides for its input
    // values.
    EXPECT_FALSE(*read != *written);
    EXPECT_FALSE(read->IsNewBridge());
    EXPECT_EQ(read->GetExtent(), written->GetExtent());
    EXPECT_EQ(read->GetDetails(), written->GetDetails());
    ASSERT_EQ(read->GetArchCount(), 3);
    ASSERT_EQ(read->GetPierCount(), 2);
    for (int i = 0; i < 3; ++i) {
        const CArch& arch = *read->GetArch(i);
        EXPECT_EQ(arch.GetSkewAngle(), 10);
        EXPECT_EQ(arch.GetSkewMode(), SkewMode::CentresOnSkew);
        // Each arch takes the structure's segment count on load, and the bridge keeps the default
        // of 40.
        EXPECT_EQ(arch.GetSegmentCount(), 40);
        EXPECT_EQ(arch.GetShape(), written->GetArch(i)->GetShape());
        EXPECT_EQ(arch.GetTrueShapeData() != nullptr,
                  written->GetArch(i)->GetTrueShapeData() != nullptr);
    }
    // std::as_const picks the const overload, which returns const pointers.
    const std::vector<const CBacking*> backings = std::as_const(*read).GetBackings();
    const std::vector<const CBacking*> original = std::as_const(*written).GetBackings();
    for (std::size_t k = 0; k < backings.size(); ++k) {
        ASSERT_NE(backings[k], nullptr);
        EXPECT_FALSE(*backings[k] != *original[k]) << k;
    }
    ASSERT_NE(read->GetRoad(), nullptr);
    EXPECT_EQ(read->GetRoad()->GetMethod(), GetParam().method);
    EXPECT_TRUE(read->GetOverlayAsTrack());

    // Geometry is compared only after both sides rebuild it from their inputs, so the check covers
    // what the read inputs produce.
    read->RebuildGeometry();
    written->RebuildGeometry();
    EXPECT_EQ(read->GetBridgeProfile(), written->GetBridgeProfile());
    EXPECT_EQ(read->GetRoad()->GetSurfaceLine(), written->GetRoad()->GetSurfaceLine());
    EXPECT_EQ(read->GetFill()->GetOutline(), written->GetFill()->GetOutline());
    EXPECT_EQ(read->GetExtent(), written->GetExtent());
}

const Polyline kSplinePoints = {{-2000, 4000}, {2000, 4100},  {6000, 4300},  {10000, 4500},
                                {14000, 4600}, {18000, 4500}, {22000, 4300}, {26000, 4100}};

// The cases cover each road method, with and without overlay depth, plus one and two measured arch
// shapes. The piecewise case repeats x = 8000 to make a vertical step.
const RoundTripCase kRoundTripCases[] = {
    {"OnePoint", RoadMethod::OnePoint, {{1234, 4200}}, 0, 0},
    {"TwoPoint", RoadMethod::TwoPoint, {{-1000, 4000}, {24000, 4400}}, 60, 0},
    {"ThreePoint", RoadMethod::ThreePoint, {{-1000, 4000}, {11000, 4700}, {24000, 4100}}, 0, 0},
    {"Spline", RoadMethod::MultiPointSpline, kSplinePoints, 80, 0},
    {"PiecewiseLinear",
     RoadMethod::MultiPointLinear,
     {{-1000, 4000}, {8000, 4500}, {8000, 4600}, {24000, 4200}},
     0,
     0},
    {"MeasuredShape", RoadMethod::MultiPointSpline, kSplinePoints, 0, 1},
    {"TwoMeasuredShapes", RoadMethod::TwoPoint, {{-1000, 4000}, {24000, 4400}}, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, StructureRoundTrip, ::testing::ValuesIn(kRoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StructureRecord, EmptyStructureRoundTrips)
{
    CStructure s;
    // An empty structure stores null road and fill, reads them back as null, and ends with no
    // arches.
    const auto read = Load(Store(s));
    EXPECT_FALSE(*read != s);
    EXPECT_EQ(read->GetRoad(), nullptr);
    EXPECT_EQ(read->GetFill(), nullptr);
    EXPECT_EQ(read->GetArchCount(), 0);
}

TEST(StructureRecord, MissingAbutmentsAreWrittenAsNullAndReadAsMissing)
{
    auto s = OneArchBridge();
    // The left abutment is made missing through SetAbutment's exists flag and the right one
    // through SetAbutmentExists, so both paths are stored.
    s->SetAbutment(0, false, -100, 1500, 21, 6);
    s->SetAbutmentExists(1, false);
    const auto read = Load(Store(*s));
    EXPECT_FALSE(read->GetAbutment(0).Exists());
    EXPECT_FALSE(read->GetAbutment(1).Exists());
}

TEST(StructureRecord, NoneBackingReadsBackWithItsArchUnitWeight)
{
    auto s = OneArchBridge();
    // The 500, 200 and 17.0 given here do not survive. After the round trip the None backing has
    // zero size and unit weight 20.
    s->SetBacking(0, BackingType::None, 500, 200, 17.0);
    const auto read = Load(Store(*s));
    const CBacking* backing = read->GetArch(0)->GetBacking(0);
    ASSERT_NE(backing, nullptr);
    EXPECT_EQ(backing->GetType(), BackingType::None);
    EXPECT_EQ(backing->GetWidth(), 0.0);
    EXPECT_EQ(backing->GetHeight(), 0.0);
    EXPECT_EQ(backing->GetUnitWeight(), 20.0);
}

TEST(StructureRecord, LoadingReplacesWhatTheRecordHolds)
{
    auto source = ThreeArchBridge(false, false);
    // The target starts with a road and fill. Loading a record without them must clear both, not
    // keep the old ones.
    auto target = ThreeArchBridge();
    CArchive ar(Store(*source));
    target->Serialize(ar);
    EXPECT_EQ(target->GetArchCount(), 3);
    EXPECT_EQ(target->GetPierCount(), 2);
    EXPECT_EQ(target->GetRoad(), nullptr);
    EXPECT_EQ(target->GetFill(), nullptr);
}

TEST(StructureRecord, ArchesTakeTheStructureSegmentCount)
{
    auto s = ThreeArchBridge();
    std::vector<uint8_t> bytes = Store(*s);
    // Counts are little-endian, so byte 8 is the low byte of the segment count, and 40 becomes 20.
    bytes[8] = 20; // item 3, the structure's segment count
    const auto read = Load(bytes);
    EXPECT_EQ(read->GetSegmentCount(), 20);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read->GetArch(i)->GetSegmentCount(), 20);
}

TEST(StructureRecord, ExtentIsKeptAsRead)
{
    Bytes w;
    WriteCountsAndTexts(w, 0, 40, 0);
    // These two null words are the absent road and fill.
    w.Word(0);
    w.Word(0);
    // The extent has left > right and top > bottom. It is expected back unchanged, not reordered.
    WriteExtentAndFlags(w, CRect{500, 300, -500, -300});
    // The null abutments load as missing abutments.
    w.Word(0);
    w.Word(0);
    const auto read = Load(w.b);
    EXPECT_EQ(read->GetExtent(), (CRect{500, 300, -500, -300}));
    EXPECT_FALSE(read->GetAbutment(0).Exists());
}

// ---- refused records ----

// The read shows nothing itself (the test's message service fails on any message): what it
// noticed is left on the archive in file order, the null arch last.
TEST(StructureRecord, NullArchIsNoticedAfterTheRepairsBeforeItAndFailsTheLoad)
{
    Bytes w;
    // Two arches and one pier are declared, but only one arch record follows. Its springing
    // thickness of 250 is below the crown's 300, so a repair notice comes before the null second
    // arch.
    WriteCountsAndTexts(w, 2, 40, 1);
    w.Word(0);
    w.Word(0);
    WriteExtentAndFlags(w, CRect{});
    w.Class("CArch");
    WriteArchRecord(w, 0, 40, 250.0);
    w.Word(0);
    CStructure s;
    CArchive ar(w.b);
    // The failure is a CReportedArchiveException, and the messages are collected on the archive,
    // not shown.
    EXPECT_THROW(s.Serialize(ar), CReportedArchiveException);
    const std::vector<std::string> expected = {
        "Data in .brg file has ring thickness at springing less than that at crown. Setting to "
        "equal.",
        "NULL Arch Object!1"};
    EXPECT_EQ(ar.TakeNotices(), expected);
    // TakeNotices drains the list, so a second call is empty.
    EXPECT_TRUE(ar.TakeNotices().empty());
}

TEST(StructureRecord, NullPierIsAFormatError)
{
    Bytes w;
    WriteCountsAndTexts(w, 2, 40, 1);
    w.Word(0);
    w.Word(0);
    WriteExtentAndFlags(w, CRect{});
    w.Class("CArch"); // class 1, arch 2
    WriteArchRecord(w, 0, 40);
    // A reference word reuses the CArch class record written for the first arch.
    w.Word(0x8001);
    WriteArchRecord(w, 1, 40);
    w.Word(0);
    w.Word(0);
    w.Word(0); // the pier
    for (int k = 0; k < 4; ++k)
        w.Word(0);
    // A try/catch is used rather than EXPECT_THROW so the error kind can be checked as Format.
    try {
        Load(w.b);
        FAIL() << "a null pier was accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.Kind(), ArchiveError::Format);
    }
}

struct MalformedCase {
    const char* name;
    std::size_t offset; // where the replacement goes, from the start or from `after`
    std::vector<uint8_t> replacement;
    ArchiveError error;
    // For example, "CFill" with offset 4 targets the final 'l'. Replacing it with 'm' gives an
    // unknown class name.
    const char* after = nullptr; // text whose first occurrence the offset counts from
};

void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<uint8_t> LittleInt(int32_t v)
{
    // The value is split into four bytes, lowest first. For example, 900 = 0x384 gives 0x84, 0x03,
    // 0, 0, and -1 gives four 0xFF bytes.
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 24)};
}

class StructureMalformed : public ::testing::TestWithParam<MalformedCase> {};

// Two arches, one pier: the counts are items 2 to 4 at offsets 4, 8 and 12.
TEST_P(StructureMalformed, RefusedWithTheArchiveError)
{
    // The three-arch bridge is cut down to two arches and one pier, so the stored counts are 2 and
    // 1.
    auto s = ThreeArchBridge();
    s->RemoveArch(2);
    s->RemovePier(1);
    std::vector<uint8_t> bytes = Store(*s);
    const MalformedCase& c = GetParam();
    auto at = bytes.begin() + static_cast<std::ptrdiff_t>(c.offset);
    if (c.after) {
        const std::string text = c.after;
        at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
        // The test stops if the anchor text is absent, so the offset never lands outside the
        // record.
        ASSERT_NE(at, bytes.end());
        at += static_cast<std::ptrdiff_t>(c.offset);
    }
    // The replacement overwrites bytes in place, and the record keeps its length.
    std::copy(c.replacement.begin(), c.replacement.end(), at);
    try {
        Load(bytes);
        FAIL() << "the record was accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.Kind(), c.error) << e.what();
    }
}

const MalformedCase kMalformedCases[] = {
    {"NoPierBetweenTwoArches", 12, LittleInt(0), ArchiveError::Format},
    {"TwoPiersForTwoArches", 12, LittleInt(2), ArchiveError::Format},
    {"OneArchWithAPier", 4, LittleInt(1), ArchiveError::Format},
    {"NegativeArchCount", 4, LittleInt(-1), ArchiveError::Format},
    {"HugeArchCount", 4, LittleInt(0x7FFFFFFF), ArchiveError::Format},
    {"ArchesBeyondTheData", 4,
     [] {
         // The twelve bytes replace items 2 to 4 with 900 arches, 40 segments and 899 piers. The
         // counts are consistent with each other, but far more than the record holds.
         std::vector<uint8_t> v = LittleInt(900);
         const std::vector<uint8_t> p = LittleInt(899);
         v.insert(v.end(), {40, 0, 0, 0});
         v.insert(v.end(), p.begin(), p.end());
         return v;
     }(),
     ArchiveError::Format},
    {"NegativeSegmentCount", 8, LittleInt(-40), ArchiveError::Format},
    {"HugeSegmentCount", 8, LittleInt(1 << 30), ArchiveError::Format},
    {"UnknownClassName", 4, {'m'}, ArchiveError::BadClass, "CFill"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StructureMalformed, ::testing::ValuesIn(kMalformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StructureMalformed, RecordCutShortAnywhereFails)
{
    auto s = ThreeArchBridge();
    s->RemoveArch(2);
    s->RemovePier(1);
    CTrueShapeData shape(HalfCircle(false), TrueShapeMethod::XZDistances, 0, 0);
    s->GetArch(1)->SetShape(ArchShape::TrueShape);
    s->GetArch(1)->SetTrueShapeData(&shape);
    s->RebuildGeometry();
    const std::vector<uint8_t> bytes = Store(*s);
    ScriptedMessageService messages;
    // The intact record must load first, so every failure in the loop is caused by the cut alone.
    ASSERT_NO_THROW(Load(bytes));
    // Every prefix from empty to one byte short is tried. The second arch's measured shape puts
    // some cuts inside the shape data.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<uint8_t> cut(bytes.begin(),
                                       bytes.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(Load(cut), CArchiveException) << "cut at " << size;
    }
}

TEST(StructureMalformed, ExtentCutShortIsAnEndOfFile)
{
    Bytes w;
    WriteCountsAndTexts(w, 0, 40, 0);
    w.Word(0);
    w.Word(0);
    const std::size_t extent = w.b.size();
    WriteExtentAndFlags(w, CRect{1, 2, 3, 4});
    // The sixteen cuts run from before the first extent byte to one byte short of the fourth
    // integer. Each one must be reported as EndOfFile.
    for (std::size_t cut = extent; cut < extent + 16; ++cut) {
        const std::vector<uint8_t> bytes(w.b.begin(),
                                         w.b.begin() + static_cast<std::ptrdiff_t>(cut));
        try {
            Load(bytes);
            ADD_FAILURE() << "cut at " << cut << " was accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.Kind(), ArchiveError::EndOfFile) << "cut at " << cut;
        }
    }
}

// ---- distribution parameters ----

TEST(StructureDistributionParameters, DefaultsAndIsDefault)
{
    const CDistributionParameters p;
    EXPECT_EQ(p.GetTransverseMultiplier(), 1.0);
    EXPECT_EQ(p.GetTransverseConstant(), 1500.0);
    EXPECT_EQ(p.GetLongitudinalMultiplier(), 1.0);
    EXPECT_EQ(p.GetLongitudinalConstant(), 300.0);
    EXPECT_TRUE(p.IsDefault());
    // Pointers to the four setters let one loop change each parameter in turn.
    void (CDistributionParameters::*setters[])(double) = {
        &CDistributionParameters::SetTransverseMultiplier,
        &CDistributionParameters::SetTransverseConstant,
        &CDistributionParameters::SetLongitudinalMultiplier,
        &CDistributionParameters::SetLongitudinalConstant};
    for (auto setter : setters) {
        CDistributionParameters changed;
        (changed.*setter)(1500.0001);
        EXPECT_FALSE(changed.IsDefault());
        EXPECT_TRUE(changed != p);
    }
}

TEST(StructureDistributionParameters, StoredAsFourDoublesInOrder)
{
    // The constructor arguments are transverse multiplier, transverse constant, longitudinal
    // multiplier and longitudinal constant, as the setters and defaults show.
    const CDistributionParameters p(1.25, 1400, 0.75, 350);
    CArchive out;
    out << p;
    Bytes w;
    for (double v : {1.25, 1400.0, 0.75, 350.0})
        w.Dbl(v);
    EXPECT_EQ(out.Buffer(), w.b);

    CDistributionParameters serialized(1.25, 1400, 0.75, 350);
    CArchive viaSerialize;
    // Serialize on a storing archive must produce the same bytes as operator<<.
    serialized.Serialize(viaSerialize);
    EXPECT_EQ(viaSerialize.Buffer(), w.b);

    CArchive in(w.b);
    CDistributionParameters read;
    in >> read;
    EXPECT_EQ(read, p);
}

TEST(StructureDistributionParameters, RefusesWrongDirectionShortAndNonFiniteData)
{
    CDistributionParameters p;
    // An archive built from bytes is a loading archive. The 32 bytes are exactly four doubles, so
    // only the direction is wrong.
    CArchive loading(std::vector<uint8_t>(32, 0));
    try {
        loading << p;
        ADD_FAILURE() << "wrote to a loading archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.Kind(), ArchiveError::WrongDirection);
    }
    // A default-constructed archive is a storing archive, so reading from it is refused.
    CArchive storing;
    try {
        storing >> p;
        ADD_FAILURE() << "read from a storing archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.Kind(), ArchiveError::WrongDirection);
    }
    // 31 bytes is one byte short of four doubles.
    CArchive shortData(std::vector<uint8_t>(31, 0));
    EXPECT_THROW(shortData >> p, CArchiveException);

    Bytes w;
    // The NaN sits in the second slot, so rejecting it needs a check on each value, not only the
    // first.
    for (double v : {1.0, std::nan(""), 1.0, 300.0})
        w.Dbl(v);
    CArchive nonFinite(w.b);
    try {
        nonFinite >> p;
        ADD_FAILURE() << "accepted a value that is not finite";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.Kind(), ArchiveError::Format);
    }
    // None of the failed reads may change p, which keeps its defaults.
    EXPECT_TRUE(p.IsDefault()) << "a failed read leaves the values";
}
