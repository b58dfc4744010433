// Hinge record: placement on a joint of an arch and its stored form.
#include <gtest/gtest.h>

#include <cstring>

#include "model/Arch.h"
#include "model/Hinge.h"

namespace {

// Flat arch with mortar loss 20: joint i runs from (1000 + 200 i, 220) towards the extrados.
std::unique_ptr<CArch> FlatArch()
{
    // Joints 0 to 20 exist here: the cases below reach joint 20, and joint 21 throws.
    auto arch = std::make_unique<CArch>(20, ArchInputs{.shape = ArchShape::Flat,
                                                       .lhs = CDoublePoint(1000.0, 200.0),
                                                       .span = 4000.0,
                                                       .crownThickness = 400.0,
                                                       .springingThickness = 400.0,
                                                       .strength = 5.0,
                                                       .unitWeight = 20.0,
                                                       .mortarLoss = 20.0});
    // SetPosition reads the joint's points from the effective intrados and the extrados, so the
    // geometry must be generated before any hinge is placed.
    arch->GenerateGeometry();
    return arch;
}

} // namespace

TEST(HingeTest, NewHingeIsAllZero)
{
    const CHinge hinge;
    EXPECT_EQ(hinge.GetRadius(), 0.0);
    EXPECT_EQ(hinge.GetNumber(), 0);
    EXPECT_EQ(hinge.GetPoint(), CDoublePoint());
    EXPECT_EQ(hinge.GetJoint(), 0);
    EXPECT_EQ(hinge.GetParameter(), 0.0);
    EXPECT_EQ(hinge.GetOffset(), CDoublePoint());
}

TEST(HingeTest, SetPositionPlacesThePointAlongTheJoint)
{
    const auto arch = FlatArch();
    struct Case {
        int joint;
        double parameter;
    };
    // The cases cover the first and last joints, both ends of a joint (parameter 0 and 1) and
    // points between them, so the interpolation is checked at its bounds.
    for (const Case& c : {Case{0, 0.0}, Case{10, 1.0}, Case{20, 0.25}, Case{7, 0.5}}) {
        CHinge hinge;
        hinge.SetPosition(c.joint, c.parameter, *arch);
        const CDoublePoint I = arch->GetEffectiveIntrados()[c.joint];
        const CDoublePoint E = arch->GetExtrados()[c.joint];
        EXPECT_EQ(hinge.GetJoint(), c.joint);
        EXPECT_EQ(hinge.GetParameter(), c.parameter);
        // The point lies the parameter's fraction of the way from the effective intrados point to
        // the extrados point: with parameter 0.25 it is a quarter of the joint's length from the
        // intrados.
        EXPECT_NEAR(hinge.GetPoint().x, I.x + c.parameter * (E.x - I.x), 1e-9);
        EXPECT_NEAR(hinge.GetPoint().y, I.y + c.parameter * (E.y - I.y), 1e-9);
        // The offset is the point's distance from the intrados point along each axis divided by
        // 1000, and SetPosition sets it together with the point.
        EXPECT_NEAR(hinge.GetOffset().x, (hinge.GetPoint().x - I.x) / 1000.0, 1e-12);
        EXPECT_NEAR(hinge.GetOffset().y, (hinge.GetPoint().y - I.y) / 1000.0, 1e-12);
    }
    CHinge hinge;
    hinge.SetPosition(10, 0.0, *arch);
    // Parameter 0 puts the hinge on the effective intrados, at 220: the intrados level 200 raised
    // by the mortar loss of 20.
    EXPECT_DOUBLE_EQ(hinge.GetPoint().y, 220.0);
    // Joint 21 is one past the last joint, so placement is refused with an exception.
    EXPECT_THROW(hinge.SetPosition(21, 0.5, *arch), std::invalid_argument);
}

TEST(HingeTest, SetJointKeepsParameterAndPoint)
{
    const auto arch = FlatArch();
    CHinge hinge;
    hinge.SetPosition(3, 0.4, *arch);
    const CDoublePoint point = hinge.GetPoint();
    // SetJoint changes the joint number only and does not recompute the point, so point and joint
    // can disagree until SetPosition is called again.
    hinge.SetJoint(5);
    EXPECT_EQ(hinge.GetJoint(), 5);
    EXPECT_EQ(hinge.GetParameter(), 0.4);
    EXPECT_EQ(hinge.GetPoint(), point);
}

TEST(HingeTest, RecordRoundTripWithoutTheOffset)
{
    const auto arch = FlatArch();
    CHinge hinge;
    hinge.SetRadius(100.0);
    hinge.SetNumber(3);
    hinge.SetPosition(4, 0.75, *arch);
    CArchive out;
    hinge.Serialize(out);
    // The record holds the radius (8 bytes), number (4), point (16), joint (4) and parameter (8),
    // 40 bytes in all, with no room for the offset.
    ASSERT_EQ(out.Buffer().size(), 8u + 4u + 16u + 4u + 8u);

    // A second archive over the same bytes reads the raw fields back one by one to pin their
    // order.
    CArchive check(out.Buffer());
    EXPECT_EQ(check.ReadDouble(), 100.0);
    EXPECT_EQ(check.ReadInt(), 3);
    EXPECT_EQ(check.ReadDouble(), hinge.GetPoint().x);
    EXPECT_EQ(check.ReadDouble(), hinge.GetPoint().y);
    EXPECT_EQ(check.ReadInt(), 4);
    EXPECT_EQ(check.ReadDouble(), 0.75);

    CArchive in(out.Buffer());
    CHinge read;
    read.Serialize(in);
    EXPECT_EQ(read.GetRadius(), 100.0);
    EXPECT_EQ(read.GetNumber(), 3);
    EXPECT_EQ(read.GetPoint(), hinge.GetPoint());
    EXPECT_EQ(read.GetJoint(), 4);
    EXPECT_EQ(read.GetParameter(), 0.75);
    // The offset comes back as zero because the record lacks it; SetPosition is what computes it.
    EXPECT_EQ(read.GetOffset(), CDoublePoint());
}
