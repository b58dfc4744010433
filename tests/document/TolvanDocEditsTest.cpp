// Every edit operation of the document with its follow-up: whether it marks the document
// modified, whether it recomputes fully or reassesses the live loads (with or without
// restarting the envelopes), and how it refreshes the views.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "document/EditSession.h"
#include "document/TolvanDoc.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"

using namespace document_test;
using namespace test_bridges;

namespace {

enum class Assessment {
    None,
    EnvelopesOnly,     // the envelopes restarted, nothing assessed
    Reassess,          // the modified structure's live loads, the envelopes kept
    ReassessFromStart, // the same with the envelopes restarted
    Recompute,         // both structures assessed, the modified one rebuilt
};

// Maps an Assessment to its label by the enumerator's underlying value, so the array must list the
// labels in enumerator order. EXPECT_STREQ compares these labels, so a failing case prints
// readable names rather than integers.
const char* Name(Assessment a)
{
    const char* names[] = {"none", "envelopes only", "reassess", "reassess from start",
                           "recompute"};
    return names[static_cast<int>(a)];
}

// Adds up the live-load values of the structure's first arch. The fixture compares this sum before
// and after an edit to tell whether the live loads were assessed again. An unchanged sum means the
// probe load never entered the live loads.
double LiveSum(const CStructure& structure)
{
    const std::vector<double>& live = structure.GetArch(0)->GetLoads().liveV;
    return std::accumulate(live.begin(), live.end(), 0.0);
}

// The envelope holds only the arch's present thrust line.
bool EnvelopeRestarted(const CArch& arch)
{
    // Builds a reference envelope reset to the arch's final thrust line and result. The arch's
    // envelope counts as restarted when both of its extreme sets equal this fresh one-position
    // envelope.
    CEnvelope fresh;
    fresh.ResetTo(arch.GetFinal().line, arch.GetFinal().result);
    const CEnvelope& e = arch.GetEnvelope();
    return e.GetUpperExtremes() == fresh.GetUpperExtremes() &&
           e.GetLowerExtremes() == fresh.GetLowerExtremes();
}

// A saved single-arch bridge with a lorry rolled from 1000 to 5000 mm (so the envelope holds
// two positions), then a probe load added without any follow-up: only an operation that
// assesses again takes the probe into the live loads, and only a full recompute takes it into
// the current structure.
struct EditFixture {
    ScriptedMessageService messages;
    TempFolder folder;
    std::vector<std::string> log;
    // Both views write to the same log. Count can then tell graphical invalidations from text
    // updates by their "G" and "T" prefixes.
    LoggingView graphical{ViewKind::Graphical, "G", log};
    LoggingView text{ViewKind::Text, "T", log};
    CTolvanDoc doc;
    // These sums are recorded after the probe is added and before any edit. Observed compares the
    // sums after the edit against these baselines.
    double currentLive = 0.0;
    double modifiedLive = 0.0;

    EditFixture()
    {
        // A two-axle lorry, its axles 1800 mm apart. Placing it at 1000 mm and then at 5000 mm
        // leaves two positions in the envelope, so a restarted envelope can be told from a kept
        // one.
        doc.AddActiveLoad(Vehicle({{0, 8.0}, {1800, 8.0}}));
        StageBridge(doc, *SingleArchBridge());
        doc.PlaceActiveLoad(0, 1000.0);
        doc.PlaceActiveLoad(0, 5000.0);
        // Saving clears the modified flag and sets the title to "a.brg". Each case's modified flag
        // and title then come from its edit alone.
        EXPECT_TRUE(doc.DoSave(folder / "a.brg", true));
        // The probe is placed at 3500 mm on the modified structure's road and added with no
        // follow-up. Its weight shows in a live-load sum only after an operation that assesses
        // again.
        auto probe = Vehicle({{0, 6.0}});
        CDoublePoint last;
        probe->PlaceAt(last, 3500.0, *doc.GetModifiedStructure().GetRoad());
        doc.AddActiveLoad(std::move(probe));
        currentLive = LiveSum(doc.GetCurrentStructure());
        modifiedLive = LiveSum(doc.GetModifiedStructure());
        // Checks the fixture itself. If the envelope already matched a fresh one, Observed could
        // not tell EnvelopesOnly or ReassessFromStart apart from None or Reassess.
        EXPECT_FALSE(EnvelopeRestarted(*doc.GetModifiedStructure().GetArch(0)));
        // The views are attached last, so the log holds only what the edit under test causes.
        doc.AddView(&graphical);
        doc.AddView(&text);
    }

    // Classifies the edit's effect by checking in order. A changed current-structure sum means
    // Recompute, because only a full recompute takes the probe into the current structure.
    // Otherwise a changed modified-structure sum means a reassessment, split by whether the
    // envelope restarted. Otherwise only the envelope check decides. For example, "clear
    // envelopes" leaves both sums equal but restarts the envelope, so it gives EnvelopesOnly.
    Assessment Observed() const
    {
        const bool current = LiveSum(doc.GetCurrentStructure()) != currentLive;
        const bool modified = LiveSum(doc.GetModifiedStructure()) != modifiedLive;
        const bool restarted = EnvelopeRestarted(*doc.GetModifiedStructure().GetArch(0));
        if (current)
            return Assessment::Recompute;
        if (modified)
            return restarted ? Assessment::ReassessFromStart : Assessment::Reassess;
        return restarted ? Assessment::EnvelopesOnly : Assessment::None;
    }

    // rfind(prefix, 0) can only match at position 0, so this counts the log entries that start
    // with the prefix.
    int Count(const std::string& prefix) const
    {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
};

// Each row names an edit and gives the modified flag and the assessment it must leave. The
// graphical view's invalidations must equal refreshes plus repaints, and the text view's updates
// must equal refreshes.
struct EditCase {
    const char* name;
    std::function<void(CTolvanDoc&)> edit;
    bool modified;
    Assessment assessment;
    int refreshes; // repaints of the graphical view followed by an update of the text view
    int repaints;  // repaints of the graphical view alone
};

// Copies the current structure and narrows its available width. This gives a staged structure that
// differs from the current one.
CStructure Narrower(const CTolvanDoc& d)
{
    CStructure s = d.GetCurrentStructure();
    s.SetAvailableWidth(5000);
    return s;
}

using A = Assessment;

// Staging any structure, even an unchanged one or one rolled back, expects a recompute with two
// refreshes. Only a structure that differs from the current one marks the document modified.
// Adding a load, from the library or directly, neither assesses nor refreshes. Removing, placing,
// reversing or lifting loads reassesses without restarting the envelopes. Each display toggle
// expects a single graphical repaint and no text update.
const EditCase kEditCases[] = {
    {"structure staged, then committed", [](CTolvanDoc& d) { StageBridge(d, Narrower(d)); }, true,
     A::Recompute, 2, 0},
    {"same structure staged, then committed",
     [](CTolvanDoc& d) { StageBridge(d, d.GetCurrentStructure()); }, false, A::Recompute, 2, 0},
    {"structure staged, then rolled back",
     [](CTolvanDoc& d) {
         CEditSession session(d);
         session.Stage(Narrower(d));
         session.Rollback();
     },
     false, A::Recompute, 2, 0},
    {"property sheet committed",
     [](CTolvanDoc& d) {
         // A session committed without staging anything still expects a full recompute and one
         // refresh, but the document stays unmodified.
         CEditSession session(d);
         session.Commit();
     },
     false, A::Recompute, 1, 0},
    {"current factors",
     [](CTolvanDoc& d) { d.SetCurrentFactors(d.GetCurrentFactors().GetFactoredSet()); }, true,
     A::Recompute, 1, 0},
    {"notes", [](CTolvanDoc& d) { d.SetNotes("Ring cracked at the crown."); }, true, A::None, 0, 0},
    {"distribution parameters",
     [](CTolvanDoc& d) { d.SetDistributionParameters(CDistributionParameters(1.2, 0, 1, 300)); },
     true, A::Recompute, 1, 0},
    {"segment count", [](CTolvanDoc& d) { d.SetSegmentCount(60); }, true, A::Recompute, 1, 0},
    {"overlay as track", [](CTolvanDoc& d) { d.SetOverlayAsTrack(true); }, true, A::Recompute, 1,
     0},
    {"distribution mode", [](CTolvanDoc& d) { d.SetDistributionModeFromList(2); }, true,
     A::ReassessFromStart, 1, 0},
    {"live-load pressure", [](CTolvanDoc& d) { d.SetLiveLoadPressure(LiveLoadPressure::AtRest); },
     true, A::ReassessFromStart, 1, 0},
    {"passive-pressure limit", [](CTolvanDoc& d) { d.SetPassivePressureLimit(0.45); }, false,
     A::ReassessFromStart, 1, 0},
    {"passive pressure", [](CTolvanDoc& d) { d.SetPassivePressure(true); }, false,
     A::ReassessFromStart, 1, 0},
    {"thrust adjustment", [](CTolvanDoc& d) { d.SetThrustAdjustment(0, 1, 0.9, 1.1, 0.5); }, false,
     A::ReassessFromStart, 1, 0},
    {"recompute all", [](CTolvanDoc& d) { d.RecomputeAll(); }, false, A::Recompute, 1, 0},
    {"clear envelopes", [](CTolvanDoc& d) { d.ClearEnvelopes(); }, false, A::EnvelopesOnly, 1, 0},
    {"mortar-loss increment", [](CTolvanDoc& d) { d.SetMortarLossIncrement(0, 5.0); }, false,
     A::Recompute, 1, 0},
    {"ring-thickness increment", [](CTolvanDoc& d) { d.SetRingThicknessIncrement(0, 20.0); }, false,
     A::Recompute, 1, 0},
    {"quarter-rise increment", [](CTolvanDoc& d) { d.SetQuarterRiseIncrement(0, 50.0); }, false,
     A::Recompute, 1, 0},
    {"backing-height increment", [](CTolvanDoc& d) { d.SetBackingHeightIncrement(1, 100.0); },
     false, A::Recompute, 1, 0},
    {"available-width increment", [](CTolvanDoc& d) { d.SetAvailableWidthIncrement(-500); }, false,
     A::Recompute, 1, 0},
    {"overlay-depth increment", [](CTolvanDoc& d) { d.SetOverlayDepthIncrement(50.0); }, false,
     A::Recompute, 1, 0},
    {"live-load multiplier", [](CTolvanDoc& d) { d.SetLiveLoadMultiplier(1.5); }, false,
     A::Recompute, 1, 0},
    {"dead-load multiplier", [](CTolvanDoc& d) { d.SetDeadLoadMultiplier(1.1); }, false,
     A::Recompute, 1, 0},
    {"material-strength multiplier", [](CTolvanDoc& d) { d.SetMaterialStrengthMultiplier(0.8); },
     false, A::Recompute, 1, 0},
    {"load added from the library",
     [](CTolvanDoc& d) {
         // The library load is inserted at index 0 first, so AddActiveLoadFromLibrary(0) has an
         // entry to take.
         d.InsertLibraryLoad(Vehicle({{0, 4.0}}), 0);
         d.AddActiveLoadFromLibrary(0);
     },
     false, A::None, 0, 0},
    {"load added",
     [](CTolvanDoc& d) {
         d.AddActiveLoad(Vehicle({{0, 4.0}}));
     },
     false, A::None, 0, 0},
    {"load removed", [](CTolvanDoc& d) { d.RemoveActiveLoad(0); }, false, A::Reassess, 1, 0},
    {"all loads removed", [](CTolvanDoc& d) { d.RemoveAllActiveLoads(); }, false, A::Reassess, 1,
     0},
    {"load placed", [](CTolvanDoc& d) { d.PlaceActiveLoad(0, 3000.0); }, false, A::Reassess, 1, 0},
    {"load reversed", [](CTolvanDoc& d) { d.ReverseLoadDirection(0); }, false, A::Reassess, 1, 0},
    {"axle lifted", [](CTolvanDoc& d) { d.SetAxleLiftOff(true, 0, 1); }, false, A::Reassess, 1, 0},
    {"force vectors shown", [](CTolvanDoc& d) { d.SetShowForceVectors(0); }, false, A::None, 0, 1},
    {"hinges shown", [](CTolvanDoc& d) { d.SetShowHinges(0); }, false, A::None, 0, 1},
    {"stress indicators shown", [](CTolvanDoc& d) { d.SetShowStressIndicators(1); }, false, A::None,
     0, 1},
    {"pier middle third shown", [](CTolvanDoc& d) { d.SetShowPierMiddleThird(1); }, false, A::None,
     0, 1},
    {"envelope shown", [](CTolvanDoc& d) { d.SetShowEnvelope(1); }, false, A::None, 0, 1},
    {"load wheels shown", [](CTolvanDoc& d) { d.SetShowLoadWheels(0); }, false, A::None, 0, 1},
    {"arch segments shown", [](CTolvanDoc& d) { d.SetShowArchSegments(0); }, false, A::None, 0, 1},
    {"pier segments shown", [](CTolvanDoc& d) { d.SetShowPierSegments(0); }, false, A::None, 0, 1},
    {"true-shape points shown", [](CTolvanDoc& d) { d.SetShowTrueShapePoints(0); }, false, A::None,
     0, 1},
};

TEST(TolvanDocEditsTest, EachOperationRunsItsOwnFollowUp)
{
    for (const EditCase& c : kEditCases) {
        // Each case gets a new fixture, so no edit sees the effects of an earlier case.
        EditFixture f;
        c.edit(f.doc);
        EXPECT_EQ(f.doc.IsModified(), c.modified) << c.name;
        // The title carries the " *" suffix exactly when the document is modified.
        EXPECT_EQ(f.doc.GetTitle(), c.modified ? "a.brg *" : "a.brg") << c.name;
        EXPECT_STREQ(Name(f.Observed()), Name(c.assessment)) << c.name;
        EXPECT_EQ(f.Count("G invalidate"), c.refreshes + c.repaints) << c.name;
        EXPECT_EQ(f.Count("T update from G"), c.refreshes) << c.name;
    }
}

// A change of the distribution parameters alone is stored in the file, so closing asks.
TEST(TolvanDocEditsTest, DistributionParametersAloneAskToBeSavedOnClose)
{
    EditFixture f;
    // The modified structure must hold the new parameters at once. The file written below must
    // hold them too.
    f.doc.SetDistributionParameters(CDistributionParameters(1.0, 1600.0, 1.0, 300.0));
    EXPECT_EQ(f.doc.GetModifiedStructure().GetDistributionParameters(),
              CDistributionParameters(1.0, 1600.0, 1.0, 300.0));
    // Cancel makes SaveModified return false and writes nothing. The second question is answered
    // Yes, which writes the file so it can be read back below.
    f.messages.Expect("Save changes to a.brg?", MessageAnswer::Cancel);
    EXPECT_FALSE(f.doc.SaveModified());
    f.messages.Expect("Save changes to a.brg?", MessageAnswer::Yes);
    EXPECT_TRUE(f.doc.SaveModified());
    // Reading the file into a separate document shows the parameters were written to the file, not
    // just kept in memory.
    CTolvanDoc read;
    ASSERT_TRUE(read.OpenDocumentFile(f.folder / "a.brg"));
    EXPECT_EQ(read.GetCurrentStructure().GetDistributionParameters(),
              CDistributionParameters(1.0, 1600.0, 1.0, 300.0));
}

// The pages edit a copy; the flags of the property sheet reach the assessment through the
// document only.
TEST(TolvanDocEditsTest, PropertySheetFlagsAreSetAndClearedByTheDocument)
{
    EditFixture f;
    {
        // Opening a session by itself must neither assess nor refresh anything, yet the document
        // reports the property sheet open.
        const CEditSession session(f.doc);
        EXPECT_EQ(f.log, std::vector<std::string>{}) << "nothing assessed or refreshed";
        EXPECT_TRUE(f.doc.IsPropertySheetOpen());
    }
    // Staging on a document that has never assessed leaves the modified arch's thrust result
    // Uninitialised. Commit then assesses it, so the result becomes OK, and clears both the
    // new-bridge flag and the open-sheet flag.
    CTolvanDoc fresh; // a new bridge, as the new-bridge wizard edits it
    CEditSession session(fresh);
    CStructure edited = *SingleArchBridge();
    edited.SetAvailableWidth(4000);
    session.Stage(edited);
    EXPECT_EQ(fresh.GetModifiedStructure().GetArch(0)->GetFinal().result,
              ThrustResult::Uninitialised);
    EXPECT_TRUE(fresh.GetCurrentStructure().IsNewBridge()) << "the copy leaves the flag alone";
    session.Commit();
    EXPECT_FALSE(fresh.IsPropertySheetOpen());
    EXPECT_EQ(fresh.GetModifiedStructure().GetArch(0)->GetFinal().result, ThrustResult::OK);
    EXPECT_FALSE(fresh.GetCurrentStructure().IsNewBridge());
    EXPECT_EQ(fresh.GetModifiedStructure().GetAvailableWidth(), 4000);
    EXPECT_TRUE(fresh.IsModified());
}

} // namespace
