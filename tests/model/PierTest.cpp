// Pier outline, levels, hit polygon, copy, equality and record.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "model/Pier.h"
#include "support/ByteBuilder.h"

namespace {

// Little-endian bytes of a record, built by hand.

void ExpectPoint(const CDoublePoint& expected, const CDoublePoint& actual, const char* what)
{
    // Coordinates agree to within 1e-9, and the label names the point that failed.
    EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
}

// p1, p2: intrados and extrados of the left arch's right springing; p3, p4: those of the
// right arch's left springing.
struct Springings {
    CDoublePoint p1, p2, p3, p4;
};

// Both springings have their intrados at level 1200 and their extrados at 1500; the intrados
// points lie 1000 apart in x, so a vertical pier here is 1000 wide.
const Springings kLevel{{9500, 1200}, {9800, 1500}, {10500, 1200}, {10200, 1500}};

// Every pier here gets unit weight 24 and strength 6, as the copy test reads back; BuildGeometry
// then derives the outline, levels and top corners from the four springing points.
CPier BuiltPier(double base, int batter, const Springings& s, double thickness = 1000)
{
    CPier pier(base, thickness, batter, 24.0, 6.0);
    pier.BuildGeometry(s.p1, s.p2, s.p3, s.p4);
    return pier;
}

TEST(PierGeometryTest, VerticalPierOutlineCornersAndReference)
{
    const CPier pier = BuiltPier(0, 0, kLevel);
    // The outline runs from base left to base right, then up the right side through the right top
    // corner, P3, P4, P2, P1 and the left top corner. Each top corner appears twice here because
    // it coincides with the intrados springing point beside it.
    const std::array<CDoublePoint, 8> outline = {{{9500, 0},
                                                  {10500, 0},
                                                  {10500, 1200},
                                                  {10500, 1200},
                                                  {10200, 1500},
                                                  {9800, 1500},
                                                  {9500, 1200},
                                                  {9500, 1200}}};
    for (int k = 0; k < 8; ++k)
        ExpectPoint(outline[k], pier.GetOutline()[k], "outline");
    ExpectPoint({9500, 1200}, pier.GetLeftTopCorner(), "left top");
    ExpectPoint({10500, 1200}, pier.GetRightTopCorner(), "right top");
    // The top centre is midway between the top corners, and the reference point takes that x at
    // level 1500, the level of P2 and P4.
    ExpectPoint({10000, 1200}, pier.GetTopCentre(), "top centre");
    ExpectPoint({10000, 1500}, pier.GetReferencePoint(), "reference");
    // From (x of P2, top) to (x of P3, base).
    EXPECT_EQ((CRect{9800, 0, 10500, 1200}), pier.GetExtent());
}

// One expected layout: the level count, the level height in metres, and the widths and levels
// listed from the top down, with one more entry than there are levels.
struct LevelCase {
    const char* name;
    double base;
    int batter;
    Springings s;
    int levels;
    double levelHeight;        // m
    std::vector<double> width; // m
    std::vector<double> level; // mm
    std::vector<CDoublePoint> levelOutline;
};

// The level count is the pier height over 500 mm, cut to a whole number and never below 1, and the
// height is shared out evenly over the levels. So 1200 mm gives 2 levels of 0.6 m, 1250 gives 2 of
// 0.625 m, and 400 gives 1.
const LevelCase kLevelCases[] = {
    // 1200 mm high: 2 levels of 600 mm, equal widths with vertical faces.
    {"Vertical1200",
     0,
     0,
     kLevel,
     2,
     0.6,
     {1.0, 1.0, 1.0},
     {1200, 600, 0},
     {{9500, 1200}, {9500, 600}, {9500, 0}, {10500, 0}, {10500, 600}, {10500, 1200}}},
    // 400 mm high: one level.
    {"Low400",
     800,
     0,
     kLevel,
     1,
     0.4,
     {1.0, 1.0},
     {1200, 800},
     {{9500, 1200}, {9500, 800}, {10500, 800}, {10500, 1200}}},
    // 1250 / 500 is cut to 2 levels.
    {"Cut1250",
     -50,
     0,
     kLevel,
     2,
     0.625,
     {1.0, 1.0, 1.0},
     {1200, 575, -50},
     {{9500, 1200}, {9500, 575}, {9500, -50}, {10500, -50}, {10500, 575}, {10500, 1200}}},
    // Springings at 1300 and 1000: the top is the lower one; a batter of 1 in 10 widens
    // every level by 2h/10.
    {"BatteredUneven",
     0,
     10,
     {{9500, 1300}, {9800, 1600}, {10500, 1000}, {10200, 1300}},
     2,
     0.5,
     {1.05, 1.15, 1.25},
     {1000, 500, 0},
     {{9500, 1000}, {9450, 500}, {9400, 0}, {10600, 0}, {10550, 500}, {10500, 1000}}},
    // A pier whose base lies above its top still gets one level.
    {"Inverted",
     1500,
     0,
     kLevel,
     1,
     -0.3,
     {1.0, 1.0},
     {1200, 1500},
     {{9500, 1200}, {9500, 1500}, {10500, 1500}, {10500, 1200}}},
};

class PierLevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(PierLevelTest, LaysOutLevelsWidthsAreasAndStepOutline)
{
    const LevelCase& c = GetParam();
    const CPier pier = BuiltPier(c.base, c.batter, c.s);
    // The count is asserted first because the loops below index the arrays by it.
    ASSERT_EQ(c.levels, pier.GetSegmentCount());
    EXPECT_NEAR(c.levelHeight, pier.GetLevelHeight(), 1e-12);
    const PierLevelValues& v = pier.GetLevelValues();
    // Every level array has one entry per level boundary, the top included, so levels + 1 entries.
    ASSERT_EQ(std::size_t(c.levels + 1), v.width.size());
    for (int i = 0; i <= c.levels; ++i) {
        EXPECT_NEAR(c.width[i], v.width[i], 1e-12) << i;
        // Each area is the width times the level height, for example 1.0 x 0.6 = 0.6 in the first
        // case.
        EXPECT_NEAR(c.width[i] * c.levelHeight, v.area[i], 1e-12) << i;
        EXPECT_NEAR(c.level[i], v.level[i], 1e-9) << i;
        // Horizontal loads start at zero after a build.
        EXPECT_EQ(0.0, v.horizontalLoad[i]);
    }
    // The level outline steps down the left face through each level boundary and back up the right
    // face, 2 x (levels + 1) points in all.
    ASSERT_EQ(c.levelOutline.size(), pier.GetLevelOutline().size());
    for (std::size_t k = 0; k < c.levelOutline.size(); ++k)
        ExpectPoint(c.levelOutline[k], pier.GetLevelOutline()[k], "level outline");
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Cases, PierLevelTest, testing::ValuesIn(kLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PierGeometryTest, BatterLeansTheBaseOutwardsFromEachSpringingLevel)
{
    // Case 3 has P1 at 1300 and P3 at 1000 with batter 10. Each base corner moves out by its own
    // springing height over 10, which is 130 on the left and 100 on the right, while both top
    // corners sit at the lower level, 1000.
    const CPier pier = BuiltPier(0, 10, kLevelCases[3].s);
    ExpectPoint({9500 - 130, 0}, pier.GetOutline()[0], "left base");
    ExpectPoint({10500 + 100, 0}, pier.GetOutline()[1], "right base");
    ExpectPoint({10500, 1000}, pier.GetOutline()[2], "right top");
    ExpectPoint({9500, 1000}, pier.GetOutline()[7], "left top");
}

TEST(PierGeometryTest, SameLevelCountKeepsTheCheckArraysAndANewCountClearsThem)
{
    CPier pier = BuiltPier(0, 0, kLevel);
    // Marking one weight and one zone point lets the test see which later calls keep them.
    pier.GetLevelValues().weight[1] = -7.5;
    pier.GetZoneOutline()[3] = CDoublePoint(1, 2);
    pier.BuildGeometry(kLevel.p1, kLevel.p2, kLevel.p3, kLevel.p4);
    // A rebuild with the same level count, 2, keeps the arrays, so the marked weight survives.
    EXPECT_EQ(-7.5, pier.GetLevelValues().weight[1]);
    // A new count of 5 resizes every array to 6 entries, all zero, and both outlines to 12 points,
    // which clears the marked zone point.
    pier.SetSegmentCount(5);
    const PierLevelValues& v = pier.GetLevelValues();
    for (const std::vector<double>* a : {&v.level, &v.width, &v.area, &v.horizontalLoad, &v.weight,
                                         &v.h, &v.v, &v.m, &v.eccentricity, &v.edgeDistance}) {
        ASSERT_EQ(6u, a->size());
        for (double x : *a)
            EXPECT_EQ(0.0, x);
    }
    EXPECT_EQ(12u, pier.GetLevelOutline().size());
    ASSERT_EQ(12u, pier.GetZoneOutline().size());
    ExpectPoint({0, 0}, pier.GetZoneOutline()[3], "zone");
    // A negative level count is refused.
    EXPECT_THROW(pier.SetSegmentCount(-1), std::invalid_argument);
}

TEST(PierTest, LoadingDefaultsHaveNoLevels)
{
    // A default pier has no levels, batter 0, unit weight 0 and no sound neighbours.
    const CPier pier;
    EXPECT_EQ(0, pier.GetSegmentCount());
    EXPECT_EQ(0, pier.GetBatter());
    EXPECT_EQ(0.0, pier.GetUnitWeight());
    EXPECT_TRUE(pier.GetLevelValues().level.empty());
    EXPECT_TRUE(pier.GetLevelOutline().empty());
    EXPECT_FALSE(pier.HasSoundNeighbours());
}

TEST(PierHitTest, HitPolygonRoundsHalvesAwayFromZero)
{
    // Coordinates ending in .5 test the rounding: 9500.5 becomes 9501, -0.5 becomes -1, -1.5
    // becomes -2, and 10499.5 becomes 10500.
    const Springings s{{9500.5, 1200}, {9800.5, 1500.5}, {10499.5, 1200}, {10200, -1.5}};
    const CPier pier = BuiltPier(-0.5, 0, s);
    // The hit polygon is the first six outline points rounded: base left, base right, right top
    // corner, P3, P4 and P2.
    const std::array<CPoint, 6> expected = {
        {{9501, -1}, {10500, -1}, {10500, 1200}, {10500, 1200}, {10200, -2}, {9801, 1501}}};
    EXPECT_EQ(expected, pier.GetHitPolygon());
}

TEST(PierTest, CopyTakesInputValuesAndTopCornersOnly)
{
    // The source carries values the copy must not take: index 4, sound neighbours set, and a built
    // outline.
    CPier built = BuiltPier(-300, 12, kLevel, 900);
    built.SetIndex(4);
    built.SetSoundNeighbours(true);
    const CPier copy(built);
    EXPECT_FALSE(copy != built);
    EXPECT_EQ(-300.0, copy.GetBaseLevel());
    EXPECT_EQ(900.0, copy.GetThickness());
    EXPECT_EQ(12, copy.GetBatter());
    EXPECT_EQ(24.0, copy.GetUnitWeight());
    EXPECT_EQ(6.0, copy.GetStrength());
    ExpectPoint(built.GetLeftTopCorner(), copy.GetLeftTopCorner(), "left top");
    ExpectPoint(built.GetRightTopCorner(), copy.GetRightTopCorner(), "right top");
    // The copy starts unbuilt, with index 0, no levels, and a zero outline and reference point.
    EXPECT_EQ(0, copy.GetIndex());
    EXPECT_FALSE(copy.HasSoundNeighbours());
    EXPECT_EQ(0, copy.GetSegmentCount());
    ExpectPoint({0, 0}, copy.GetOutline()[0], "outline");
    ExpectPoint({0, 0}, copy.GetReferencePoint(), "reference");
}

TEST(PierTest, EqualityComparesTheInputValuesOnly)
{
    const CPier base = BuiltPier(0, 8, kLevel);
    using Change = void (*)(CPier&);
    // Each lambda changes a single input value, and every one of these changes must make the piers
    // unequal.
    const Change differing[] = {
        [](CPier& p) { p.SetUnitWeight(24.5); }, [](CPier& p) { p.SetStrength(6.5); },
        [](CPier& p) { p.SetBaseLevel(1.0); },   [](CPier& p) { p.SetThickness(999.0); },
        [](CPier& p) { p.SetBatter(9); },
    };
    for (Change change : differing) {
        CPier other(base);
        change(other);
        EXPECT_TRUE(other != base);
    }
    // The index, the sound neighbours and a rebuild on other springings change nothing that !=
    // compares.
    CPier other(base);
    other.SetIndex(7);
    other.SetSoundNeighbours(true);
    other.BuildGeometry({0, 0}, {100, 100}, {1000, 300}, {900, 400});
    EXPECT_FALSE(other != base);
}

TEST(PierRecordTest, WritesTheFieldsInRecordOrder)
{
    // P2 lies below the top here, so the stored level is P2's.
    const Springings s{{9500, 1200}, {9800, 1100}, {10500, 1300}, {10200, 1500}};
    // Base -100 and top 1200 give a height of 1300 and so 2 levels; thickness 950 and batter 5 are
    // stored as given.
    CPier pier = BuiltPier(-100, 5, s, 950);
    pier.SetIndex(3);
    CArchive ar;
    pier.Serialize(ar);
    Bytes expected;
    // The fields in order are index, unit weight, strength, base level, stored level, thickness,
    // batter and level count.
    expected.Int(3).Dbl(24.0).Dbl(6.0).Dbl(-100).Dbl(1100).Dbl(950).Int(5).Int(2);
    // Next come the two top corners, both at the lower springing level, 1200.
    expected.Pt({9500, 1200}).Pt({10500, 1200});
    // Then come the first six outline points. Each base corner leans out by its springing height
    // above the base over the batter 5: 1300/5 on the left, and 1400/5 on the right, where P3 sits
    // at 1300.
    expected.Pt({9500 - 1300.0 / 5, -100}).Pt({10500 + 1400.0 / 5, -100}).Pt({10500, 1200});
    expected.Pt({10500, 1300}).Pt({10200, 1500}).Pt({9800, 1100});
    EXPECT_EQ(expected.b, ar.Buffer());
}

TEST(PierRecordTest, ReadsBackTheInputValuesAndTopCornersButNotTheOutline)
{
    CPier pier = BuiltPier(-100, 5, kLevel, 950);
    pier.SetIndex(2);
    CArchive out;
    // WriteObject adds the class record that ReadObject needs to create a CPier, and the read
    // consumes the whole buffer.
    out.WriteObject(&pier);
    CArchive in(out.Buffer());
    std::unique_ptr<CPier> read = in.ReadObject<CPier>();
    ASSERT_TRUE(read);
    EXPECT_FALSE(*read != pier);
    EXPECT_EQ(0u, in.BytesLeft());
    ExpectPoint({9500, 1200}, read->GetLeftTopCorner(), "left top");
    ExpectPoint({10500, 1200}, read->GetRightTopCorner(), "right top");
    // Only the stored input values and top corners come back; the levels stay empty and the
    // outline stays zero.
    EXPECT_EQ(0, read->GetSegmentCount());
    ExpectPoint({0, 0}, read->GetOutline()[4], "outline");
    // The next rebuild restores the outline.
    read->BuildGeometry(kLevel.p1, kLevel.p2, kLevel.p3, kLevel.p4);
    for (int k = 0; k < 8; ++k)
        ExpectPoint(pier.GetOutline()[k], read->GetOutline()[k], "rebuilt");
}

TEST(PierRecordTest, ARecordCutShortRaisesEndOfFile)
{
    CPier pier = BuiltPier(0, 0, kLevel);
    CArchive out;
    pier.Serialize(out);
    const std::vector<uint8_t>& full = out.Buffer();
    // The index takes 4 bytes, then four doubles, the thickness 8, the batter and level count 4
    // each, and eight 16-byte points, 180 bytes in all.
    ASSERT_EQ(4u + 4 * 8 + 8 + 4 + 4 + 8 * 16, full.size());
    // Every prefix, from empty to one byte short, must throw EndOfFile rather than yield a partly
    // read pier.
    for (std::size_t size = 0; size < full.size(); ++size) {
        CArchive in(std::vector<uint8_t>(full.begin(), full.begin() + size));
        CPier read;
        try {
            read.Serialize(in);
            ADD_FAILURE() << "no error at " << size << " bytes";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(ArchiveError::EndOfFile, e.Kind()) << size;
        }
    }
}

} // namespace
