// The rolling searches' session on every way a search ends: ended, left by an exception or by a
// return before its end; the thrust adjustments are set aside while it runs and back after it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "assessment/StructureAssessment.h"
#include "document/SearchSession.h"
#include "support/DocumentTestSupport.h"

using namespace document_test;
using namespace test_bridges;

namespace {

constexpr ThrustAdjustment kAdjusted{1, 0.9, 1.1, 0.5};

// The saved single-arch bridge with a vehicle on it and an adjustment on its arch.
struct AdjustedBridge : SavedSingleArchDocument {
    AdjustedBridge()
    {
        doc.AddActiveLoad(Vehicle({{0, 8.0}, {1800, 8.0}}));
        doc.PlaceActiveLoad(0, 3000.0);
        doc.SetThrustAdjustment(0, kAdjusted.active, kAdjusted.hFactor, kAdjusted.vFactor,
                                kAdjusted.position);
    }

    const CArch& Arch() const { return *doc.GetModifiedStructure().GetArch(0); }
};

enum class Way { End, Exception, EarlyReturn };

// What the search ran with.
struct During {
    ThrustAdjustment adjustment = kAdjusted;
    double h0 = 0.0; // the crown thrust it found
};

// A search that assesses the live loads without the adjustment, then ends as given.
void Search(CTolvanDoc& doc, Way way, During& during)
{
    CSearchSession search(doc);
    CStructure& s = search.GetStructure();
    during.adjustment = s.GetArch(0)->GetThrustAdjustment();
    EXPECT_TRUE(
        StructureAssessment(s).AssessLiveLoads(doc.GetActiveLoadList(), doc.GetCurrentFactors()));
    during.h0 = s.GetArch(0)->GetFinal().h0;
    switch (way) {
    case Way::End: search.End(); return;
    case Way::Exception: throw std::runtime_error("a roll failed");
    case Way::EarlyReturn: return;
    }
}

TEST(SearchSession, EveryWayOutPutsTheAdjustmentsBackAndReassesses)
{
    for (Way way : {Way::End, Way::Exception, Way::EarlyReturn}) {
        AdjustedBridge b;
        const double h0 = b.Arch().GetFinal().h0;
        ASSERT_EQ(b.Arch().GetThrustAdjustment(), kAdjusted);
        During during;
        try {
            Search(b.doc, way, during);
        } catch (const std::runtime_error&) {
            EXPECT_EQ(way, Way::Exception);
        }
        const int w = static_cast<int>(way);
        EXPECT_EQ(during.adjustment, ThrustAdjustment{}) << w;
        EXPECT_NE(during.h0, h0) << w << ": the search ran without the adjustment";
        EXPECT_EQ(b.Arch().GetThrustAdjustment(), kAdjusted) << w;
        EXPECT_EQ(b.Arch().GetFinal().h0, h0) << w << ": reassessed with it";
    }
}

// The envelope roll's form: what the search assessed stays, with the adjustments in effect.
TEST(SearchSession, KeptAdjustmentsStayInEffectAndNothingIsReassessedAfter)
{
    for (Way way : {Way::End, Way::Exception, Way::EarlyReturn}) {
        AdjustedBridge b;
        const double h0 = b.Arch().GetFinal().h0;
        During during;
        try {
            CSearchSession search(b.doc, SearchAdjustments::Kept);
            CStructure& s = search.GetStructure();
            during.adjustment = s.GetArch(0)->GetThrustAdjustment();
            StructureAssessment(s).AssessLiveLoads({}, b.doc.GetCurrentFactors());
            during.h0 = s.GetArch(0)->GetFinal().h0;
            if (way == Way::End)
                search.End();
            else if (way == Way::Exception)
                throw std::runtime_error("a roll failed");
        } catch (const std::runtime_error&) {
            EXPECT_EQ(way, Way::Exception);
        }
        const int w = static_cast<int>(way);
        EXPECT_EQ(during.adjustment, kAdjusted) << w;
        EXPECT_NE(during.h0, h0) << w << ": the search assessed without the vehicle";
        EXPECT_EQ(b.Arch().GetThrustAdjustment(), kAdjusted) << w;
        EXPECT_EQ(b.Arch().GetFinal().h0, during.h0) << w << ": nothing reassessed after it";
    }
}

TEST(SearchSession, EndsOnce)
{
    AdjustedBridge b;
    CSearchSession search(b.doc);
    search.End();
    EXPECT_THROW(search.End(), std::logic_error);
    EXPECT_EQ(b.Arch().GetThrustAdjustment(), kAdjusted);
}

} // namespace
