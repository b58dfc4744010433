// Joining neighbouring arches over a pier: the join results, the shared corner and the cuts.
#include <gtest/gtest.h>

#include <cmath>

#include "model/Arch.h"
#include "support/GeneratedArch.h"

namespace {

constexpr int kSegments = 20;
constexpr int kLeftSide = 0;
constexpr int kRightSide = 1;

// Semicircle of span 10000 and ring 500: extrados from lhs.x - 500 to lhs.x + 10500.
std::unique_ptr<CArch> Semicircle(double x, double thickness = 500.0)
{
    return GeneratedArch(ArchShape::Circular, CDoublePoint(x, 0.0), 10000.0, 5000.0, thickness,
                         kSegments);
}

// Flat arch of span 4000 and ring 400: extrados from lhs.x - 80 to lhs.x + 4080, level + 400.
std::unique_ptr<CArch> Flat(double x, double y = 0.0)
{
    return GeneratedArch(ArchShape::Flat, CDoublePoint(x, y), 4000.0, 0.0, 400.0, kSegments);
}

void ExpectUncut(const CArch& arch)
{
    EXPECT_EQ(arch.GetExtrados(), arch.GetGeneratedExtrados());
    EXPECT_EQ(arch.GetCornerJoint(kLeftSide), -1);
    EXPECT_EQ(arch.GetCornerJoint(kRightSide), kSegments);
    EXPECT_EQ(arch.GetCorner(kLeftSide), arch.GetGeneratedExtrados().front());
    EXPECT_EQ(arch.GetCorner(kRightSide), arch.GetGeneratedExtrados().back());
}

} // namespace

TEST(ArchJoinTest, ResultsWithoutACutKeepEachArchAtItsOwnSpringings)
{
    struct Case {
        const char* what;
        std::unique_ptr<CArch> (*right)();
        ArchJoinResult expected;
    };
    const Case cases[] = {
        {"touching", [] { return Flat(4160.0); }, ArchJoinResult::Apart},
        {"apart", [] { return Flat(6000.0); }, ArchJoinResult::Apart},
        {"overlapping springings, parallel extrados", [] { return Flat(4100.0, 100.0); },
         ArchJoinResult::NoIntersection},
    };
    for (const Case& c : cases) {
        auto left = Flat(0.0);
        auto right = c.right();
        EXPECT_EQ(left->JoinNextArch(*right), c.expected) << c.what;
        ExpectUncut(*left);
        ExpectUncut(*right);
    }
}

TEST(ArchJoinTest, SearchStaysInsideBothRingsWhenOneSpansTheOther)
{
    // Every joint of the left ring lies right of the right ring's springing, and no joint of
    // the right ring reaches the left ring's springing.
    auto left = Flat(0.0);
    auto right = Flat(-2000.0, 100.0);
    EXPECT_EQ(left->JoinNextArch(*right), ArchJoinResult::NoIntersection);
    ExpectUncut(*left);
    ExpectUncut(*right);
}

TEST(ArchJoinTest, OverlappingArchesShareTheirCrossingAsCorner)
{
    auto left = Semicircle(0.0);
    auto right = Semicircle(10600.0);
    ASSERT_EQ(left->JoinNextArch(*right), ArchJoinResult::Overlapping);

    // The extrados circles cross at x = 10300; the crossing lies on the left arch's segment
    // n - 2 and on the right arch's segment 1.
    const CDoublePoint P = left->GetCorner(kRightSide);
    EXPECT_EQ(right->GetCorner(kLeftSide), P);
    EXPECT_NEAR(P.x, 10300.0, 1e-6);
    EXPECT_EQ(left->GetCornerJoint(kRightSide), kSegments - 2);
    EXPECT_EQ(right->GetCornerJoint(kLeftSide), 1);
    EXPECT_EQ(left->GetCornerJoint(kLeftSide), -1);
    EXPECT_EQ(right->GetCornerJoint(kRightSide), kSegments);

    for (int i = 0; i <= kSegments; ++i) {
        const bool leftCut = i > kSegments - 2;
        const bool rightCut = i <= 1;
        if (leftCut)
            EXPECT_NEAR(left->GetExtrados()[i].x, P.x, 1e-6) << i;
        else
            EXPECT_EQ(left->GetExtrados()[i], left->GetGeneratedExtrados()[i]) << i;
        if (rightCut)
            EXPECT_NEAR(right->GetExtrados()[i].x, P.x, 1e-6) << i;
        else
            EXPECT_EQ(right->GetExtrados()[i], right->GetGeneratedExtrados()[i]) << i;
    }
    // The springing joints are horizontal, so they are cut on the springing line.
    EXPECT_NEAR(left->GetExtrados()[kSegments].y, 0.0, 1e-9);
    EXPECT_NEAR(right->GetExtrados()[0].y, 0.0, 1e-9);

    const Polyline& outline = left->GetExtradosOutline();
    ASSERT_EQ(outline.size(), static_cast<std::size_t>(kSegments + 3));
    EXPECT_EQ(outline[kSegments - 1], left->GetExtrados()[kSegments - 2]);
    EXPECT_EQ(outline[kSegments], P);
    EXPECT_EQ(outline[kSegments + 2], left->GetExtrados()[kSegments]);
    EXPECT_EQ(right->GetExtradosOutline()[2], P);
    EXPECT_EQ(right->GetExtradosOutline()[0], right->GetExtrados()[0]);
}

TEST(ArchJoinTest, LongRingsMeetAtTheirFirstCrossingWhereverItLies)
{
    // The semicircles of OverlappingArchesShareTheirCrossingAsCorner with finer rings: the
    // extrados circles still cross at x = 10300, 15.5 degrees up the right ring, so the crossing
    // segment lies ever further from the right springing. Mirror images, so the left ring's
    // segment is the right one's mirror.
    const double crossingAngle = std::acos(5300.0 / 5500.0);
    for (const int segments : {20, 400, 1000, 4000}) {
        auto left = GeneratedArch(ArchShape::Circular, CDoublePoint(0.0, 0.0), 10000.0, 5000.0,
                                  500.0, segments);
        auto right = GeneratedArch(ArchShape::Circular, CDoublePoint(10600.0, 0.0), 10000.0, 5000.0,
                                   500.0, segments);
        ASSERT_EQ(left->JoinNextArch(*right), ArchJoinResult::Overlapping) << segments;
        const int k = static_cast<int>(crossingAngle * segments / std::acos(-1.0));
        EXPECT_EQ(right->GetCornerJoint(kLeftSide), k) << segments;
        EXPECT_EQ(left->GetCornerJoint(kRightSide), segments - 1 - k) << segments;
        EXPECT_NEAR(left->GetCorner(kRightSide).x, 10300.0, 1e-6) << segments;
        EXPECT_EQ(left->GetCorner(kRightSide), right->GetCorner(kLeftSide)) << segments;
    }
}

TEST(ArchJoinTest, CutRingsKeepPositiveAreasAndLoseTheOverlap)
{
    auto left = Semicircle(0.0);
    auto right = Semicircle(10600.0);
    left->ComputeSegmentAreas();
    const std::vector<double> uncut = left->GetSegmentAreas();
    left->JoinNextArch(*right);
    left->ComputeSegmentAreas();
    right->ComputeSegmentAreas();
    for (int j = 0; j < kSegments; ++j) {
        EXPECT_GT(left->GetSegmentAreas()[j], 0.0) << j;
        EXPECT_GT(right->GetSegmentAreas()[j], 0.0) << j;
    }
    for (int j = 0; j < kSegments - 2; ++j)
        EXPECT_DOUBLE_EQ(left->GetSegmentAreas()[j], uncut[j]) << j;
    for (int j = kSegments - 2; j < kSegments; ++j)
        EXPECT_LT(left->GetSegmentAreas()[j], uncut[j]) << j;
    // Mirror images: the right arch's cut segments match the left arch's.
    EXPECT_NEAR(right->GetSegmentAreas()[0], left->GetSegmentAreas()[kSegments - 1], 1e-9);
    EXPECT_NEAR(right->GetSegmentAreas()[1], left->GetSegmentAreas()[kSegments - 2], 1e-9);
}

TEST(ArchJoinTest, ExtradosLevelAtAStepOnTheCornerLineIsTheHigherOne)
{
    auto left = Semicircle(0.0);
    auto right = Semicircle(10600.0);
    ASSERT_EQ(left->JoinNextArch(*right), ArchJoinResult::Overlapping);
    const double x = left->GetCorner(kRightSide).x;
    const Polyline& E = left->GetExtrados();
    ASSERT_GT(E[kSegments - 1].y, E[kSegments].y);
    EXPECT_EQ(left->GetExtradosLevelAt(x - 0.3), E[kSegments - 1].y);
    EXPECT_EQ(right->GetExtradosLevelAt(x + 0.3), right->GetExtrados()[1].y);
}

TEST(ArchJoinTest, CrossingBeyondTheSpringingJointFailsTheCut)
{
    // A thick right ring reaches far over the left arch: the crossing lies left of the left
    // arch's springing joint, which then cannot be cut at the corner's vertical.
    auto left = Semicircle(0.0);
    auto right = GeneratedArch(ArchShape::Circular, CDoublePoint(10000.0, 0.0), 10000.0, 5000.0,
                               3000.0, kSegments);
    EXPECT_EQ(left->JoinNextArch(*right), ArchJoinResult::CornerFailed);
    EXPECT_EQ(left->GetCorner(kRightSide), right->GetCorner(kLeftSide));
    EXPECT_NEAR(left->GetCorner(kRightSide).x, 8312.5, 60.0);
}

TEST(ArchJoinTest, RejoiningResetsTheCornersFirst)
{
    auto left = Semicircle(0.0);
    auto right = Semicircle(10600.0);
    ASSERT_EQ(left->JoinNextArch(*right), ArchJoinResult::Overlapping);
    right->SetLHS(CDoublePoint(12000.0, 0.0));
    right->GenerateGeometry();
    EXPECT_EQ(left->JoinNextArch(*right), ArchJoinResult::Apart);
    ExpectUncut(*left);
    ExpectUncut(*right);
}

TEST(ArchJoinTest, AnArchWithoutGeometryIsNotJoined)
{
    auto left = Semicircle(0.0);
    auto right = GeneratedArch(ArchShape::Circular, CDoublePoint(10600.0, 0.0), 10000.0, 0.0, 500.0,
                               kSegments);
    ASSERT_FALSE(right->HasGeometry());
    EXPECT_EQ(left->JoinNextArch(*right), ArchJoinResult::Apart);
    ExpectUncut(*left);
    EXPECT_EQ(right->JoinNextArch(*left), ArchJoinResult::Apart);
    ExpectUncut(*left);
}
