// Report text helpers: signed numbers, margin and joint marks, the share percentage and
// formatting that ignores the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

#include "assessment/ThrustLineChecks.h"
#include "model/Structure.h"
#include "report/ReportFormat.h"
#include "support/PlantedResults.h"
#include "support/TestBridges.h"

namespace {

TEST(ReportFormatTest, FormatSignedShowsPlusOnlyAboveZero)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{12.5, "+12.50"}, {-3.0, "-3.00"},  {0.0, "0.00"},     {-0.0, "0.00"},
                 {0.004, "+0.00"}, {-0.004, "0.00"}, {-0.005, "-0.01"}, {-1234.567, "-1234.57"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatSigned(c.value), c.text) << c.value;
}

// Each helper drops the sign once its own rounded text is zero: -0.5 and -0.3 give "0" whole but
// keep "-0.50" and "-0.30" with two decimals, while -0.6 already reaches "-1".
TEST(ReportFormatTest, NumbersThatShowZeroHaveNoSign)
{
    const struct {
        double value;
        const char* whole;
        const char* twoDecimals;
    } cases[] = {{-0.0, "0", "0.00"},         {-0.004, "0", "0.00"},  {-0.3, "0", "-0.30"},
                 {-0.5, "0", "-0.50"},        {-0.6, "-1", "-0.60"},  {0.3, "0", "0.30"},
                 {-100.0, "-100", "-100.00"}, {-1e-300, "0", "0.00"}, {2.345, "2", "2.35"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Number0(c.value), c.whole) << c.value;
        EXPECT_EQ(Number2(c.value), c.twoDecimals) << c.value;
    }
}

// Zero and above get no mark, and each threshold belongs to the milder tier: -10.0 has one star
// and -10.5 two, -20.0 two and -20.5 three.
TEST(ReportFormatTest, MarginMarksGrowBelowZeroTenAndTwenty)
{
    const struct {
        double value;
        const char* marks;
    } cases[] = {{5.0, ""},     {0.0, ""},     {-0.5, "*"},    {-10.0, "*"},
                 {-10.5, "**"}, {-20.0, "**"}, {-20.5, "***"}, {-25.0, "***"}};
    for (const auto& c : cases)
        EXPECT_EQ(MarginMarks(c.value), c.marks) << c.value;
}

TEST(ReportFormatTest, SharePercentRoundsHundredthsThenCutsThePercent)
{
    const struct {
        double q;
        double percent;
    } cases[] = {{0.3799, 37.0}, {0.37996, 38.0}, {0.0, 0.0},
                 {1.0, 100.0},   {0.97849, 97.0}, {-0.0551, -5.0}};
    for (const auto& c : cases)
        EXPECT_EQ(SharePercent(c.q), c.percent) << c.q;
}

TEST(ReportFormatTest, FormatTextKeepsTheDecimalPointInAnyLocale)
{
    // Copied into a string, since the pointer setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A failing setlocale leaves the locale unchanged, so skipping here needs no restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", 1.5);
    EXPECT_STREQ(probe, "1,50"); // the locale is really in force
    // FormatText must write points even though snprintf, as just shown, writes commas under this
    // locale.
    EXPECT_EQ(FormatText("%.2f\t%.0f\t%d", 1.5, 2.5e3, 7), "1.50\t2500\t7");
    EXPECT_EQ(FormatSigned(2.25), "+2.25");
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(ReportFormatTest, FormatTextTakesTextOnlyAsArguments)
{
    // Text passed as an argument is copied verbatim, so its %d and %s are not read as directives;
    // only the format's own %% becomes one percent sign.
    EXPECT_EQ(FormatText("%s\t%d", "100% %d %s", 3), "100% %d %s\t3");
    EXPECT_EQ(FormatText("\t[kN]\t[kN]\t[%%]"), "\t[kN]\t[kN]\t[%]");
    // Empty cells stay as nothing between two tabs, and an empty list joins to an empty string.
    EXPECT_EQ(JoinCells({"a", "", "b"}), "a\t\tb");
    EXPECT_EQ(JoinCells({}), "");
}

// One circular arch with a flat-top backing on its left; the final line's zone is set by
// hand joint by joint.
class ReportJointMarksTest : public ::testing::Test {
protected:
    // Twenty segments give joints 0 to 20, so joint 10 is the crown used below; the geometry is
    // rebuilt after the segment count and backing are set, and only then is m_arch read.
    void SetUp() override
    {
        m_structure.InsertArch(0, true, test_bridges::CircularArch(6000, 2000, 400, 500));
        m_structure.SetSegmentCount(20);
        m_structure.SetBacking(0, BackingType::FlatTop, 1500, 1500, 21.0);
        m_structure.RebuildGeometry();
        m_arch = m_structure.GetArch(0);
        ASSERT_TRUE(m_arch->HasGeometry());
    }

    // Zone of joint j from lower to upper (m along the joint), in the ring.
    void SetZone(int j, double lower, double upper)
    {
        // Writes straight into the arch's final thrust line, clearing the backing flag so the
        // joint's zone lies in the ring, then reruns BuildZoneLines on the edited limits.
        CThrustLine& line = PlantResults(*m_arch).final.line;
        line.GetLowerLimits()[j] = lower;
        line.GetUpperLimits()[j] = upper;
        line.GetBackingFlags()[j] = 0;
        ThrustLineChecks(*m_arch).BuildZoneLines(line);
    }

    // Zone of joint j leaving the extrados into the backing, its upper edge `above` m over
    // the extrados point.
    void SetBackingZone(int j, double above)
    {
        CThrustLine& line = PlantResults(*m_arch).final.line;
        // Flag 1 makes the joint use the backing limits, whose lower edge sits on the extrados
        // point.
        line.GetBackingFlags()[j] = 1;
        line.GetBackingLowerLimits()[j] = 0.0;
        line.GetBackingUpperLimits()[j] = above;
        ThrustLineChecks(*m_arch).BuildZoneLines(line);
    }

    CStructure m_structure;
    CArch* m_arch = nullptr;
};

// Limits are in m along the joint, so millimetres are divided by 1000; a lower limit below zero
// passes the intrados and gets dashes, an upper one past the joint length passes the extrados and
// gets stars, with 10 and 20 mm in the milder tier.
TEST_F(ReportJointMarksTest, MarksGrowAboveTenAndTwentyMillimetres)
{
    const int crown = 10;
    const double length = m_arch->GetJointLength(crown);
    const struct {
        double lowerMm;
        double upperPastExtradosMm;
        const char* marks;
    } cases[] = {{0, -50, ""},     {-3, -50, "-"},    {-10, -50, "-"}, {-11, -50, "--"},
                 {-20, -50, "--"}, {-21, -50, "---"}, {10, 10, "*"},   {10, 11, "**"},
                 {10, 21, "***"},  {10, 0, ""}};
    for (const auto& c : cases) {
        SetZone(crown, c.lowerMm / 1000.0, length + c.upperPastExtradosMm / 1000.0);
        EXPECT_EQ(JointMarks(*m_arch, crown), c.marks)
            << "lower " << c.lowerMm << " past extrados " << c.upperPastExtradosMm;
    }
}

TEST_F(ReportJointMarksTest, ZoneInTheBackingIsMarkedWithPlus)
{
    const int joint = 1; // below the top of the left backing
    for (const auto& [aboveMm, marks] :
         {std::pair{10.0, "+"}, std::pair{11.0, "++"}, std::pair{21.0, "+++"}}) {
        SetBackingZone(joint, aboveMm / 1000.0);
        EXPECT_EQ(JointMarks(*m_arch, joint), std::string(marks)) << aboveMm;
    }
}

} // namespace
