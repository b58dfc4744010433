// Thrust line record: every per-joint array sized for the joints, zero to start with.
#include <gtest/gtest.h>

#include "model/ThrustLine.h"

TEST(ThrustLineTest, ArraysHoldOneEntryPerJoint)
{
    for (int n : {0, 2, 40}) {
        const CThrustLine line(n);
        const std::size_t joints = static_cast<std::size_t>(n) + 1;
        EXPECT_EQ(line.GetSegmentCount(), n);
        EXPECT_EQ(line.GetUpperZoneLine().size(), joints);
        EXPECT_EQ(line.GetLowerZoneLine().size(), joints);
        EXPECT_EQ(line.GetThrustPoints().size(), joints);
        EXPECT_EQ(line.GetBackingFlags(), std::vector<uint8_t>(joints, 0));
        for (const std::vector<double>* values :
             {&line.GetLowerLimits(), &line.GetUpperLimits(), &line.GetBackingUpperLimits(),
              &line.GetBackingLowerLimits()})
            EXPECT_EQ(*values, std::vector<double>(joints, 0.0)) << n;
    }
}

TEST(ThrustLineTest, HasNoClassRecordAndStoresNothing)
{
    CThrustLine line(4);
    EXPECT_EQ(line.GetRuntimeClass(), nullptr);
    CArchive out;
    line.Serialize(out);
    EXPECT_TRUE(out.Buffer().empty());
}
