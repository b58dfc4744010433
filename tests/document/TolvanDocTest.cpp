// The document's state: defaults, increments, the modified copy, the modified test and title,
// the distribution-mode list, the view refresh and the load lists.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "document/EditSession.h"
#include "document/TolvanDoc.h"
#include "platform/HelpMessageBox.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"

using namespace document_test;
using namespace test_bridges;

namespace {

TEST(TolvanDocTest, NewDocumentHoldsTheDefaults)
{
    CTolvanDoc fresh;
    // The Show getters return int, so the flags are compared as 0 or 1.
    struct Flag {
        const char* name;
        int value;
        int expected;
    };
    // Display defaults: force vectors, hinges, load wheels, arch and pier segments and true-shape
    // points are on. Stress indicators, pier middle third and the envelope are off.
    const Flag flags[] = {
        {"force vectors", fresh.GetShowForceVectors(), 1},
        {"hinges", fresh.GetShowHinges(), 1},
        {"stress indicators", fresh.GetShowStressIndicators(), 0},
        {"pier middle third", fresh.GetShowPierMiddleThird(), 0},
        {"envelope", fresh.GetShowEnvelope(), 0},
        {"load wheels", fresh.GetShowLoadWheels(), 1},
        {"arch segments", fresh.GetShowArchSegments(), 1},
        {"pier segments", fresh.GetShowPierSegments(), 1},
        {"true-shape points", fresh.GetShowTrueShapePoints(), 1},
    };
    for (const Flag& f : flags)
        EXPECT_EQ(f.value, f.expected) << f.name;
    EXPECT_EQ(fresh.GetLiveLoadMultiplier(), 1.0);
    EXPECT_EQ(fresh.GetDeadLoadMultiplier(), 1.0);
    EXPECT_EQ(fresh.GetMaterialStrengthMultiplier(), 1.0);
    EXPECT_EQ(fresh.GetAvailableWidthIncrement(), 0);
    EXPECT_EQ(fresh.GetOverlayDepthIncrement(), 0.0);
    EXPECT_FALSE(fresh.HasActiveLoads());
    EXPECT_EQ(fresh.GetLibraryLoadCount(), 0);
    EXPECT_EQ(fresh.GetAutorunLoadCount(), 0);
    EXPECT_FALSE(fresh.IsModified());
    EXPECT_TRUE(fresh.GetReportTables().empty());
}

TEST(TolvanDocTest, IncrementArraysGrowWithZeros)
{
    using Setter = void (CTolvanDoc::*)(int, double);
    using Getter = double (CTolvanDoc::*)(int) const;
    struct Case {
        const char* name;
        Setter set;
        Getter get;
    };
    const Case cases[] = {
        {"mortar loss", &CTolvanDoc::SetMortarLossIncrement, &CTolvanDoc::GetMortarLossIncrement},
        {"ring thickness", &CTolvanDoc::SetRingThicknessIncrement,
         &CTolvanDoc::GetRingThicknessIncrement},
        {"quarter rise", &CTolvanDoc::SetQuarterRiseIncrement,
         &CTolvanDoc::GetQuarterRiseIncrement},
        {"backing height", &CTolvanDoc::SetBackingHeightIncrement,
         &CTolvanDoc::GetBackingHeightIncrement},
    };
    for (const Case& c : cases) {
        CTolvanDoc doc;
        (doc.*c.set)(0, 1.5);
        (doc.*c.set)(1, -2.5);
        // Reading past the end of an array gives 0.0 and does not throw or grow it.
        EXPECT_EQ((doc.*c.get)(5), 0.0) << c.name;
        (doc.*c.set)(5, 10.0);
        const std::vector<double> expected = {1.5, -2.5, 0, 0, 0, 10.0, 0};
        for (int i = 0; i < static_cast<int>(expected.size()); ++i)
            EXPECT_EQ((doc.*c.get)(i), expected[static_cast<std::size_t>(i)]) << c.name << i;
        // Only a negative index is refused. Any non-negative index grows the array instead.
        EXPECT_THROW((doc.*c.set)(-1, 1.0), std::invalid_argument) << c.name;
    }
}

TEST(TolvanDocTest, ModifiedStructureTakesIncrementsAndMultipliers)
{
    ScriptedMessageService messages;
    CTolvanDoc doc;
    StageBridge(doc, *ThreeSpanBridge());
    doc.SetMortarLossIncrement(1, 5.0);
    doc.SetRingThicknessIncrement(1, 30.0);
    // Backing increments are indexed 2·arch + side, so 3 = 2·1 + 1 is the right backing of arch 1.
    // The checks below confirm that its left backing stays unchanged.
    doc.SetBackingHeightIncrement(3, 120.0); // right backing of span 1
    doc.SetQuarterRiseIncrement(2, -100.0);  // the pointed span keeps its quarter rise
    doc.SetOverlayDepthIncrement(50.0);
    doc.SetAvailableWidthIncrement(-300);
    doc.SetLiveLoadMultiplier(1.5);
    doc.SetDeadLoadMultiplier(1.2);
    doc.SetMaterialStrengthMultiplier(0.8);
    doc.SetOverlayAsTrack(true);

    // The current structure is the one held by the document. The modified copy is the current one
    // with every increment, multiplier and option applied.
    const CStructure& cur = doc.GetCurrentStructure();
    const CStructure& mod = doc.GetModifiedStructure();
    EXPECT_EQ(mod.GetArch(1)->GetMortarLoss(), cur.GetArch(1)->GetMortarLoss() + 5.0);
    // A ring-thickness increment adds to both the crown and the springing thickness of its arch,
    // and leaves other arches as they were.
    EXPECT_EQ(mod.GetArch(1)->GetCrownThickness(), cur.GetArch(1)->GetCrownThickness() + 30.0);
    EXPECT_EQ(mod.GetArch(1)->GetSpringingThickness(),
              cur.GetArch(1)->GetSpringingThickness() + 30.0);
    EXPECT_EQ(mod.GetArch(0)->GetCrownThickness(), cur.GetArch(0)->GetCrownThickness());
    EXPECT_EQ(mod.GetArch(1)->GetBacking(1)->GetHeight(),
              cur.GetArch(1)->GetBacking(1)->GetHeight() + 120.0);
    EXPECT_EQ(mod.GetArch(1)->GetBacking(0)->GetHeight(),
              cur.GetArch(1)->GetBacking(0)->GetHeight());
    EXPECT_EQ(mod.GetArch(2)->GetQuarterRise(), cur.GetArch(2)->GetQuarterRise() - 100.0);
    EXPECT_EQ(mod.GetRoad()->GetOverlayDepth(), cur.GetRoad()->GetOverlayDepth() + 50.0);
    EXPECT_TRUE(mod.GetOverlayAsTrack());
    // The width increment is an offset: 7300 − 300 = 7000.
    EXPECT_EQ(mod.GetAvailableWidth(), 7000);
    EXPECT_EQ(cur.GetAvailableWidth(), 7300);

    const CFactors& c = doc.GetCurrentFactors();
    const CFactors& m = doc.GetModifiedFactors();
    // The dead-load multiplier scales dead load, superimposed dead load and surfacing alike. Load
    // effect and the default set are not touched by any multiplier.
    EXPECT_DOUBLE_EQ(m.GetLiveLoad(), c.GetLiveLoad() * 1.5);
    EXPECT_DOUBLE_EQ(m.GetDeadLoad(), c.GetDeadLoad() * 1.2);
    EXPECT_DOUBLE_EQ(m.GetSuperimposedDeadLoad(), c.GetSuperimposedDeadLoad() * 1.2);
    EXPECT_DOUBLE_EQ(m.GetSurfacing(), c.GetSurfacing() * 1.2);
    EXPECT_DOUBLE_EQ(m.GetMaterialStrength(), c.GetMaterialStrength() * 0.8);
    EXPECT_EQ(m.GetLoadEffect(), c.GetLoadEffect());
    EXPECT_EQ(m.GetDefaultSet().liveLoad, c.GetDefaultSet().liveLoad);
}

TEST(TolvanDocTest, RecomputeAssessesBothCopiesWithTheirFactors)
{
    ScriptedMessageService messages;
    CTolvanDoc doc;
    StageBridge(doc, *SingleArchBridge());
    doc.SetDeadLoadMultiplier(1.2);
    // deadV of each copy, read after staging. Both copies have already been assessed, each with
    // its own factors.
    const std::vector<double>& cur = doc.GetCurrentStructure().GetArch(0)->GetLoads().deadV;
    const std::vector<double>& mod = doc.GetModifiedStructure().GetArch(0)->GetLoads().deadV;
    ASSERT_EQ(cur.size(), mod.size());
    ASSERT_FALSE(cur.empty());
    double total = 0.0;
    for (std::size_t k = 0; k < cur.size(); ++k) {
        // The tolerance is relative, 1e-9·(1 + |cur|), so large and near-zero loads are both held
        // to the 1.2 ratio.
        EXPECT_NEAR(mod[k], 1.2 * cur[k], 1e-9 * (1.0 + std::abs(cur[k]))) << k;
        total += std::abs(cur[k]);
    }
    // A total of zero would let the loop pass with no dead load at all, so at least one nonzero
    // value is required.
    EXPECT_GT(total, 0.0);
}

TEST(TolvanDocTest, ReassessmentChangesOnlyTheModifiedStructure)
{
    ScriptedMessageService messages;
    CTolvanDoc doc;
    StageBridge(doc, *SingleArchBridge());
    // A copy taken before the load is placed, to show that the current structure's live loads
    // never change.
    const std::vector<double> before = doc.GetCurrentStructure().GetArch(0)->GetLoads().liveV;
    doc.AddActiveLoad(Vehicle({{0, 10.0}, {1800, 10.0}}));
    doc.PlaceActiveLoad(0, 3000.0);
    const std::vector<double>& live = doc.GetModifiedStructure().GetArch(0)->GetLoads().liveV;
    double sum = 0.0;
    for (double v : live)
        sum += v;
    // Loads point downwards, so the sum of the modified live loads is negative once a vehicle is
    // on the span.
    EXPECT_LT(sum, 0.0); // downwards
    EXPECT_EQ(doc.GetCurrentStructure().GetArch(0)->GetLoads().liveV, before);
}

struct ModifiedCase {
    const char* name;
    void (*change)(CTolvanDoc&);
    bool modified;
};

TEST(TolvanDocTest, ModifiedTestAndTitle)
{
    // Only saved content counts as a change: notes, bridge details, current factors, distribution
    // parameters and the road. Increments, multipliers, display flags and active loads do not.
    // Staging an equal bridge again is no change either.
    const ModifiedCase cases[] = {
        {"nothing", [](CTolvanDoc&) {}, false},
        {"notes", [](CTolvanDoc& d) { d.SetNotes("checked"); }, true},
        {"bridge name",
         [](CTolvanDoc& d) {
             CStructure edited = d.GetCurrentStructure();
             BridgeDetails details = edited.GetDetails();
             details.bridgeName += "!";
             edited.SetDetails(details);
             StageBridge(d, edited);
         },
         true},
        {"a current factor",
         [](CTolvanDoc& d) {
             FactorSet factors = d.GetCurrentFactors().GetCurrent();
             factors.liveLoad = 2.0;
             d.SetCurrentFactors(factors);
         },
         true},
        {"distribution parameters",
         [](CTolvanDoc& d) {
             CDistributionParameters parameters =
                 d.GetCurrentStructure().GetDistributionParameters();
             parameters.SetTransverseConstant(1600);
             d.SetDistributionParameters(parameters);
         },
         true},
        {"road removed", [](CTolvanDoc& d) { StageBridge(d, *SingleArchBridge(false)); }, true},
        {"same bridge copied again", [](CTolvanDoc& d) { StageBridge(d, *SingleArchBridge()); },
         false},
        {"an increment", [](CTolvanDoc& d) { d.SetMortarLossIncrement(0, 20.0); }, false},
        {"a multiplier", [](CTolvanDoc& d) { d.SetLiveLoadMultiplier(2.0); }, false},
        {"a display flag", [](CTolvanDoc& d) { d.SetShowEnvelope(1); }, false},
        {"an active load",
         [](CTolvanDoc& d) {
             d.AddActiveLoad(Vehicle({{0, 5.0}}));
         },
         false},
    };
    for (const ModifiedCase& c : cases) {
        ScriptedMessageService messages;
        TempFolder folder;
        CTolvanDoc doc;
        StageBridge(doc, *SingleArchBridge());
        ASSERT_TRUE(doc.DoSave(folder / "a.brg", true));
        c.change(doc);
        // The modified test runs during a recompute, so the title mark is checked after one.
        doc.RecomputeAll(); // with the modified test
        EXPECT_EQ(doc.IsModified(), c.modified) << c.name;
        EXPECT_EQ(doc.GetTitle(), c.modified ? "a.brg *" : "a.brg") << c.name;
        // A second recompute must keep both the state and the mark. The compare is against the
        // saved content, not against the previous recompute.
        doc.RecomputeAll();
        EXPECT_EQ(doc.GetTitle(), c.modified ? "a.brg *" : "a.brg") << c.name;
    }
}

TEST(TolvanDocTest, AddingARoadToABridgeWithoutOneCountsAsAChange)
{
    ScriptedMessageService messages;
    TempFolder folder;
    CTolvanDoc doc;
    CStructure s;
    s.InsertArch(0, true, CircularArch(6000, 2000, 400, 500));
    StageBridge(doc, s);
    ASSERT_TRUE(doc.DoSave(folder / "a.brg", true));
    // The bridge was saved without a road, so this road has no saved counterpart to compare with
    // and must still count as a change.
    s.SetRoad(RoadMethod::OnePoint, Polyline{{0, 3000}}, 1, 100, 23.0, 0, 0);
    StageBridge(doc, s);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "a.brg *");
}

TEST(TolvanDocTest, EditRolledBack)
{
    SavedSingleArchDocument saved;
    CTolvanDoc& doc = saved.doc;
    const CStructure before = doc.GetCurrentStructure();
    // The session stages edits on the document. Rollback has to restore the current structure,
    // rebuild the modified copy and clear the modified mark.
    CEditSession session(doc);
    CStructure edited = doc.GetCurrentStructure();
    edited.SetAvailableWidth(1234);
    edited.SetRoad(RoadMethod::OnePoint, Polyline{{0, 3500}}, 1, 0, 0, 0, 0);
    session.Stage(edited);
    EXPECT_EQ(doc.GetTitle(), "a.brg *");
    session.Rollback();
    EXPECT_TRUE(doc.GetCurrentStructure() == before);
    // The modified copy is rebuilt from the restored structure, so the staged width 1234 and road
    // level 3500 are gone from it too: 6000 and 3000 are back.
    EXPECT_EQ(doc.GetModifiedStructure().GetAvailableWidth(), 6000);
    EXPECT_EQ(doc.GetModifiedStructure().GetRoad()->GetPoints()[0].y, 3000);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "a.brg");
}

TEST(TolvanDocTest, ThrustAdjustmentGoesToBothCopies)
{
    ScriptedMessageService messages;
    CTolvanDoc doc;
    StageBridge(doc, *ThreeSpanBridge());
    // Written into both copies of arch 1. Arch 0 keeps the default ThrustAdjustment.
    doc.SetThrustAdjustment(1, 1, 0.9, 1.1, 0.5);
    const ThrustAdjustment expected{1, 0.9, 1.1, 0.5};
    EXPECT_EQ(doc.GetCurrentStructure().GetArch(1)->GetThrustAdjustment(), expected);
    EXPECT_EQ(doc.GetModifiedStructure().GetArch(1)->GetThrustAdjustment(), expected);
    EXPECT_EQ(doc.GetModifiedStructure().GetArch(0)->GetThrustAdjustment(), ThrustAdjustment{});
    // Arch index 3 does not exist in a three-span bridge, so it is refused with invalid_argument.
    EXPECT_THROW(doc.SetThrustAdjustment(3, 1, 1, 1, 1), std::invalid_argument);
}

TEST(TolvanDocTest, DrawingSizeIsTheModifiedExtent)
{
    ScriptedMessageService messages;
    CTolvanDoc doc;
    StageBridge(doc, *ThreeSpanBridge());
    const CRect& e = doc.GetModifiedStructure().GetExtent();
    const DrawingSize size = doc.GetDrawingSize();
    // Width and height are the absolute sides of the modified extent, so the sign of the
    // rectangle's axes does not matter.
    EXPECT_EQ(size.width, std::abs(e.right - e.left));
    EXPECT_EQ(size.height, std::abs(e.bottom - e.top));
    EXPECT_GT(size.width, 22000);
}

TEST(TolvanDocTest, FileNameIsTheLastPathComponent)
{
    // The name is taken after the last separator, whether / or \, whichever comes later, so mixed
    // paths work both ways. An empty path gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Bridges\\mill.brg", "mill.brg"},
        {"/home/eng/b17.brg", "b17.brg"},
        {"mixed/dir\\c.brg", "c.brg"},
        {"back\\dir/d.brg", "d.brg"},
        {"plain.brg", "plain.brg"},
        {"", ""},
    };
    for (const auto& [path, name] : cases) {
        CTolvanDoc doc;
        doc.SetPathName(path);
        EXPECT_EQ(doc.GetFileName(), name) << path;
        // A document that has never been modified shows just the file name as its title, with no
        // mark.
        EXPECT_EQ(doc.GetTitle(), name) << path;
    }
}

TEST(TolvanDocTest, DistributionModeList)
{
    // List indices 0 to 4 map to these modes in this order. Index 5, the last valid one, is
    // checked separately because it asks first.
    const DistributionMode byIndex[] = {DistributionMode::CS454, DistributionMode::NRGNCIV025,
                                        DistributionMode::EN1991, DistributionMode::Custom,
                                        DistributionMode::LegacyRailway};
    for (int i = 0; i < 5; ++i) {
        ScriptedMessageService messages;
        TempFolder folder;
        CTolvanDoc doc;
        StageBridge(doc, *SingleArchBridge());
        ASSERT_TRUE(doc.DoSave(folder / "a.brg", true));
        doc.SetDistributionModeFromList(i);
        EXPECT_EQ(doc.GetCurrentStructure().GetDistributionMode(), byIndex[i]) << i;
        EXPECT_EQ(doc.GetModifiedStructure().GetDistributionMode(), byIndex[i]) << i;
        EXPECT_EQ(doc.GetDistributionModeListIndex(), i);
        // Index 0 leaves the saved document unmodified. Every other index marks it.
        EXPECT_EQ(doc.GetTitle(), i == 0 ? "a.brg" : "a.brg *") << i;
    }
}

TEST(TolvanDocTest, ObsoleteModeAsksFirst)
{
    for (MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        ScriptedMessageService messages;
        // The question is expected once per answer. Yes sets the mode, and No keeps EN1991 in both
        // copies.
        messages.Expect("Tolvan-Multi distribution mode is obsolete. Set anyway?", answer);
        std::string opened;
        Services services;
        services.openHelpArticle = [&](const std::string& article) { opened = article; };
        CTolvanDoc doc(services);
        CStructure s;
        s.SetDistributionMode(DistributionMode::EN1991);
        StageBridge(doc, s);
        doc.SetDistributionModeFromList(5);
        const DistributionMode expected =
            answer == MessageAnswer::Yes ? DistributionMode::TolvanMulti : DistributionMode::EN1991;
        EXPECT_EQ(doc.GetCurrentStructure().GetDistributionMode(), expected);
        EXPECT_EQ(doc.GetModifiedStructure().GetDistributionMode(), expected);
        ASSERT_EQ(messages.Shown().size(), 1u);
        const Message& m = messages.Shown()[0];
        EXPECT_EQ(m.icon, MessageIcon::Question);
        EXPECT_EQ(m.buttons, MessageButtons::YesNo);
        EXPECT_EQ(m.helpId, 1u);
        ASSERT_TRUE(m.helpAction);
        // Calling the message's help action must reach the openHelpArticle service handed to this
        // document.
        m.helpAction();
        EXPECT_EQ(opened, "/article/159-distribution-modes-and-parameters");
    }
}

TEST(TolvanDocTest, DistributionModeDomainErrors)
{
    CTolvanDoc doc;
    // Only 0 to 5 are valid list indices. Values on either side are refused with domain_error and
    // a fixed text.
    for (int index : {-1, 6, 100}) {
        try {
            doc.SetDistributionModeFromList(index);
            ADD_FAILURE() << index;
        } catch (const std::domain_error& e) {
            EXPECT_STREQ(e.what(), "INTERNAL ERROR: Invalid load distribution value from UI.");
        }
    }
    CStructure s;
    // A mode with no list entry cannot be turned back into an index and is refused the same way.
    s.SetDistributionMode(static_cast<DistributionMode>(6));
    StageBridge(doc, s);
    try {
        doc.GetDistributionModeListIndex();
        ADD_FAILURE();
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "INTERNAL ERROR: Invalid distribution mode.");
    }
    s.SetDistributionMode(DistributionMode::TolvanMulti);
    StageBridge(doc, s);
    EXPECT_EQ(doc.GetDistributionModeListIndex(), 5);
}

TEST(TolvanDocTest, RefreshUpdatesTheOtherViewsOncePerGraphicalView)
{
    std::vector<std::string> log;
    LoggingView g1(ViewKind::Graphical, "G1", log);
    LoggingView text(ViewKind::Text, "T", log);
    LoggingView g2(ViewKind::Graphical, "G2", log);
    CTolvanDoc doc;
    // With no views attached, clearing envelopes produces no log entries at all.
    doc.ClearEnvelopes(); // nothing to reset: only the refresh
    EXPECT_TRUE(log.empty());
    doc.AddView(&text);
    // Views that are not graphical are never the source of a refresh, so a document with only a
    // text view logs nothing.
    doc.ClearEnvelopes();
    EXPECT_TRUE(log.empty());
    doc.AddView(&g1);
    doc.AddView(&g2);
    doc.ClearEnvelopes();
    // For each graphical view, in the order added: invalidate it, then update every other view
    // with hint 10 from it. Two graphical views and a text view give 2 × (1 + 2) = 6 entries.
    const std::vector<std::string> expected = {
        "G1 invalidate", "T update from G1 hint 10", "G2 update from G1 hint 10",
        "G2 invalidate", "T update from G2 hint 10", "G1 update from G2 hint 10"};
    EXPECT_EQ(log, expected);
    doc.RemoveView(&g2);
    log.clear();
    doc.RemoveActiveLoad(0); // an empty list: nothing removed, reassessed and refreshed
    // Even with nothing to remove, the refresh still runs, here once, for the one graphical view
    // that is left.
    EXPECT_EQ(log, (std::vector<std::string>{"G1 invalidate", "T update from G1 hint 10"}));
}

TEST(TolvanDocTest, OnlyGraphicalViewsRefreshTheirModificationDialogs)
{
    std::vector<std::string> log;
    LoggingView g1(ViewKind::Graphical, "G1", log);
    LoggingView text(ViewKind::Text, "T", log);
    LoggingView g2(ViewKind::Graphical, "G2", log);
    CTolvanDoc doc;
    doc.AddView(&g1);
    doc.AddView(&text);
    doc.AddView(&g2);
    doc.RefreshAdjustmentDialogs();
    // Text views are skipped. Graphical views refresh their dialogs in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"G1 refresh dialogs", "G2 refresh dialogs"}));
}

TEST(TolvanDocTest, ActiveLoadsFromTheLibrary)
{
    ScriptedMessageService messages;
    CTolvanDoc doc;
    StageBridge(doc, *SingleArchBridge());
    doc.InsertLibraryLoad(Vehicle({{0, 5.0}, {2000, 6.0}}), 0);
    doc.InsertLibraryLoad(Vehicle({{0, 7.0}}), 0);
    // Valid insert positions run from 0 to the count, here 2. Position 3 and negative positions
    // throw.
    EXPECT_THROW(doc.InsertLibraryLoad(Vehicle({{0, 1.0}}), 3), std::invalid_argument);
    EXPECT_THROW(doc.InsertLibraryLoad(Vehicle({{0, 1.0}}), -1), std::invalid_argument);
    // The second insert went to position 0, so library load 0 is the one-axle vehicle and load 1
    // is the two-axle 5/6 one.
    EXPECT_EQ(doc.GetLibraryLoad(0).GetAxleCount(), 1);

    doc.AddActiveLoadFromLibrary(1);
    // An index equal to the library count, here 2, is quietly ignored. Only a negative index
    // throws.
    doc.AddActiveLoadFromLibrary(2); // past the end: nothing
    ASSERT_EQ(doc.GetActiveLoadCount(), 1);
    EXPECT_NE(&doc.GetActiveLoad(0), &doc.GetLibraryLoad(1));
    // The active load is a copy. Changing the library axle leaves its first axle at 5.0.
    doc.GetLibraryLoad(1).SetAxle(0, 0, 99.0);
    EXPECT_EQ(doc.GetActiveLoad(0).GetAxle(0).GetLoad(), 5.0);
    EXPECT_THROW(doc.GetActiveLoad(1), std::invalid_argument);
    EXPECT_THROW(doc.AddActiveLoadFromLibrary(-1), std::invalid_argument);

    doc.GetActiveLoad(0).SetMinWidthToCarry(2600);
    doc.AddActiveLoad(Vehicle({{0, 3.0}})).SetMinWidthToCarry(3100);
    // The maximum width is the largest MinWidthToCarry over the active loads, 3100 here, and 0
    // when there are none.
    EXPECT_EQ(doc.GetMaxWidthToCarry(), 3100);
    EXPECT_THROW(doc.RemoveActiveLoad(2), std::invalid_argument);
    doc.RemoveActiveLoad(1);
    EXPECT_EQ(doc.GetMaxWidthToCarry(), 2600);
    doc.RemoveAllActiveLoads();
    EXPECT_FALSE(doc.HasActiveLoads());
    EXPECT_EQ(doc.GetMaxWidthToCarry(), 0);
    doc.ClearLoadLibrary();
    EXPECT_EQ(doc.GetLibraryLoadCount(), 0);
}

TEST(TolvanDocTest, AutorunSelectionAddsTheReverseOfAnAsymmetricVehicle)
{
    CTolvanDoc doc;
    // A vehicle counts as symmetric when its axle loads read the same both ways, as 5/5 does. 5/9
    // does not.
    doc.InsertLibraryLoad(Vehicle({{0, 5.0}, {1500, 5.0}}), 0); // symmetric
    doc.InsertLibraryLoad(Vehicle({{0, 5.0}, {1500, 9.0}}), 1); // asymmetric
    doc.AddAutorunLoad(0);
    ASSERT_EQ(doc.GetAutorunLoadCount(), 1);
    // An asymmetric vehicle adds two entries: itself with direction 1 and its reverse with
    // direction -1. The count goes from 1 to 3.
    doc.AddAutorunLoad(1);
    ASSERT_EQ(doc.GetAutorunLoadCount(), 3);
    EXPECT_EQ(doc.GetAutorunLoad(1).GetDirection(), 1);
    EXPECT_EQ(doc.GetAutorunLoad(2).GetDirection(), -1);
    // The reversed entry keeps the axle order, so axle 1 still carries 9.0. Only the direction
    // flips.
    EXPECT_EQ(doc.GetAutorunLoad(2).GetAxle(1).GetLoad(), 9.0);
    // Index 2 is past the two-load library, so nothing is added.
    doc.AddAutorunLoad(2);
    EXPECT_EQ(doc.GetAutorunLoadCount(), 3);
    doc.ClearAutorunLoads();
    EXPECT_EQ(doc.GetAutorunLoadCount(), 0);
    // Clearing the autorun list leaves the library alone.
    EXPECT_EQ(doc.GetLibraryLoadCount(), 2);
}

TEST(TolvanDocTest, LoadCommandsReassess)
{
    ScriptedMessageService messages;
    std::vector<std::string> log;
    LoggingView view(ViewKind::Graphical, "G", log);
    CTolvanDoc doc;
    // The load is added before the bridge is staged, so it gets placed on the staged bridge.
    doc.AddActiveLoad(Vehicle({{0, 5.0}, {1500, 9.0}, {3000, 9.0}}));
    StageBridge(doc, *SingleArchBridge());
    doc.AddView(&view);

    doc.ReverseLoadDirection(0);
    EXPECT_EQ(doc.GetActiveLoad(0).GetDirection(), -1);
    const double x0 = doc.GetActiveLoad(0).GetAxle(0).GetWheelCentre().x;
    // After reversal, axle 2 lies to the right of axle 0.
    EXPECT_GT(doc.GetActiveLoad(0).GetAxle(2).GetWheelCentre().x, x0);
    doc.SetAxleLiftOff(true, 0, 1);
    EXPECT_TRUE(doc.IsAxleLifted(0, 1));
    EXPECT_FALSE(doc.IsAxleLifted(0, 0));
    EXPECT_THROW(doc.IsAxleLifted(0, 3), std::invalid_argument);
    EXPECT_THROW(doc.IsAxleLifted(1, 0), std::invalid_argument);
    EXPECT_THROW(doc.ReverseLoadDirection(1), std::invalid_argument);
    // One invalidate for the reversal and one for the lift-off. The calls that throw reassess
    // nothing and refresh no view.
    EXPECT_EQ(log, (std::vector<std::string>{"G invalidate", "G invalidate"}));
}

TEST(TolvanDocTest, HitTestPrefersTheSelectedLoad)
{
    ScriptedMessageService messages;
    CTolvanDoc doc;
    doc.AddActiveLoad(Vehicle({{0, 5.0}, {2000, 5.0}}));
    doc.AddActiveLoad(Vehicle({{0, 5.0}, {2000, 5.0}}));
    StageBridge(doc, *SingleArchBridge());
    const CDoublePoint wheel = doc.GetActiveLoad(0).GetAxle(1).GetWheelCentre();
    const CPoint at{static_cast<int32_t>(wheel.x), static_cast<int32_t>(wheel.y)};

    struct Case {
        int selectedIn;
        bool hit;
        int selectedOut;
    };
    // Both loads cover the point, since they are identical. A valid selection that hits is kept,
    // as 0 is. With no valid selection, -1 or 7, load 1 is chosen. The axle found is always 1.
    for (const Case& c : {Case{-1, true, 1}, Case{0, true, 0}, Case{7, true, 1}}) {
        int selected = c.selectedIn;
        int axle = -2;
        EXPECT_EQ(doc.HitTestActiveLoads(at, selected, axle), c.hit) << c.selectedIn;
        EXPECT_EQ(selected, c.selectedOut) << c.selectedIn;
        EXPECT_EQ(axle, 1) << c.selectedIn;
    }
    int selected = 0;
    int axle = 0;
    // A point 100000 below the wheel hits no load, and the selection is left as it was.
    EXPECT_FALSE(doc.HitTestActiveLoads(CPoint{at.x, at.y + 100000}, selected, axle));
    EXPECT_EQ(selected, 0);
}

} // namespace
