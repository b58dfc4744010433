// The bridge file: the bytes written for a known bridge, the version rule, reading back, the
// checks of the header's fields and the refusal of other versions.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "document/BridgeFile.h"
#include "document/TolvanDoc.h"
#include "support/BridgeFileDump.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"

using namespace document_test;
using namespace test_bridges;

namespace {

// No arches, a fill and the two default abutments, with every header field set.
void FillKnownBridge(CTolvanDoc& doc, bool version3)
{
    CStructure s;
    BridgeDetails d;
    d.creatorName = "cr";
    d.checkerName = "ch";
    d.reviserName = "rv";
    d.date = "2024-01-02";
    d.bridgeName = "Test bridge";
    d.bridgeLocation = "Here";
    d.bridgeNumber = "N1";
    d.companyName = "Co";
    s.SetDetails(d);
    s.SetFill(19.0, 35.0);
    s.SetSkew(15, SkewMode::CentresOnSkew);
    s.SetAvailableWidth(5000);
    s.SetLiveLoadPressure(LiveLoadPressure::AtRest);
    // Custom mode and changed parameters only for version3, matching the rule that writes version
    // 3 for them.
    if (version3) {
        s.SetDistributionMode(DistributionMode::Custom);
        s.SetDistributionParameters(CDistributionParameters(1.25, 1400.0, 0.75, 320.0));
    }
    FactorSet f;
    f.deadLoad = 1.2;
    f.loadEffect = 1.1;
    f.liveLoad = 1.5;
    f.superimposedDeadLoad = 1.3;
    f.surfacing = 1.75;
    f.materialStrength = 2.0;
    StageBridge(doc, s);
    doc.SetCurrentFactors(f);
    doc.SetNotes("Flood \xc3\xa9t\xc3\xa9 \xe2\x80\x93 ok"); // UTF-8: é, é and an en dash
    doc.GetDrawingSize();
}

void AppendAbutment(Bytes& b, const CStructure& s, int i)
{
    const CAbutment& a = s.GetAbutment(i);
    const auto& outline = s.GetAbutmentOutline(i);
    // Base level, thickness, the outline's first y, unit weight and strength, then every outline
    // point as x and y.
    b.Dbl(a.GetBaseLevel()).Dbl(a.GetThickness()).Dbl(outline[0].y);
    b.Dbl(a.GetUnitWeight()).Dbl(a.GetStrength());
    for (const CDoublePoint& p : outline)
        b.Dbl(p.x).Dbl(p.y);
}

std::vector<uint8_t> HandBuiltFile(CTolvanDoc& doc, bool version3)
{
    const CStructure& s = doc.GetCurrentStructure();
    const CRect& e = s.GetExtent();
    const DrawingSize size = doc.GetDrawingSize();
    Bytes b;
    // Version, live-load pressure 1 for AtRest, then the distribution mode: 4 for Custom in
    // version 3, 1 otherwise.
    b.Int(version3 ? 3 : 2).Int(1).Int(version3 ? 4 : 1);
    // The six factors in the order FillKnownBridge sets them, bytes 12 to 59.
    b.Dbl(1.2).Dbl(1.1).Dbl(1.5).Dbl(1.3).Dbl(1.75).Dbl(2.0);
    // From byte 60: overlay as track 0, skew 15, skew mode 1 for CentresOnSkew and width 5000,
    // ending the 76-byte header.
    b.Int(0).Int(15).Int(1).Int(5000);
    // The arch count, 0 here, sits at byte 80 and the 40 segments per arch at 84.
    b.Int(0).Int(0).Int(40).Int(0);
    // The eight detail strings in the order they were set, then an empty one.
    for (const char* text : {"cr", "ch", "rv", "2024-01-02", "Test bridge", "Here", "N1", "Co", ""})
        b.Str(text);
    b.Word(0);                          // no road
    b.Class("CFill").Dbl(19.0).Int(35); // class 1, fill 2
    // The structure's extent as four ints.
    b.Int(e.left).Int(e.top).Int(e.right).Int(e.bottom);
    b.Int(0).Int(0).Int(0).Int(1).Int(1).Int(1);
    b.Class("CAbutment"); // class 3, left abutment 4
    AppendAbutment(b, s, 0);
    b.Word(0x8003); // right abutment 5
    AppendAbutment(b, s, 1);
    b.Str("Flood \xe9t\xe9 \x96 ok"); // Windows-1252
    // The drawing size ends a version 2 file; version 3 follows it with the four distribution
    // parameters.
    b.Int(size.width).Int(size.height);
    if (version3)
        b.Dbl(1.25).Dbl(1400.0).Dbl(0.75).Dbl(320.0);
    return b.b;
}

TEST(BridgeFileTest, KnownBridgeIsWrittenByteForByte)
{
    // The same bridge is saved both ways, and each file must equal its hand-built bytes exactly.
    for (bool version3 : {false, true}) {
        ScriptedMessageService messages;
        TempFolder folder;
        CTolvanDoc doc;
        FillKnownBridge(doc, version3);
        const std::string path = folder / "known.brg";
        ASSERT_TRUE(doc.DoSave(path, true));
        EXPECT_EQ(ReadBytes(path), HandBuiltFile(doc, version3)) << "version 3: " << version3;
    }
}

TEST(BridgeFileTest, KnownBridgeReadsBackEqual)
{
    ScriptedMessageService messages;
    TempFolder folder;
    CTolvanDoc doc;
    FillKnownBridge(doc, true);
    const std::string path = folder / "known.brg";
    // Reading hand-built bytes rather than a save checks the reader against the layout on its own.
    WriteBytes(path, HandBuiltFile(doc, true));

    CTolvanDoc read;
    ASSERT_TRUE(read.OpenDocumentFile(path));
    const CStructure& s = read.GetCurrentStructure();
    // Uses the structure's own != operator, so any member it compares must match the built bridge.
    EXPECT_FALSE(s != doc.GetCurrentStructure());
    EXPECT_EQ(s.GetDetails(), doc.GetCurrentStructure().GetDetails());
    EXPECT_EQ(s.GetSkewAngle(), 15);
    EXPECT_EQ(s.GetSkewMode(), SkewMode::CentresOnSkew);
    EXPECT_EQ(s.GetAvailableWidth(), 5000);
    EXPECT_EQ(s.GetLiveLoadPressure(), LiveLoadPressure::AtRest);
    EXPECT_EQ(s.GetDistributionMode(), DistributionMode::Custom);
    EXPECT_EQ(s.GetDistributionParameters(), CDistributionParameters(1.25, 1400.0, 0.75, 320.0));
    EXPECT_EQ(read.GetCurrentFactors(), doc.GetCurrentFactors());
    EXPECT_EQ(read.GetNotes(), doc.GetNotes());
    EXPECT_FALSE(s.IsNewBridge());
    // A freshly read file counts as unmodified and takes its file name as title.
    EXPECT_FALSE(read.IsModified());
    EXPECT_EQ(read.GetTitle(), "known.brg");
}

// Polish, Greek and mathematical signs have no Windows-1252 byte: saved in the wide form,
// they come back as entered, and the reopened document counts as unmodified.
TEST(BridgeFileTest, TextsBeyondWindows1252SurviveASave)
{
    ScriptedMessageService messages;
    TempFolder folder;
    CTolvanDoc doc;
    StageBridge(doc, *SingleArchBridge());
    BridgeDetails d;
    d.bridgeName = "Most Łącki";
    d.bridgeLocation = "Γέφυρα";
    d.checkerName = "Zośka";
    d.companyName = "Café"; // 1252 holds this one
    // Copied, changed and staged again so the document holds the new details before the save.
    CStructure s = doc.GetCurrentStructure();
    s.SetDetails(d);
    StageBridge(doc, s);
    const std::string notes = "cover ≥ 300 mm, level −2.5 m, ∑ of ω";
    doc.SetNotes(notes);
    const std::string path = folder / "texts.brg";
    ASSERT_TRUE(doc.DoSave(path, true));
    const CBridgeFileDump dump(ReadBytes(path));
    // The walk must accept the wide-form texts as a well-formed file.
    EXPECT_TRUE(dump.Ok()) << dump.Text();

    CTolvanDoc read;
    ASSERT_TRUE(read.OpenDocumentFile(path));
    EXPECT_EQ(read.GetCurrentStructure().GetDetails(), d);
    EXPECT_EQ(read.GetNotes(), notes);
    EXPECT_FALSE(read.IsModified());
    EXPECT_EQ(read.GetTitle(), "texts.brg");
}

struct VersionCase {
    const char* name;
    DistributionMode mode;
    RoadMethod road;
    bool defaultParameters;
    int32_t version;
};

std::vector<uint8_t> SaveThreeSpan(DistributionMode mode, RoadMethod method,
                                   const CDistributionParameters& parameters)
{
    TempFolder folder;
    CTolvanDoc doc;
    CStructure s = *ThreeSpanBridge();
    const Polyline points = s.GetRoad()->GetPoints();
    // Re-sets the road on its own points with only the method chosen, so method, mode and
    // parameters are all that vary between saves.
    s.SetRoad(method, points, static_cast<int>(points.size()), 250, 23.0, 0, 0);
    s.SetDistributionMode(mode);
    s.SetDistributionParameters(parameters);
    StageBridge(doc, s);
    EXPECT_TRUE(doc.DoSave(folder / "a.brg", true));
    return ReadBytes(folder / "a.brg");
}

TEST(BridgeFileTest, VersionRuleAndTheParametersOfVersion3)
{
    const CDistributionParameters defaults;
    const CDistributionParameters changed(1.0, 1500.0, 1.0, 301.0);
    const VersionCase cases[] = {
        {"mode 1, spline road, defaults", DistributionMode::CS454, RoadMethod::MultiPointSpline,
         true, 2},
        {"mode 0", DistributionMode::TolvanMulti, RoadMethod::MultiPointSpline, true, 2},
        {"mode 2", DistributionMode::LegacyRailway, RoadMethod::MultiPointSpline, true, 2},
        {"mode 3", DistributionMode::EN1991, RoadMethod::MultiPointSpline, true, 3},
        {"mode 4", DistributionMode::Custom, RoadMethod::MultiPointSpline, true, 3},
        {"mode 5", DistributionMode::NRGNCIV025, RoadMethod::MultiPointSpline, true, 3},
        {"piecewise linear road", DistributionMode::CS454, RoadMethod::MultiPointLinear, true, 3},
        {"changed parameters", DistributionMode::CS454, RoadMethod::MultiPointSpline, false, 3},
    };
    ScriptedMessageService messages;
    // Version 2 reference: mode CS454, spline road and default parameters.
    const std::vector<uint8_t> baseline =
        SaveThreeSpan(DistributionMode::CS454, RoadMethod::MultiPointSpline, defaults);
    for (const VersionCase& c : cases) {
        const CDistributionParameters& p = c.defaultParameters ? defaults : changed;
        std::vector<uint8_t> bytes = SaveThreeSpan(c.mode, c.road, p);
        ASSERT_GE(bytes.size(), 44u) << c.name;
        // The first four bytes must be the version as Bytes writes an int.
        EXPECT_EQ(Bytes().Int(c.version).b, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4))
            << c.name;
        // A version 3 file ends on the four parameter doubles, 32 bytes, in the order the
        // parameters are read here; once checked they are cut off for the comparison below.
        if (c.version == 3) {
            Bytes tail;
            tail.Dbl(p.GetTransverseMultiplier()).Dbl(p.GetTransverseConstant());
            tail.Dbl(p.GetLongitudinalMultiplier()).Dbl(p.GetLongitudinalConstant());
            EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 32, bytes.end()), tail.b) << c.name;
            bytes.resize(bytes.size() - 32);
        }
        // A linear road changes the road's bytes as well, so only the version is checked for it.
        if (c.road != RoadMethod::MultiPointSpline)
            continue;
        // Apart from the version and the mode, the rest is the version 2 file.
        std::vector<uint8_t> expected = baseline;
        const Bytes head = Bytes().Int(c.version).Int(0).Int(static_cast<int32_t>(c.mode));
        // Only bytes 0 to 3 (version) and 8 to 11 (mode) come from head; bytes 4 to 7 stay as the
        // baseline wrote them. Mode 3 thus differs from the baseline just in 2 becoming 3 and 1
        // becoming 3.
        std::copy(head.b.begin(), head.b.begin() + 4, expected.begin());
        std::copy(head.b.begin() + 8, head.b.end(), expected.begin() + 8);
        EXPECT_EQ(bytes, expected) << c.name;
    }
}

// The single-arch bridge as written, version 2.
std::vector<uint8_t> SingleArchFile()
{
    return SavedBytes(*SingleArchBridge());
}

// Opening shows exactly one message containing text and leaves the document as it was.
void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& text,
                   const std::string& caseName)
{
    ScriptedMessageService messages;
    messages.Expect(text);
    TempFolder folder;
    const std::string path = folder / "bad.brg";
    WriteBytes(path, bytes);
    CTolvanDoc doc;
    EXPECT_FALSE(doc.OpenDocumentFile(path)) << caseName;
    // An empty path, no arches and the new-bridge state show the document kept nothing from the
    // file.
    EXPECT_EQ(doc.GetPathName(), "") << caseName;
    EXPECT_EQ(doc.GetCurrentStructure().GetArchCount(), 0) << caseName;
    EXPECT_TRUE(doc.GetCurrentStructure().IsNewBridge()) << caseName;
}

TEST(BridgeFileTest, OtherVersionsAreRefusedWithOneMessage)
{
    const std::vector<uint8_t> good = SingleArchFile();
    // Versions either side of 2 and 3 and the int extremes each give exactly one warning with an
    // OK button.
    for (int32_t version : {1, 4, 0, -1, std::numeric_limits<int32_t>::max()}) {
        std::vector<uint8_t> bytes = good;
        Patch(bytes, 0, Bytes().Int(version));
        ScriptedMessageService messages;
        messages.Expect("This file format is not compatible");
        TempFolder folder;
        WriteBytes(folder / "v.brg", bytes);
        CTolvanDoc doc;
        EXPECT_FALSE(doc.OpenDocumentFile(folder / "v.brg")) << version;
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text,
                  "This file format is not compatible with this version of Tolvan. ");
        EXPECT_EQ(messages.Shown()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(messages.Shown()[0].buttons, MessageButtons::Ok);
    }
}

TEST(BridgeFileTest, HeaderFieldsOutOfRangeAreRefused)
{
    struct Case {
        const char* name;
        std::size_t offset;
        Bytes value;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Offsets follow the header layout: pressure at 4, mode at 8, factors from 12 to 59, then
    // overlay 60, skew 64, skew mode 68, width 72 and segment count 84.
    const Case cases[] = {
        {"live-load pressure 2", 4, Bytes().Int(2)},
        {"live-load pressure -1", 4, Bytes().Int(-1)},
        {"distribution mode 6", 8, Bytes().Int(6)},
        {"dead-load factor NaN", 12, Bytes().Dbl(nan)},
        {"material factor infinite", 52, Bytes().Dbl(inf)},
        {"overlay as track 2", 60, Bytes().Int(2)},
        {"skew angle 90", 64, Bytes().Int(90)},
        {"skew angle -90", 64, Bytes().Int(-90)},
        {"skew mode 2", 68, Bytes().Int(2)},
        {"available width -1", 72, Bytes().Int(-1)},
        {"segment count 0", 84, Bytes().Int(0)},
        {"segment count -2", 84, Bytes().Int(-2)},
    };
    const std::vector<uint8_t> good = SingleArchFile();
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        Patch(bytes, c.offset, c.value);
        ExpectRefused(bytes, "Unable to read bad.brg", c.name);
    }
}

TEST(BridgeFileTest, ShortEndIsRefused)
{
    const std::vector<uint8_t> good = SingleArchFile();
    // Cuts run from inside the final 8-byte drawing size (1, 4, 7), to it whole (8), and into the
    // bytes before it (9, 40).
    for (std::size_t cut : {1u, 4u, 7u, 8u, 9u, 40u}) {
        const std::vector<uint8_t> bytes(good.begin(), good.end() - static_cast<long>(cut));
        ExpectRefused(bytes, "Unable to read bad.brg", "cut " + std::to_string(cut));
    }
    ScriptedMessageService messages;
    TempFolder folder;
    CTolvanDoc doc;
    StageBridge(doc, *MeasuredArchBridge());
    ASSERT_TRUE(doc.DoSave(folder / "m.brg", true));
    const std::vector<uint8_t> v3 = ReadBytes(folder / "m.brg");
    // Five bytes off a version 3 file leave its last parameter double partial.
    ExpectRefused(std::vector<uint8_t>(v3.begin(), v3.end() - 5), "Unable to read bad.brg",
                  "version 3 without all parameters");
}

TEST(BridgeFileTest, Version2KeepsTheDefaultParameters)
{
    ScriptedMessageService messages;
    TempFolder folder;
    WriteBytes(folder / "a.brg", SingleArchFile());
    CTolvanDoc doc;
    // Parameters set before opening must not survive, since the version 2 file carries none.
    doc.SetDistributionParameters(CDistributionParameters(2, 2, 2, 2));
    ASSERT_TRUE(doc.OpenDocumentFile(folder / "a.brg"));
    EXPECT_TRUE(doc.GetCurrentStructure().GetDistributionParameters().IsDefault());
    // The saved copy must hold the defaults too, or the document would read as modified.
    EXPECT_TRUE(doc.GetSavedStructure().GetDistributionParameters().IsDefault());
    EXPECT_FALSE(doc.IsModified());
}

TEST(BridgeFileTest, NullArchShowsOnlyItsOwnMessage)
{
    const std::vector<uint8_t> bytes = SingleArchFile();
    const std::string archClass = "CArch";
    const auto at = std::search(bytes.begin(), bytes.end(), archClass.begin(), archClass.end());
    ASSERT_NE(at, bytes.end());
    // The arch's class record (0xFFFF, schema, name length, name) becomes a null tag.
    std::vector<uint8_t> cut(bytes.begin(), at - 6);
    cut.push_back(0);
    cut.push_back(0);
    cut.insert(cut.end(), 64, 0);
    // The only message must be the null-arch one, with no general read failure after it.
    ExpectRefused(cut, "NULL Arch Object!0", "null arch");
}

} // namespace
