// Behaviour shared by abutments and piers through their common base.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "model/Abutment.h"
#include "model/Pier.h"

namespace {

std::vector<uint8_t> Record(CSupport& support)
{
    CArchive ar;
    support.Serialize(ar);
    return ar.Buffer();
}

void PutDouble(std::vector<uint8_t>& bytes, std::size_t offset, double v)
{
    std::memcpy(bytes.data() + offset, &v, 8);
}

TEST(SupportTest, ReferencePointOfEitherKindThroughTheBase)
{
    auto abutment = std::make_unique<CAbutment>(0, 1000, 20.0, 5.0);
    const CDoublePoint i(20000, 0), e(20300, 250);
    abutment->BuildOutline(1, &i, &e, 1);
    auto pier = std::make_unique<CPier>(0, 1000, 0, 20.0, 5.0);
    pier->BuildGeometry({9500, 1200}, {9800, 1500}, {10500, 1200}, {10100, 1600});
    const std::unique_ptr<CSupport> supports[] = {std::move(abutment), std::move(pier)};
    EXPECT_EQ(CDoublePoint(21000, 250), supports[0]->GetReferencePoint());
    EXPECT_EQ(CDoublePoint(9950, 1550), supports[1]->GetReferencePoint());
    for (const auto& s : supports) {
        EXPECT_EQ(20.0, s->GetUnitWeight());
        EXPECT_EQ(5.0, s->GetStrength());
    }
}

struct FiniteCase {
    const char* field;
    bool pier;
    std::size_t offset; // byte offset of the double in the record
    bool checked;       // false: the value is ignored on reading
};

const FiniteCase kFiniteCases[] = {
    {"abutment base level", false, 0, true},    {"abutment thickness", false, 8, true},
    {"abutment first level", false, 16, false}, {"abutment unit weight", false, 24, true},
    {"abutment strength", false, 32, true},     {"abutment outline", false, 40, false},
    {"pier unit weight", true, 4, true},        {"pier strength", true, 12, true},
    {"pier base level", true, 20, true},        {"pier top level", true, 28, false},
    {"pier thickness", true, 36, true},         {"pier left top x", true, 52, true},
    {"pier left top y", true, 60, true},        {"pier right top x", true, 68, true},
    {"pier right top y", true, 76, true},       {"pier outline", true, 84, false},
};

TEST(SupportRecordTest, GeometryValuesThatAreNotFiniteAreAFormatError)
{
    CAbutment abutment(-100, 1000, 20.0, 5.0);
    CPier pier(-100, 1000, 3, 20.0, 5.0);
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          -std::numeric_limits<double>::infinity()};
    for (const FiniteCase& c : kFiniteCases) {
        for (double value : bad) {
            std::vector<uint8_t> bytes = Record(c.pier ? static_cast<CSupport&>(pier) : abutment);
            PutDouble(bytes, c.offset, value);
            CArchive in(bytes);
            std::unique_ptr<CSupport> read;
            if (c.pier)
                read = std::make_unique<CPier>();
            else
                read = std::make_unique<CAbutment>();
            try {
                read->Serialize(in);
                EXPECT_FALSE(c.checked) << c.field << " accepted " << value;
            } catch (const CArchiveException& e) {
                EXPECT_TRUE(c.checked) << c.field << " refused";
                EXPECT_EQ(ArchiveError::Format, e.Kind()) << c.field;
            }
        }
    }
}

TEST(SupportTest, ExtentsOfHugeCoordinatesAreHeldInTheIntRange)
{
    CAbutment abutment(-1e12, 1e12, 20.0, 5.0);
    const CDoublePoint i(0, 0), e(300, 1e15);
    abutment.BuildOutline(1, &i, &e, 1);
    const CRect expected{0, std::numeric_limits<int32_t>::min(),
                         std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
    EXPECT_EQ(expected, abutment.GetExtent());
}

} // namespace
