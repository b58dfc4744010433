// Opening, saving and closing: the questions and messages of loading, the zero-length file,
// atomic saving with failing writers, the proposed name, SaveModified and CanCloseFrame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/AtomicFileSink.h"
#include "document/TolvanDoc.h"
#include "platform/BoundedFile.h"
#include "platform/BusyScope.h"
#include "support/BridgeFileDump.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"

using namespace document_test;
using namespace test_bridges;

namespace {

// Writes the structure as a file of its own and returns the path.
std::string SaveBridge(const TempFolder& folder, const std::string& name,
                       const CStructure& structure)
{
    // Uses a separate document so the structure is staged and saved on its own. Returns the same
    // path it wrote to.
    CTolvanDoc doc;
    StageBridge(doc, structure);
    EXPECT_TRUE(doc.DoSave(folder / name, true));
    return folder / name;
}

TEST(TolvanDocFileTest, ObsoleteModeInAFileAsksToChange)
{
    struct Case {
        MessageAnswer answer;
        DistributionMode mode;
        const char* title;
    };
    // Answering Yes switches to CS454 and marks the document modified. Answering No keeps the
    // file's mode and a clean title. In both cases the saved structure keeps the mode read from
    // the file, so it mirrors the file rather than the answer.
    for (const Case& c : {Case{MessageAnswer::Yes, DistributionMode::CS454, "old.brg *"},
                          Case{MessageAnswer::No, DistributionMode::TolvanMulti, "old.brg"}}) {
        ScriptedMessageService messages;
        TempFolder folder;
        std::unique_ptr<CStructure> s = SingleArchBridge();
        s->SetDistributionMode(DistributionMode::TolvanMulti);
        const std::string path = SaveBridge(folder, "old.brg", *s);
        messages.Expect(
            "Obsolete Tolvan-Multi distribution mode set in file. Change to CS454 mode?", c.answer);
        CTolvanDoc doc;
        ASSERT_TRUE(doc.OpenDocumentFile(path));
        EXPECT_EQ(doc.GetCurrentStructure().GetDistributionMode(), c.mode);
        EXPECT_EQ(doc.GetModifiedStructure().GetDistributionMode(), c.mode);
        EXPECT_EQ(doc.GetSavedStructure().GetDistributionMode(), DistributionMode::TolvanMulti);
        EXPECT_EQ(doc.GetTitle(), c.title);
        EXPECT_EQ(doc.IsModified(), c.answer == MessageAnswer::Yes);
        const Message& m = messages.Shown().back();
        EXPECT_EQ(m.icon, MessageIcon::Question);
        EXPECT_EQ(m.buttons, MessageButtons::YesNo);
        EXPECT_EQ(m.helpId, 1u);
    }
}

TEST(TolvanDocFileTest, OddSegmentCountIsMadeEven)
{
    ScriptedMessageService messages;
    TempFolder folder;
    std::unique_ptr<CStructure> s = SingleArchBridge();
    // 41 is odd. Reading must round it up to 42 in both the structure and its arch, while the
    // saved structure keeps 41 and the document reports itself modified.
    s->SetSegmentCount(41);
    const std::string path = SaveBridge(folder, "odd.brg", *s);
    messages.Expect("Only an even number of segments is now supported. The number of segments "
                    "has been increased from 41 to 42");
    CTolvanDoc doc;
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    EXPECT_EQ(messages.Shown().back().icon, MessageIcon::Warning);
    EXPECT_EQ(doc.GetCurrentStructure().GetSegmentCount(), 42);
    EXPECT_EQ(doc.GetCurrentStructure().GetArch(0)->GetSegmentCount(), 42);
    EXPECT_EQ(doc.GetModifiedStructure().GetSegmentCount(), 42);
    EXPECT_EQ(doc.GetSavedStructure().GetSegmentCount(), 41);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "odd.brg *");
}

// A file may carry negative factors from where the form set no lower limit: it opens, and a
// warning names each of them in the form's order.
TEST(TolvanDocFileTest, NegativeFactorsOpenWithAWarningNamingEach)
{
    struct Case {
        const char* name;
        FactorSet factors;
        std::vector<std::string> shown;
    };
    const char* const tail = " Negative factors are not accepted by the safety factors form; "
                             "check the factors before relying on the assessment.";
    // The three cases cover one negative factor, three negative factors and no negative factor.
    // With three, the message lists them as dead load, load effect and material strength, not in
    // the order they are set here. Zero factors are not below 0, so the last case expects no
    // warning at all.
    FactorSet live;
    live.liveLoad = -5.0;
    FactorSet three;
    three.materialStrength = -0.25;
    three.deadLoad = -1.5;
    three.loadEffect = -2.0;
    FactorSet zero;
    zero.liveLoad = 0.0;
    zero.loadEffect = 0.0;
    const Case cases[] = {
        {"live load", live, {std::string("The file sets the live load factor to -5.") + tail}},
        {"three",
         three,
         {std::string("The file sets the dead load factor to -1.5, the load effect factor to -2 "
                      "and the material strength factor to -0.25.") +
          tail}},
        {"none below 0", zero, {}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder / "factors.brg";
        {
            // The save runs with a message service of its own in an inner scope. The `messages`
            // service below then records only what opening shows.
            ScriptedMessageService saving;
            CTolvanDoc doc;
            StageBridge(doc, *SingleArchBridge());
            doc.SetCurrentFactors(c.factors);
            ASSERT_TRUE(doc.DoSave(path, true)) << c.name;
        }
        ScriptedMessageService messages;
        for (const std::string& text : c.shown)
            messages.Expect(text);
        CTolvanDoc doc;
        ASSERT_TRUE(doc.OpenDocumentFile(path)) << c.name;
        std::vector<std::string> shown;
        for (const Message& m : messages.Shown()) {
            shown.push_back(m.text);
            EXPECT_EQ(m.icon, MessageIcon::Warning) << c.name;
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(doc.GetCurrentFactors().GetLiveLoad(), c.factors.liveLoad) << c.name;
        // Negative factors read from a file only warn. The document stays unmodified and keeps the
        // values as read.
        EXPECT_FALSE(doc.IsModified()) << c.name;
    }
}

// Three arches, the first and the last with a springing thinner than the crown, of an odd
// segment count; arch 1's record can be made null or damaged.
std::vector<uint8_t> ThinSpringingsFile(bool nullArch, bool damagedArch)
{
    // Arches 0 and 2 get a springing 50 mm thinner than the crown, and the odd segment count adds
    // the even-count notice. The dump finds each CArch record's offset so that arch 1 can be
    // altered.
    std::unique_ptr<CStructure> s = ThreeSpanBridge();
    s->SetSegmentCount(41);
    for (int i : {0, 2})
        s->GetArch(i)->SetSpringingThickness(s->GetArch(i)->GetCrownThickness() - 50.0);
    std::vector<uint8_t> bytes = SavedBytes(*s);
    const CBridgeFileDump dump(bytes);
    std::vector<std::size_t> arches;
    for (const DumpedObject& object : dump.Objects()) {
        if (object.className == "CArch")
            arches.push_back(object.offset);
    }
    EXPECT_EQ(arches.size(), 3u);
    if (nullArch) {
        // Truncates the bytes at the start of arch 1's record and appends zero bytes. Arch 1 and
        // everything after it are then zeros, which the read below expects to report as a null
        // arch object.
        bytes.resize(arches.at(1));
        bytes.insert(bytes.end(), 66, 0);
    }
    // Overwrites an integer two bytes past the start of arch 1's record. The expected result is a
    // refusal naming an arch shape code out of range.
    if (damagedArch)
        Patch(bytes, arches.at(1) + 2, Bytes().Int(6));
    return bytes;
}

TEST(TolvanDocFileTest, ReadNoticesAreShownInFileOrderBeforeWhatFollows)
{
    const std::string thin = "Data in .brg file has ring thickness at springing less than that "
                             "at crown. Setting to equal.";
    struct Case {
        const char* name;
        bool nullArch;
        bool damagedArch;
        bool opens;
        std::vector<std::string> shown;
    };
    // In "read", the thin-springing notice shows once for arch 0 and once for arch 2, before the
    // segment-count notice. In the failing cases only arch 0's notice precedes the error, since
    // reading stops at arch 1.
    const Case cases[] = {
        {"read",
         false,
         false,
         true,
         {thin, thin,
          "Only an even number of segments is now supported. The number of segments has been "
          "increased from 41 to 42"}},
        {"null arch", true, false, false, {thin, "NULL Arch Object!1"}},
        {"damaged arch",
         false,
         true,
         false,
         {thin, "Unable to read t.brg. The file is damaged or is not a bridge file (arch shape "
                "code out of range)."}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = ThinSpringingsFile(c.nullArch, c.damagedArch);
        ScriptedMessageService messages;
        for (const std::string& text : c.shown)
            messages.Expect(text);
        TempFolder folder;
        WriteBytes(folder / "t.brg", bytes);
        CTolvanDoc doc;
        EXPECT_EQ(doc.OpenDocumentFile(folder / "t.brg"), c.opens) << c.name;
        std::vector<std::string> shown;
        for (const Message& m : messages.Shown()) {
            shown.push_back(m.text);
            EXPECT_EQ(m.buttons, MessageButtons::Ok) << c.name;
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        // Only the first message, the thin-springing notice, must be a warning. The icon of the
        // failure message is left unchecked here.
        EXPECT_EQ(messages.Shown().front().icon, MessageIcon::Warning) << c.name;
    }
}

TEST(TolvanDocFileTest, EmptyOrMissingFileIsRefused)
{
    TempFolder folder;
    // Zero-length files are refused with an error, missing files with a warning. Either way
    // exactly one message shows and no path is set.
    WriteBytes(folder / "empty.brg", {});
    const struct {
        std::string path;
        std::string message;
        MessageIcon icon;
    } cases[] = {
        {folder / "empty.brg",
         "Invalid file - zero length. Possibly left over from a crash while saving, it should be "
         "deleted.",
         MessageIcon::Error},
        {folder / "missing.brg", "The file\n" + folder / "missing.brg" + "\nno longer exists.",
         MessageIcon::Warning},
    };
    for (const auto& c : cases) {
        ScriptedMessageService messages;
        messages.Expect(c.message);
        CTolvanDoc doc;
        EXPECT_FALSE(doc.OpenDocumentFile(c.path)) << c.path;
        ASSERT_EQ(messages.Shown().size(), 1u) << c.path;
        EXPECT_EQ(messages.Shown().back().text, c.message);
        EXPECT_EQ(messages.Shown().back().icon, c.icon) << c.path;
        EXPECT_EQ(doc.GetPathName(), "");
    }
}

TEST(TolvanDocFileTest, SaveAndReopenKeepsTheHeaderSettings)
{
    ScriptedMessageService messages;
    TempFolder folder;
    CTolvanDoc doc;
    StageBridge(doc, *ThreeSpanBridge());
    doc.SetOverlayAsTrack(true);
    doc.SetNotes("Inspected in May.");
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.DoSave(folder / "track.brg", true));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "track.brg");
    EXPECT_EQ(doc.GetPathName(), folder / "track.brg");
    // Saving takes the copies that the modified test compares against. Recomputing an unchanged
    // saved document must therefore leave it unmodified.
    doc.RecomputeAll(); // with the modified test
    EXPECT_FALSE(doc.IsModified());

    CTolvanDoc read;
    ASSERT_TRUE(read.OpenDocumentFile(folder / "track.brg"));
    EXPECT_TRUE(read.GetCurrentStructure().GetOverlayAsTrack());
    EXPECT_TRUE(read.GetModifiedStructure().GetOverlayAsTrack());
    // The structures are compared through operator!=, so this checks that reading reproduces the
    // saved current structure.
    EXPECT_FALSE(read.GetCurrentStructure() != doc.GetCurrentStructure());
    EXPECT_EQ(read.GetNotes(), "Inspected in May.");
    EXPECT_FALSE(read.IsModified());
    // Saving what was read gives the same bytes.
    ASSERT_TRUE(read.DoSave(folder / "again.brg", true));
    // Byte equality shows that reading and writing again changes nothing in the header or the
    // structure.
    EXPECT_EQ(ReadBytes(folder / "again.brg"), ReadBytes(folder / "track.brg"));
}

TEST(TolvanDocFileTest, NewDocumentStoresItsDrawingSize)
{
    ScriptedMessageService messages;
    TempFolder folder;
    CTolvanDoc doc;
    ASSERT_TRUE(doc.DoSave(folder / "new.brg", true));
    const std::vector<uint8_t> bytes = ReadBytes(folder / "new.brg");
    // A new document with no bridge staged still ends its file with two integer values of 1000,
    // eight bytes in all.
    const std::vector<uint8_t> tail(bytes.end() - 8, bytes.end());
    EXPECT_EQ(tail, Bytes().Int(1000).Int(1000).b);
}

// Passes bytes on to a real atomic file until `limit` bytes, then fails; or fails its commit.
class FailingSink : public IByteSink {
public:
    FailingSink(const std::string& path, std::size_t limit, bool failCommit)
        : m_inner(path), m_limit(limit), m_failCommit(failCommit)
    {}
    // Forwards at most the room left under the limit. Room is clamped to zero once the limit is
    // reached, so the subtraction cannot wrap. Any short write returns false. For example, with a
    // limit of 100 and 60 bytes written, a 50-byte write forwards 40 bytes and returns false.
    bool Write(const uint8_t* data, std::size_t size) override
    {
        const std::size_t room = m_limit - std::min(m_limit, m_written);
        const std::size_t now = std::min(room, size);
        if (now > 0 && !m_inner.Write(data, now))
            return false;
        m_written += now;
        return now == size;
    }
    // With failCommit set, the inner sink's Commit is never called, so the temporary file is never
    // committed.
    bool Commit() override { return !m_failCommit && m_inner.Commit(); }
    // This fixed text is appended to the save failure message, giving "Unable to save keep.brg.
    // disk full".
    std::string ErrorText() const override { return "disk full"; }

private:
    CAtomicFileSink m_inner;
    std::size_t m_limit;
    std::size_t m_written = 0;
    bool m_failCommit;
};

TEST(TolvanDocFileTest, FailedSaveLeavesTheOldFileAndTheDocumentModified)
{
    TempFolder folder;
    std::string path;
    std::vector<uint8_t> old;
    {
        ScriptedMessageService messages;
        path = SaveBridge(folder, "keep.brg", *ThreeSpanBridge());
        old = ReadBytes(path);
    }
    struct Case {
        std::size_t limit;
        bool failCommit;
    };
    // The limits fail at the first byte, after one byte, early, halfway and one byte short of the
    // old file. The last case uses a 1 MiB limit with a failing commit.
    const Case cases[] = {
        {0, false},      {1, false}, {100, false}, {old.size() / 2, false}, {old.size() - 1, false},
        {1u << 20, true}};
    for (const Case& c : cases) {
        ScriptedMessageService messages;
        CTolvanDoc doc;
        ASSERT_TRUE(doc.OpenDocumentFile(path));
        doc.SetNotes("a change that is not saved");
        // The factory captures c by reference. That is sound only because it is used within the
        // same loop iteration.
        doc.SetByteSinkFactory([&](const std::string& target) {
            return std::make_unique<FailingSink>(target, c.limit, c.failCommit);
        });
        messages.Expect("Unable to save keep.brg. disk full");
        EXPECT_FALSE(doc.DoFileSave()) << c.limit;
        EXPECT_EQ(ReadBytes(path), old) << c.limit;
        EXPECT_TRUE(doc.IsModified()) << c.limit;
        EXPECT_EQ(doc.GetPathName(), path);
        EXPECT_EQ(doc.GetTitle(), "keep.brg *");
        doc.RecomputeAll(); // the modified test: the saved copies were not taken
        EXPECT_TRUE(doc.IsModified()) << c.limit;
        // Only keep.brg may remain in the folder, so each failed save must remove whatever
        // temporary file it made.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / ""),
                                std::filesystem::directory_iterator()),
                  1)
            << "no temporary file is left behind";
    }
}

// Notes whether a busy step was running when each message was shown.
class BusyNotingMessages : public ScriptedMessageService {
public:
    // Keeps a reference to the test's busy log, so that vector must outlive this service.
    explicit BusyNotingMessages(const std::vector<bool>& told) : m_told(told) {}
    MessageAnswer Show(const Message& message) override
    {
        // The last busy report shows whether a busy step was on when the message appeared. An
        // empty log counts as not busy.
        busyAtMessages.push_back(!m_told.empty() && m_told.back());
        return ScriptedMessageService::Show(message);
    }
    std::vector<bool> busyAtMessages;

private:
    const std::vector<bool>& m_told;
};

TEST(TolvanDocFileTest, SavingIsBusyWhileTheFileIsWrittenAndNotWhileAFailureShows)
{
    std::vector<bool> told;
    Services services;
    services.busy = [&](bool busy) { told.push_back(busy); };
    BusyNotingMessages messages(told);
    TempFolder folder;
    CTolvanDoc doc(services);
    ASSERT_TRUE(doc.DoSave(folder / "busy.brg", true));
    // A successful save reports busy on and then off, exactly once each.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    told.clear();
    messages.Expect("Unable to save x.brg.");
    EXPECT_FALSE(doc.DoSave(folder / "no/such/folder/x.brg", true));
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    // A failed save also turns busy on and then off, and its error message shows only after busy
    // is off.
    EXPECT_EQ(messages.busyAtMessages, std::vector<bool>{false});
}

TEST(TolvanDocFileTest, SaveIntoAMissingFolderFails)
{
    ScriptedMessageService messages;
    TempFolder folder;
    const std::string path = SaveBridge(folder, "here.brg", *SingleArchBridge());
    const std::vector<uint8_t> old = ReadBytes(path);
    CTolvanDoc doc;
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    doc.SetNotes("changed");
    messages.Expect("Unable to save x.brg.");
    EXPECT_FALSE(doc.DoSave(folder / "no/such/folder/x.brg", true));
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "here.brg *");
    EXPECT_EQ(ReadBytes(path), old);
}

TEST(TolvanDocFileTest, SaveAsProposesANameFromTheTitle)
{
    struct Case {
        std::string title;
        std::string proposed;
    };
    // The proposed name drops the " *" suffix, cuts the title at the first ':', '/' or '\\', and
    // shortens it to 256 characters before ".brg" is added. For example, "x\\y *" gives "x", then
    // "x.brg".
    const Case cases[] = {
        {"Bridge1", "Bridge1.brg"}, {"Bridge1 *", "Bridge1.brg"},
        {"C:drive", "C.brg"},       {"a/b", "a.brg"},
        {"x\\y *", "x.brg"},        {std::string(300, 'a'), std::string(256, 'a') + ".brg"},
    };
    for (const Case& c : cases) {
        ScriptedMessageService messages;
        TempFolder folder;
        CTolvanDoc doc;
        doc.SetTitle(c.title);
        std::string caption;
        std::string proposed;
        doc.SetSaveAsPrompt(
            [&](const std::string& cap, const std::string& name, std::string& chosen) {
                caption = cap;
                proposed = name;
                chosen = folder / "chosen.brg";
                return true;
            });
        ASSERT_TRUE(doc.DoSave("", true)) << c.title;
        EXPECT_EQ(caption, "Save As");
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_EQ(doc.GetPathName(), folder / "chosen.brg");
        EXPECT_EQ(doc.GetTitle(), "chosen.brg");
        // With a path, Save As proposes the path.
        ASSERT_TRUE(doc.DoSave("", true));
        EXPECT_EQ(proposed, folder / "chosen.brg");
    }
}

TEST(TolvanDocFileTest, CancelledSaveAsSavesNothing)
{
    ScriptedMessageService messages;
    CTolvanDoc doc;
    // A prompt returning false cancels the save. A document with no prompt set also fails to save
    // when given no path.
    doc.SetSaveAsPrompt([](const std::string&, const std::string&, std::string&) { return false; });
    EXPECT_FALSE(doc.DoFileSave());
    CTolvanDoc noPrompt;
    EXPECT_FALSE(noPrompt.DoSave("", true));
}

struct SaveModifiedCase {
    const char* name;
    bool withPath;
    std::string title;
    MessageAnswer answer;
    bool result;
    std::string question;
};

TEST(TolvanDocFileTest, SaveModifiedAsksAndActs)
{
    // With a path, the question names the file. Without one, it uses "Untitled" or the title
    // without its " *". Cancel makes SaveModified return false, Yes and No make it return true,
    // and only Yes writes the file and clears the modified flag.
    const SaveModifiedCase cases[] = {
        {"yes saves", true, "", MessageAnswer::Yes, true, "Save changes to ask.brg?"},
        {"no keeps the file", true, "", MessageAnswer::No, true, "Save changes to ask.brg?"},
        {"cancel", true, "", MessageAnswer::Cancel, false, "Save changes to ask.brg?"},
        {"untitled", false, "", MessageAnswer::No, true, "Save changes to Untitled?"},
        {"title", false, "Bridge2 *", MessageAnswer::Cancel, false, "Save changes to Bridge2?"},
    };
    for (const SaveModifiedCase& c : cases) {
        ScriptedMessageService messages;
        TempFolder folder;
        CTolvanDoc doc;
        if (c.withPath) {
            ASSERT_TRUE(doc.DoSave(folder / "ask.brg", true));
        } else {
            doc.SetTitle(c.title);
        }
        // Before any change, SaveModified asks nothing and returns true.
        EXPECT_TRUE(doc.SaveModified()) << "not modified: no question";
        const std::vector<uint8_t> before = ReadBytes(folder / "ask.brg");
        doc.SetNotes("new notes");
        messages.Expect(c.question, c.answer);
        EXPECT_EQ(doc.SaveModified(), c.result) << c.name;
        const Message& m = messages.Shown().back();
        EXPECT_EQ(m.text, c.question) << c.name;
        EXPECT_EQ(m.buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(m.helpId, 61699u);
        const bool saved = c.answer == MessageAnswer::Yes;
        EXPECT_EQ(doc.IsModified(), !saved) << c.name;
        if (c.withPath) {
            // The file's bytes change only when the answer was Yes. This is checked only for the
            // cases that saved to a path.
            EXPECT_EQ(ReadBytes(folder / "ask.brg") == before, !saved) << c.name;
        }
    }
}

TEST(TolvanDocFileTest, OnlyATextViewFrameClosesWithoutAsking)
{
    ScriptedMessageService messages;
    TempFolder folder;
    std::vector<std::string> log;
    LoggingView graphical1(ViewKind::Graphical, "G1", log);
    LoggingView graphical2(ViewKind::Graphical, "G2", log);
    LoggingView text(ViewKind::Text, "T", log);
    CTolvanDoc doc;
    doc.AddView(&graphical1);
    doc.AddView(&graphical2);
    doc.AddView(&text);
    ASSERT_TRUE(doc.DoSave(folder / "v.brg", true));
    // Closing a graphical frame of an unmodified document asks nothing.
    EXPECT_TRUE(doc.CanCloseFrame(&graphical1));
    doc.SetNotes("x");
    // Once the document is modified, closing the text view's frame still asks nothing. Each
    // graphical frame and a null frame asks, and Cancel refuses the close.
    EXPECT_TRUE(doc.CanCloseFrame(&text));
    messages.Expect("Save changes to v.brg?", MessageAnswer::Cancel);
    EXPECT_FALSE(doc.CanCloseFrame(&graphical1));
    messages.Expect("Save changes to v.brg?", MessageAnswer::Cancel);
    EXPECT_FALSE(doc.CanCloseFrame(&graphical2));
    messages.Expect("Save changes to v.brg?", MessageAnswer::No);
    EXPECT_TRUE(doc.CanCloseFrame(nullptr));
}

} // namespace

// A document shows its messages and questions through the service it was made with, also
// while another service is in use.
TEST(TolvanDocFileTest, MessagesGoToTheServiceTheDocumentWasMadeWith)
{
    ScriptedMessageService given;
    Services services;
    services.messages = given;
    CTolvanDoc doc(services);
    // A second service exists while the document works. Every message must still reach `given`,
    // which the final count of three confirms.
    const ScriptedMessageService inUse; // fails on any message
    TempFolder folder;
    const struct {
        std::function<bool()> step;
        std::string message;
    } cases[] = {
        {[&] { return doc.OpenDocumentFile(folder / "missing.brg"); },
         MissingFileMessage(folder / "missing.brg")},
        {[&] { return doc.DoSave(folder / "no/such/folder/x.brg", true); },
         "Unable to save x.brg."},
        {[&] {
             doc.SetNotes("new notes");
             return doc.SaveModified();
         },
         "Save changes to Untitled?"},
    };
    for (const auto& c : cases) {
        // Each step is answered Cancel or simply fails, so each must return false.
        given.Expect(c.message, MessageAnswer::Cancel);
        EXPECT_FALSE(c.step()) << c.message;
    }
    EXPECT_EQ(given.Shown().size(), 3u);
}
