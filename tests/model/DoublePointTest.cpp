// Tests of the binary form of a point.
#include "model/DoublePoint.h"

#include <gtest/gtest.h>

#include "platform/Archive.h"

namespace {

// Tests the binary form of CDoublePoint in a CArchive: Serialize and the << and >> operators write
// or read x, then y, as two 8-byte little-endian doubles, so one point takes 16 bytes. A
// default-built archive stores and one built from a byte vector loads. Using either the wrong way
// throws CArchiveException with WrongDirection, and a read that runs short leaves the point
// unchanged.
TEST(DoublePoint, WritesXThenYLittleEndian)
{
    CArchive ar;
    CDoublePoint p(1.5, -2.25);
    p.Serialize(ar);
    const std::vector<uint8_t> expected = {
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F, // 1.5
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xC0, // -2.25
    };
    EXPECT_EQ(expected, ar.Buffer());

    CArchive viaOperator;
    // The operator form must produce exactly the same bytes as Serialize.
    viaOperator << p;
    EXPECT_EQ(expected, viaOperator.Buffer());
}

TEST(DoublePoint, RoundTrip)
{
    // Values of extreme magnitude, down to near the smallest positive double, must compare exactly
    // equal after the round trip.
    const CDoublePoint points[] = {{0, 0}, {1234.5678, -0.001}, {-1e300, 4.9e-324}};
    CArchive out;
    for (CDoublePoint p : points)
        p.Serialize(out);
    out << CDoublePoint(7, 8);

    CArchive in(out.Buffer());
    for (const CDoublePoint& expected : points) {
        CDoublePoint read;
        read.Serialize(in);
        EXPECT_EQ(expected, read);
    }
    CDoublePoint last;
    in >> last;
    EXPECT_EQ(CDoublePoint(7, 8), last);
    // Nothing is left, so each read used exactly the 16 bytes its write produced.
    EXPECT_EQ(0u, in.BytesLeft());
}

TEST(DoublePoint, WrongDirectionRaisesTheArchiveError)
{
    CArchive storing;
    CDoublePoint p(3, 4);
    try {
        storing >> p;
        FAIL() << "reading from a storing archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(ArchiveError::WrongDirection, e.Kind());
    }

    // Sixteen bytes are enough for one point, so the throw comes from the direction and not from a
    // short buffer.
    CArchive loading(std::vector<uint8_t>(16, 0));
    try {
        loading << p;
        FAIL() << "writing to a loading archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(ArchiveError::WrongDirection, e.Kind());
    }
    EXPECT_EQ(CDoublePoint(3, 4), p);
}

TEST(DoublePoint, ShortArchiveLeavesThePoint)
{
    // Eight bytes hold only x, so the read fails partway and must not leave x changed.
    CArchive in(std::vector<uint8_t>(8, 0));
    CDoublePoint p(3, 4);
    EXPECT_THROW(in >> p, CArchiveException);
    EXPECT_EQ(CDoublePoint(3, 4), p);
}

} // namespace
