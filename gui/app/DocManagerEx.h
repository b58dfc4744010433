// The document manager: the document templates, the open documents with their frames, the
// file dialog of open and save, and the recent-file list.
#pragma once

#include <QFileDialog>
#include <QObject>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "app/RecentFileList.h"
#include "app/Services.h"
#include "gui/frames/DocTemplate.h"
#include "gui/frames/DocumentWindows.h"
#include "gui/shared/DialogRunner.h"

class CChildFrame;
class CMainFrame;
class CTolvanDoc;
class ISettings;
class QMdiArea;

class CDocManagerEx : public QObject, public IDocumentWindows {
    Q_OBJECT
public:
    // The filters of the file dialog, the one selected first and the default extension.
    struct FileFilters {
        QStringList filters;
        QString selectedFilter;
        QString defaultSuffix;
    };

    // The documents are made with the application's services; the file dialogs run with
    // runDialog.
    CDocManagerEx(const Services& services, DialogRunner runDialog);
    ~CDocManagerEx() override;

    // The main window whose area the new frames go into and which comes to the front when a
    // document already open is opened again; without one frames stay hidden top-level windows.
    void SetMainFrame(CMainFrame& frame);
    void AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
    // The templates in the order they were added; null for an index outside them.
    CDocTemplate* GetTemplate(int index) const;
    int GetTemplateCount() const { return static_cast<int>(m_templates.size()); }

    // A new document of the first template with its frame; null when the frame cannot be made.
    CTolvanDoc* OnFileNew();
    // Asks for a file with the open dialog and opens it.
    void OnFileOpen();
    // Opens the file in a new document and frame, or activates the document that already has
    // it open; null when opening failed (the document has said why).
    CTolvanDoc* OpenDocumentFile(const std::string& path);
    // Another frame of the template for the document (New Window, the report window).
    CChildFrame* CreateNewFrame(CTolvanDoc& document, CDocTemplate& docTemplate) override;

    // The file dialog of open and save, titled with the string of titleId; name comes in as
    // the proposal and goes out as the chosen path. False when the dialog was cancelled.
    bool DoPromptFileName(std::string& name, unsigned titleId, QFileDialog::Options flags,
                          bool open, const CDocTemplate* docTemplate);
    FileFilters BuildFileFilters(const CDocTemplate* docTemplate) const;

    std::vector<CTolvanDoc*> GetDocuments() const;
    std::vector<CChildFrame*> GetFrames(const CTolvanDoc& document) const override;
    // The open document of that file (compared as absolute paths), or null.
    CTolvanDoc* FindDocument(const std::string& path) const;
    // Asks every modified document whether to save; false when one of them was cancelled.
    bool SaveAllModified() override;
    // Closes every frame and document without asking.
    void CloseAllDocuments() override;
    // Closes the document's frames and the document without asking; nothing for a document
    // that is not open. When the active window was maximized, the window that becomes active
    // is maximized too.
    void CloseDocument(const CTolvanDoc& document) override;

    CRecentFileList& GetRecentFiles() override { return m_recentFiles; }
    // Opens recent file i; a file that no longer exists is reported and leaves the list.
    void OpenRecentFile(int index);
    void LoadRecentFiles(const ISettings& settings);
    bool SaveRecentFiles(ISettings& settings) const;

    // Called by the frames.
    bool CanCloseFrame(CChildFrame& frame) override;
    void OnFrameDestroyed(CChildFrame& frame) override;
    void OnFrameTitleChanged(CChildFrame& frame) override;

signals:
    void recentFilesChanged();
    void documentsChanged();

private:
    struct OpenDocument {
        std::unique_ptr<CTolvanDoc> document;
        std::vector<CChildFrame*> frames; // owned by their Qt parents
        std::string knownPath;            // the path last added to the recent files
    };

    std::unique_ptr<CTolvanDoc> MakeDocument();
    CTolvanDoc& Adopt(std::unique_ptr<CTolvanDoc> document);
    OpenDocument* Find(const CTolvanDoc& document);
    void NumberFrames(OpenDocument& open);
    void ActivateFrame(CChildFrame& frame);
    bool IsActiveWindowMaximized() const;
    void MaximizeActiveWindow();
    void AddRecentFile(OpenDocument& open);
    bool PromptFileName(std::string& name, const QString& title, QFileDialog::Options flags,
                        bool open, const CDocTemplate* docTemplate);

    const Services& m_services;
    DialogRunner m_runDialog;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::vector<std::unique_ptr<OpenDocument>> m_documents;
    CRecentFileList m_recentFiles;
    CMainFrame* m_mainFrame = nullptr; // not owned
    QMdiArea* m_mdiArea = nullptr;     // the main frame's
    int m_untitledCount = 0;
};
