// Documents, their frames, the file dialogs and the recent files.
#include "gui/app/DocManagerEx.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "document/TolvanDoc.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/MainFrame.h"
#include "platform/MessageService.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

std::string AbsolutePath(const std::string& path)
{
    // Relative paths resolve against the current directory, and cleanPath drops "." and ".."
    // parts, so "a/./b/../c.brg" becomes the absolute path ending in "a/c.brg".
    return QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath())
        .toStdString();
}

// The filter entry of a template: its name, with the pattern added unless the name shows it.
QString FilterEntry(const std::string& name, const std::string& extension)
{
    const QString text = QString::fromStdString(name);
    const QString pattern = QLatin1Char('*') + QString::fromStdString(extension);
    // With extension ".brg", the name "Bridge files (*.brg)" is kept as it is, and "Bridge files"
    // becomes "Bridge files (*.brg)".
    if (text.contains(QLatin1Char('(') + pattern + QLatin1Char(')')))
        return text;
    return text + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

} // namespace

// The services are held by reference, so the Services object must outlive the manager.
CDocManagerEx::CDocManagerEx(const Services& services, DialogRunner runDialog)
    : m_services(services), m_runDialog(std::move(runDialog))
{}

CDocManagerEx::~CDocManagerEx()
{
    // Frames are deleted before the documents they show.
    CloseAllDocuments();
}

void CDocManagerEx::SetMainFrame(CMainFrame& frame)
{
    m_mainFrame = &frame;
    // Until this is called, m_mdiArea stays null, so CreateNewFrame adds no frame to an area and
    // ActivateFrame does nothing.
    m_mdiArea = frame.GetMdiArea();
}

void CDocManagerEx::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate)
{
    m_templates.push_back(std::move(docTemplate));
}

CDocTemplate* CDocManagerEx::GetTemplate(int index) const
{
    // An index outside the templates gives null instead of failing.
    if (index < 0 || index >= GetTemplateCount())
        return nullptr;
    return m_templates[static_cast<size_t>(index)].get();
}

std::unique_ptr<CTolvanDoc> CDocManagerEx::MakeDocument()
{
    auto document = std::make_unique<CTolvanDoc>(m_services);
    // Save As for each document goes through this manager's file dialog with the first template's
    // filters; the lambda holds this, so the manager must outlive the document's use of the
    // prompt, and on cancel chosen stays untouched.
    document->SetSaveAsPrompt(
        [this](const std::string& caption, const std::string& proposed, std::string& chosen) {
            std::string name = proposed;
            if (!PromptFileName(name, QString::fromStdString(caption), QFileDialog::Options(),
                                false, GetTemplate(0)))
                return false;
            chosen = name;
            return true;
        });
    return document;
}

CTolvanDoc& CDocManagerEx::Adopt(std::unique_ptr<CTolvanDoc> document)
{
    auto open = std::make_unique<OpenDocument>();
    open->document = std::move(document);
    CTolvanDoc& adopted = *open->document;
    // Each document sits in its own heap entry, so the reference returned stays valid while
    // m_documents grows.
    m_documents.push_back(std::move(open));
    return adopted;
}

CTolvanDoc* CDocManagerEx::OnFileNew()
{
    CDocTemplate* docTemplate = GetTemplate(0);
    if (!docTemplate)
        return nullptr;
    std::string name = docTemplate->GetDocString(CDocTemplate::docName);
    if (name.empty())
        name = LoadResourceString(IDS_UNTITLED);
    CTolvanDoc& document = Adopt(MakeDocument());
    // The counter is never reset or reused, so with doc name "Bridge" the first new document is
    // "Bridge1" and the next "Bridge2", even after the first is closed.
    document.SetTitle(name + std::to_string(++m_untitledCount));
    document.OnDocumentEvent(DocumentEvent::AfterNew);
    // Without a frame the document is closed again, so no document stays open with no window.
    if (!CreateNewFrame(document, *docTemplate)) {
        CloseDocument(document);
        return nullptr;
    }
    return &document;
}

void CDocManagerEx::OnFileOpen()
{
    std::string name;
    // With no template given, the dialog lists the filters of every template.
    if (DoPromptFileName(name, IDS_OPEN_TITLE, QFileDialog::Options(), true, nullptr))
        OpenDocumentFile(name);
}

CTolvanDoc* CDocManagerEx::OpenDocumentFile(const std::string& path)
{
    // Made absolute first, so the same file reached through different relative names finds the
    // document already open.
    const std::string fullPath = AbsolutePath(path);
    if (CTolvanDoc* document = FindDocument(fullPath)) {
        const std::vector<CChildFrame*> frames = GetFrames(*document);
        if (!frames.empty())
            ActivateFrame(*frames.front());
        return document;
    }
    std::unique_ptr<CTolvanDoc> document = MakeDocument();
    // A document that fails to open was never adopted; it is destroyed on return, and the list of
    // open documents is unchanged.
    if (!document->OpenDocumentFile(fullPath))
        return nullptr;
    CTolvanDoc& opened = Adopt(std::move(document));
    // Entered in the recent files before the frame is made, so the file stays in the list even
    // when making the frame fails.
    AddRecentFile(*Find(opened));
    if (!GetTemplate(0) || !CreateNewFrame(opened, *GetTemplate(0))) {
        CloseDocument(opened);
        return nullptr;
    }
    return &opened;
}

CChildFrame* CDocManagerEx::CreateNewFrame(CTolvanDoc& document, CDocTemplate& docTemplate)
{
    OpenDocument* open = Find(document);
    if (!open)
        return nullptr;
    // Deleted here when the template makes no content; otherwise kept in the document's frame list
    // and deleted by CloseDocument or CloseAllDocuments.
    auto* frame = new CChildFrame(*this, document, docTemplate);
    QWidget* content = docTemplate.CreateContent(document, *frame);
    if (!content) {
        delete frame;
        return nullptr;
    }
    frame->setWidget(content);
    open->frames.push_back(frame);
    NumberFrames(*open);
    if (m_mdiArea) {
        m_mdiArea->addSubWindow(frame);
        // The only window fills the area; another opens at its content's size.
        if (m_mdiArea->subWindowList().size() == 1)
            frame->showMaximized();
        else
            frame->show();
        // The new frame becomes the active window.
        m_mdiArea->setActiveSubWindow(frame);
    }
    emit documentsChanged();
    return frame;
}

void CDocManagerEx::ActivateFrame(CChildFrame& frame)
{
    if (!m_mdiArea)
        return;
    // A non-null m_mdiArea is only ever set by SetMainFrame, so m_mainFrame is set whenever this
    // line runs.
    m_mainFrame->ActivateFrame();
    m_mdiArea->setActiveSubWindow(&frame);
}

void CDocManagerEx::NumberFrames(OpenDocument& open)
{
    // One frame gets number 0, meaning none; two frames get 1 and 2, and when one closes the other
    // goes back to 0.
    const bool several = open.frames.size() > 1;
    for (size_t i = 0; i < open.frames.size(); ++i)
        open.frames[i]->SetWindowNumber(several ? static_cast<int>(i) + 1 : 0);
}

bool CDocManagerEx::DoPromptFileName(std::string& name, unsigned titleId,
                                     QFileDialog::Options flags, bool open,
                                     const CDocTemplate* docTemplate)
{
    return PromptFileName(name, QString::fromStdString(LoadResourceString(titleId)), flags, open,
                          docTemplate);
}

bool CDocManagerEx::PromptFileName(std::string& name, const QString& title,
                                   QFileDialog::Options flags, bool open,
                                   const CDocTemplate* docTemplate)
{
    const FileFilters filters = BuildFileFilters(docTemplate);
    // The dialog opens over the area's window when there is one, otherwise with no parent.
    QFileDialog dialog(m_mdiArea ? m_mdiArea->window() : nullptr, title);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOptions(flags);
    dialog.setNameFilters(filters.filters);
    if (!filters.selectedFilter.isEmpty())
        dialog.selectNameFilter(filters.selectedFilter);
    dialog.setDefaultSuffix(filters.defaultSuffix);
    if (!name.empty())
        dialog.selectFile(QString::fromStdString(name));
    // On cancel or when no file is selected, false is returned and name keeps its proposal.
    if (m_runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    name = dialog.selectedFiles().front().toStdString();
    return !name.empty();
}

CDocManagerEx::FileFilters CDocManagerEx::BuildFileFilters(const CDocTemplate* docTemplate) const
{
    FileFilters result;
    // Given a template, only that template adds a filter; given none, every template adds one and
    // the first template's filter is selected.
    const CDocTemplate* main = docTemplate ? docTemplate : GetTemplate(0);
    for (const auto& candidate : m_templates) {
        if (docTemplate && candidate.get() != docTemplate)
            continue;
        const std::string name = candidate->GetDocString(CDocTemplate::filterName);
        const std::string extension = candidate->GetDocString(CDocTemplate::filterExt);
        if (candidate.get() == main && !extension.empty())
            result.defaultSuffix = QString::fromStdString(extension).remove(0, extension[0] == '.');
        // A template without a name or an extension adds no filter entry, though its extension can
        // still set the default suffix.
        if (name.empty() || extension.empty())
            continue;
        result.filters << FilterEntry(name, extension);
        if (candidate.get() == main)
            result.selectedFilter = result.filters.back();
    }
    // The all-files filter always comes last.
    result.filters << QString::fromStdString(LoadResourceString(IDS_ALL_FILES_FILTER));
    return result;
}

std::vector<CTolvanDoc*> CDocManagerEx::GetDocuments() const
{
    std::vector<CTolvanDoc*> documents;
    for (const auto& open : m_documents)
        documents.push_back(open->document.get());
    return documents;
}

std::vector<CChildFrame*> CDocManagerEx::GetFrames(const CTolvanDoc& document) const
{
    for (const auto& open : m_documents) {
        if (open->document.get() == &document)
            return open->frames;
    }
    return {};
}

CTolvanDoc* CDocManagerEx::FindDocument(const std::string& path) const
{
    const std::string fullPath = AbsolutePath(path);
    for (const auto& open : m_documents) {
        const std::string own = open->document->GetPathName();
        // Untitled documents have no path and never match.
        if (!own.empty() && AbsolutePath(own) == fullPath)
            return open->document.get();
    }
    return nullptr;
}

bool CDocManagerEx::SaveAllModified()
{
    for (CTolvanDoc* document : GetDocuments()) {
        bool saved = false;
        // saved starts false, so when SaveModified does not complete, the loop stops as if
        // cancelled; the documents after it are not asked.
        RunGuarded(m_services.messages, [&] { saved = document->SaveModified(); });
        if (!saved)
            return false;
    }
    return true;
}

void CDocManagerEx::CloseAllDocuments()
{
    // Every frame is gathered first and deleted afterwards, so the deletions do not walk the
    // documents' own frame lists.
    std::vector<CChildFrame*> frames;
    for (const auto& open : m_documents)
        frames.insert(frames.end(), open->frames.begin(), open->frames.end());
    for (CChildFrame* frame : frames)
        delete frame;
    m_documents.clear();
}

void CDocManagerEx::OpenRecentFile(int index)
{
    const std::vector<std::string>& entries = m_recentFiles.Entries();
    // An index outside the list is ignored.
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    // Copied, because removing the entry changes the list that entries refers to.
    const std::string path = entries[static_cast<size_t>(index)];
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        // A file that no longer exists leaves the list by its index, and the user is told.
        m_recentFiles.Remove(index);
        emit recentFilesChanged();
        ShowMessage(m_services.messages, MissingRecentFileMessage(path), MessageIcon::Warning);
        return;
    }
    if (!OpenDocumentFile(path)) {
        // A file that exists but fails to open leaves the list by its path; the document has
        // already shown why.
        m_recentFiles.Remove(path);
        emit recentFilesChanged();
    }
}

void CDocManagerEx::LoadRecentFiles(const ISettings& settings)
{
    m_recentFiles.Load(settings);
    emit recentFilesChanged();
}

bool CDocManagerEx::SaveRecentFiles(ISettings& settings) const
{
    return m_recentFiles.Save(settings);
}

bool CDocManagerEx::CanCloseFrame(CChildFrame& frame)
{
    // Stays false when the question does not complete, so the frame is kept.
    bool canClose = false;
    RunGuarded(m_services.messages,
               [&] { canClose = frame.GetDocument().CanCloseFrame(frame.GetActiveView()); });
    return canClose;
}

void CDocManagerEx::OnFrameDestroyed(CChildFrame& frame)
{
    for (auto it = m_documents.begin(); it != m_documents.end(); ++it) {
        OpenDocument& open = **it;
        const auto found = std::find(open.frames.begin(), open.frames.end(), &frame);
        if (found == open.frames.end())
            continue;
        open.frames.erase(found);
        NumberFrames(open);
        // The last frame of a document closes the document too; the return right after the erase
        // keeps the invalidated iterator from being advanced.
        if (open.frames.empty())
            m_documents.erase(it);
        emit documentsChanged();
        return;
    }
}

void CDocManagerEx::OnFrameTitleChanged(CChildFrame& frame)
{
    // A title change can follow Save As; AddRecentFile enters the file only when the document's
    // path differs from the one last entered.
    if (OpenDocument* open = Find(frame.GetDocument()))
        AddRecentFile(*open);
}

void CDocManagerEx::AddRecentFile(OpenDocument& open)
{
    const std::string path = open.document->GetPathName();
    // Untitled documents and a path already entered are skipped; knownPath holds the raw path,
    // while the list gets the absolute one.
    if (path.empty() || path == open.knownPath)
        return;
    open.knownPath = path;
    m_recentFiles.Add(AbsolutePath(path));
    emit recentFilesChanged();
}

CDocManagerEx::OpenDocument* CDocManagerEx::Find(const CTolvanDoc& document)
{
    for (const auto& open : m_documents) {
        if (open->document.get() == &document)
            return open.get();
    }
    return nullptr;
}

// The area keeps its maximized look only for windows it closes itself; these are deleted.
void CDocManagerEx::CloseDocument(const CTolvanDoc& document)
{
    // Read before the frames are deleted, since deleting them changes the active window.
    const bool maximized = IsActiveWindowMaximized();
    for (CChildFrame* frame : GetFrames(document))
        delete frame;
    m_documents.erase(
        std::remove_if(m_documents.begin(), m_documents.end(),
                       [&](const auto& open) { return open->document.get() == &document; }),
        m_documents.end());
    if (maximized)
        MaximizeActiveWindow();
}

bool CDocManagerEx::IsActiveWindowMaximized() const
{
    return m_mdiArea && m_mdiArea->activeSubWindow() && m_mdiArea->activeSubWindow()->isMaximized();
}

// The window last active before, when the area has none active.
void CDocManagerEx::MaximizeActiveWindow()
{
    // Only called after IsActiveWindowMaximized returned true, which needs m_mdiArea, so the
    // pointer is set here.
    QMdiSubWindow* window = m_mdiArea->activeSubWindow();
    const QList<QMdiSubWindow*> history =
        m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    // With no active window, the last entry of the activation history, the most recently active
    // window, is maximized.
    if (!window && !history.isEmpty())
        window = history.back();
    if (!window)
        return;
    m_mdiArea->setActiveSubWindow(window);
    window->showMaximized();
}
