// The document's file: the bridge file's header and content, opening, saving and closing.
#include <QFileInfo>
#include <QString>
#include <cctype>
#include <new>

#include "document/AtomicFileSink.h"
#include "document/BridgeFile.h"
#include "document/TolvanDoc.h"
#include "platform/BoundedFile.h"
#include "platform/BusyScope.h"
#include "platform/HelpMessageBox.h"
#include "platform/MessageService.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/TextFormat.h"

namespace {

constexpr std::size_t kMaxProposedNameLength = 256;
// Field of the document string that holds the filter's extensions.
constexpr std::size_t kFilterExtensionField = 4;

// At most maxBytes bytes, not splitting a UTF-8 character.
std::string CutUtf8(const std::string& text, std::size_t maxBytes)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 character. The loop steps back from
    // text[maxBytes], which exists because size > maxBytes, until it reaches a byte that starts a
    // character, and cuts before it. For example, with "ab" followed by C3 A9 and maxBytes 3,
    // text[3] is A9, so end becomes 2 and the result is "ab".
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// The first extension of the bridge template's filter (".brg").
std::string FilterExtension()
{
    const std::string docString = LoadResourceString(IDS_DOC_STRING_BRIDGE);
    // The loop skips four '\n' to reach field 4. If a field is missing, the result is empty. For
    // the last field, find returns npos, so substr runs to the end. Only the part before the first
    // ';' is kept: "x;y" gives "x".
    std::size_t start = 0;
    for (std::size_t field = 0; field < kFilterExtensionField && start != std::string::npos;
         ++field) {
        start = docString.find('\n', start);
        if (start != std::string::npos)
            ++start;
    }
    if (start == std::string::npos)
        return std::string();
    const std::string field = docString.substr(start, docString.find('\n', start) - start);
    return field.substr(0, field.find(';'));
}

std::string LoadErrorText(const std::string& name, const CArchiveException& e)
{
    // An end-of-file error gets its own reason, and every other archive error is treated as
    // damage. The exception's own text is appended in parentheses.
    const char* reason = e.Kind() == ArchiveError::EndOfFile
                             ? "The file ends before its data is complete"
                             : "The file is damaged or is not a bridge file";
    return "Unable to read " + name + ". " + reason + " (" + e.what() + ").";
}

std::string OutOfMemoryText(const std::string& name)
{
    return "Unable to read " + name + ". There is not enough memory to open it.";
}

// A reason as a sentence of its own: capital first letter, full stop.
std::string Sentence(std::string reason)
{
    // An empty reason stays empty. For example, "disk full" becomes "Disk full.", and text already
    // ending in '.' gets no second one.
    if (!reason.empty())
        reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    if (!reason.empty() && reason.back() != '.')
        reason += '.';
    return reason;
}

// The factors as the parameter form names and lays them out.
struct NamedFactor {
    const char* name;
    // A pointer to member, so one loop can read every factor of a FactorSet.
    double FactorSet::*value;
};

constexpr NamedFactor kFormFactors[] = {
    {"dead load", &FactorSet::deadLoad},
    {"superimposed dead load", &FactorSet::superimposedDeadLoad},
    {"surfacing", &FactorSet::surfacing},
    {"live load", &FactorSet::liveLoad},
    {"load effect", &FactorSet::loadEffect},
    {"material strength", &FactorSet::materialStrength},
};

// The form refuses negative factors, but a file saved where it set no lower limit may carry
// them: the engineer is told what the assessment runs with.
void ReportNegativeFactors(IMessageService& messages, const FactorSet& factors)
{
    std::vector<std::string> named;
    for (const NamedFactor& factor : kFormFactors) {
        if (factors.*factor.value < 0.0)
            named.push_back(FormatText("the %s factor to %g", factor.name, factors.*factor.value));
    }
    if (named.empty())
        return;
    // The names are joined as "a", "a and b", or "a, b and c": for three names, i=1 adds ", " and
    // i=2 adds " and ".
    std::string list = named.front();
    for (std::size_t i = 1; i < named.size(); ++i)
        list += (i + 1 == named.size() ? " and " : ", ") + named[i];
    ShowMessage(messages,
                "The file sets " + list +
                    ". Negative factors are not accepted by the safety factors form; check the "
                    "factors before relying on the assessment.",
                MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace

// ---- the bridge file ----

void CTolvanDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

// Writes only; the saved copies follow a successful write (OnSaveDocument).
void CTolvanDoc::Store(CArchive& ar)
{
    // Version 3 alone adds the distribution parameters at the end. Load reads the fields in this
    // same order under the same test, so the two must change together.
    const int32_t version = ChooseBridgeFileVersion(m_currentStructure);
    ar.WriteInt(version);
    BridgeFileHeader::From(m_currentStructure, m_currentFactors).Write(ar);
    m_currentStructure.Serialize(ar);
    ar.WriteString(m_notes);
    ar.WriteInt(m_drawingSize.width);
    ar.WriteInt(m_drawingSize.height);
    if (version == BRIDGE_FILE_VERSION_3)
        ar << m_currentStructure.GetDistributionParameters();
}

void CTolvanDoc::Load(CArchive& ar)
{
    const int32_t version = ar.ReadInt();
    if (version != BRIDGE_FILE_VERSION_2 && version != BRIDGE_FILE_VERSION_3) {
        // The user is told here, and the exception type lets LoadBytes return false without a
        // second message.
        ShowMessage(GetMessages(),
                    "This file format is not compatible with this version of Tolvan. ",
                    MessageIcon::Warning, MessageButtons::Ok);
        throw CReportedArchiveException("incompatible file version");
    }
    const BridgeFileHeader header = BridgeFileHeader::Read(ar);
    auto structure = std::make_unique<CStructure>();
    structure->SetSkew(header.skewAngle, header.skewMode);
    structure->SetAvailableWidth(header.availableWidth);
    structure->SetLiveLoadPressure(header.liveLoadPressure);
    DistributionMode mode = header.distributionMode;
    if (mode == DistributionMode::TolvanMulti &&
        ShowHelpMessageBox(
            GetMessages(),
            "Obsolete Tolvan-Multi distribution mode set in file. Change to CS454 mode?",
            MessageIcon::Question, MessageButtons::YesNo, HELP_ID_DISTRIBUTION_MODES,
            m_services.openHelpArticle) == MessageAnswer::Yes)
        mode = DistributionMode::CS454;
    structure->SetDistributionMode(mode);
    ReadStructure(ar, *structure);
    structure->SetOverlayAsTrack(header.overlayAsTrack);
    const int storedSegments = structure->GetSegmentCount();
    if (storedSegments < 1)
        throw CArchiveException(ArchiveError::Format, "segment count below 1");
    // The piers' levels follow from the rings of the even count the bridge is built with:
    // counted before any pier allocates them.
    structure->SetSegmentCount(storedSegments + storedSegments % 2);
    structure->RebuildArches();
    structure->CheckFileLimits();
    const std::string notes = ar.ReadString();
    DrawingSize size;
    size.width = ar.ReadInt();
    size.height = ar.ReadInt();
    if (version == BRIDGE_FILE_VERSION_3)
        ar >> structure->GetDistributionParameters();

    // The file's new-bridge mark is read from the built structure and set again on the document's
    // copy, so it holds whatever the assignment copies.
    const bool newBridge = structure->IsNewBridge();
    m_currentStructure = *structure;
    m_currentStructure.SetNewBridge(newBridge);
    m_currentFactors.SetCurrent(header.factors);
    m_notes = notes;
    m_drawingSize = size;
    // The saved copy takes the file's distribution mode and stored segment count, so it matches
    // the file, while the current structure carries the changes made on reading.
    m_savedStructure = m_currentStructure;
    m_savedStructure.SetDistributionMode(header.distributionMode);
    m_savedStructure.SetSegmentCount(storedSegments);
    m_savedFactors = m_currentFactors;
    m_savedNotes = m_notes;
    ReportOddSegmentCount(storedSegments);
    ReportNegativeFactors(GetMessages(), header.factors);
}

void CTolvanDoc::ReadStructure(CArchive& ar, CStructure& structure) const
{
    // Notices that the archive gathered while reading the structure are shown both on success and
    // before a failure is rethrown, so no warning is lost.
    const auto showNotices = [this, &ar] {
        for (const std::string& notice : ar.TakeNotices())
            ShowMessage(GetMessages(), notice, MessageIcon::Warning, MessageButtons::Ok);
    };
    try {
        structure.Serialize(ar);
    } catch (...) {
        showNotices();
        throw;
    }
    showNotices();
}

void CTolvanDoc::ReportOddSegmentCount(int stored)
{
    // For example, a stored 7 reports "from 7 to 8". Even counts report nothing.
    if (stored % 2 == 0)
        return;
    ShowMessage(GetMessages(),
                FormatText("Only an even number of segments is now supported. The number of "
                           "segments has been increased from %d to %d",
                           stored, stored + 1),
                MessageIcon::Warning, MessageButtons::Ok);
}

void CTolvanDoc::TakeSavedCopies()
{
    m_savedStructure = m_currentStructure;
    m_savedFactors = m_currentFactors;
    m_savedNotes = m_notes;
}

// ---- opening ----

bool CTolvanDoc::ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) const
{
    std::string read;
    std::string reason;
    const BoundedReadResult result = ReadBoundedFile(path, read, reason);
    if (result != BoundedReadResult::Read) {
        // A file that is too large gets the fixed message; any other failure shows the reader's
        // reason as a sentence.
        const std::string why =
            result == BoundedReadResult::TooLarge ? FILE_TOO_LARGE_MESSAGE : Sentence(reason);
        ShowMessage(GetMessages(), "Unable to open " + PathFileName(path) + ". " + why,
                    MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    bytes.assign(read.begin(), read.end());
    return true;
}

// Reads the file and recomputes; out of memory on the way counts as an unreadable file.
bool CTolvanDoc::LoadBytes(const std::string& path, std::vector<uint8_t> bytes)
{
    const std::string name = PathFileName(path);
    try {
        CArchive ar(std::move(bytes));
        Serialize(ar);
        // The modified flag is cleared before the recompute. Archive errors keep the document's
        // members, while bad_alloc and other exceptions release the bridge. bad_alloc derives from
        // std::exception, so its handler must come before the general one.
        SetModifiedFlag(false);
        Recompute(false);
        return true;
    } catch (const CReportedArchiveException&) {
        return false;
    } catch (const CArchiveException& e) {
        ShowMessage(GetMessages(), LoadErrorText(name, e), MessageIcon::Error, MessageButtons::Ok);
    } catch (const std::bad_alloc&) {
        ReleaseBridge();
        ShowMessage(GetMessages(), OutOfMemoryText(name), MessageIcon::Error, MessageButtons::Ok);
    } catch (const std::exception& e) {
        ReleaseBridge();
        ShowMessage(GetMessages(), "Unable to read " + name + " (" + e.what() + ").",
                    MessageIcon::Error, MessageButtons::Ok);
    }
    return false;
}

// After a failed open: the memory of what was read goes back at once.
void CTolvanDoc::ReleaseBridge()
{
    // Each of the three structure copies gets an empty structure, and the report is emptied.
    const CStructure empty;
    m_currentStructure = empty;
    m_savedStructure = empty;
    m_modifiedStructure = empty;
    m_report.clear();
}

bool CTolvanDoc::OnOpenDocument(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists()) {
        ShowMessage(GetMessages(), MissingFileMessage(path), MessageIcon::Warning,
                    MessageButtons::Ok);
        return false;
    }
    // An empty file is refused before any read with its own message, rather than surfacing as an
    // end-of-file error.
    if (info.size() == 0) {
        ShowMessage(GetMessages(),
                    "Invalid file - zero length. Possibly left over from a crash while saving, "
                    "it should be deleted.",
                    MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    std::vector<uint8_t> bytes;
    // The short-circuit means LoadBytes runs only when the bytes were read.
    return ReadFileBytes(path, bytes) && LoadBytes(path, std::move(bytes));
}

void CTolvanDoc::OnDocumentEvent(DocumentEvent event)
{
    if (event == DocumentEvent::AfterOpen)
        UpdateModified();
}

bool CTolvanDoc::OpenDocumentFile(const std::string& path)
{
    if (!OnOpenDocument(path))
        return false;
    // The path is set only after a successful open. The AfterOpen event then runs UpdateModified.
    SetPathName(path);
    OnDocumentEvent(DocumentEvent::AfterOpen);
    return true;
}

// ---- saving ----

bool CTolvanDoc::OnSaveDocument(const std::string& path)
{
    std::vector<uint8_t> bytes;
    std::string reason;
    bool written = false;
    {
        const CBusyScope busy(m_services.busy); // ends before a failure is shown
        // The short-circuit leaves the file untouched when storing fails.
        written = StoreBytes(bytes, reason) && WriteBytes(path, bytes, reason);
    }
    if (!written) {
        ShowMessage(GetMessages(), "Unable to save " + PathFileName(path) + ". " + reason,
                    MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    // The saved copies and the clean flag follow only a successful write.
    TakeSavedCopies();
    SetModifiedFlag(false);
    return true;
}

// Only bytes that would open again: a bridge beyond the file's limits, a value that is not
// finite or a file beyond the size a bridge file is read to is refused.
bool CTolvanDoc::StoreBytes(std::vector<uint8_t>& bytes, std::string& reason)
{
    try {
        CArchive ar;
        Store(ar);
        bytes = ar.Buffer();
    } catch (const CArchiveException& e) {
        reason = Sentence(e.what());
        return false;
    } catch (const std::bad_alloc&) {
        reason = "There is not enough memory to save it.";
        return false;
    }
    if (bytes.size() <= MAX_TEXT_FILE_BYTES)
        return true;
    reason = "The file would be too large to open again (more than 16 MB).";
    return false;
}

bool CTolvanDoc::WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                            std::string& reason)
{
    // A sink factory, when set, replaces the atomic file sink. With no sink at all, the reason
    // stays empty, so the message ends after the file name.
    std::unique_ptr<IByteSink> sink =
        m_sinkFactory ? m_sinkFactory(path) : CAtomicFileSink::Open(path);
    if (sink && sink->Write(bytes.data(), bytes.size()) && sink->Commit())
        return true;
    reason = sink ? sink->ErrorText() : std::string();
    return false;
}

std::string CTolvanDoc::ProposedSaveName() const
{
    // For example, a title "Bridge A: draft" becomes "Bridge A". The name is then capped at 256
    // bytes before the filter's extension is added.
    std::string name = WithoutModifiedMark(m_title);
    name = name.substr(0, name.find_first_of(":/\\"));
    return CutUtf8(name, kMaxProposedNameLength) + FilterExtension();
}

bool CTolvanDoc::DoSave(const std::string& path, bool replace)
{
    std::string name = path;
    // With no path given, the user is asked. A replacing save with no document path proposes a
    // name from the title. A missing prompt or a cancelled prompt returns false, and only a
    // replacing save adopts the new path.
    if (name.empty()) {
        name = m_pathName;
        if (replace && name.empty())
            name = ProposedSaveName();
        std::string chosen;
        if (!m_saveAsPrompt || !m_saveAsPrompt(LoadResourceString(IDS_SAVE_AS_TITLE), name, chosen))
            return false;
        name = chosen;
    }
    if (!OnSaveDocument(name))
        return false;
    if (replace)
        SetPathName(name);
    OnDocumentEvent(DocumentEvent::AfterSave);
    return true;
}

bool CTolvanDoc::DoFileSave()
{
    const QFileInfo info(QString::fromStdString(m_pathName));
    // The user is asked for a name when there is no path, or when the file is missing or not
    // writable.
    if (m_pathName.empty() || !info.exists() || !info.isWritable())
        return DoSave(std::string(), true);
    return DoSave(m_pathName, true);
}

// ---- closing ----

bool CTolvanDoc::SaveModified()
{
    if (!IsModified())
        return true;
    // The file name of the path is used, otherwise the title. The untitled text applies only when
    // both the path and the name are empty.
    std::string name = WithoutModifiedMark(m_pathName.empty() ? m_title : PathFileName(m_pathName));
    if (m_pathName.empty() && name.empty())
        name = LoadResourceString(IDS_UNTITLED);
    Message question;
    question.text = FillInserts(LoadResourceString(IDS_SAVE_CHANGES_TO), {name});
    question.icon = MessageIcon::Question;
    question.buttons = MessageButtons::YesNoCancel;
    question.helpId = IDS_SAVE_CHANGES_TO;
    switch (GetMessages().Show(question)) {
    // Yes returns the save's result, so a failed save keeps the frame open. No allows closing, and
    // Cancel or any other answer refuses.
    case MessageAnswer::Yes: return DoFileSave();
    case MessageAnswer::No: return true;
    default: return false;
    }
}

bool CTolvanDoc::CanCloseFrame(const IDocumentObserver* activeView)
{
    // Closing from a text view never asks about saving.
    if (activeView && activeView->GetViewKind() == ViewKind::Text)
        return true;
    return SaveModified();
}
