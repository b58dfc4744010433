// The MDI child window of a document: holds the content its template builds, shows the
// document's title and asks the document before it closes.
#pragma once

#include <QMdiSubWindow>

#include "document/DocumentObserver.h"

class CDocTemplate;
class IDocumentWindows;
class CTolvanDoc;

class CChildFrame : public QMdiSubWindow, public IDocumentObserver {
    Q_OBJECT
public:
    CChildFrame(IDocumentWindows& manager, CTolvanDoc& document, CDocTemplate& docTemplate);
    // Deletes the content first (its views leave the document), then tells the manager,
    // which closes the document with its last frame.
    ~CChildFrame() override;

    CTolvanDoc& GetDocument() const { return m_document; }
    CDocTemplate& GetTemplate() const { return m_template; }

    // The view that receives the commands of this window (set by the template's content).
    void SetActiveView(IDocumentObserver* view) { m_activeView = view; }
    IDocumentObserver* GetActiveView() const { return m_activeView; }

    // Shown after the title as ":n" while a document has several windows; 0 shows none.
    void SetWindowNumber(int number);
    void UpdateTitle();

    ViewKind GetViewKind() const override { return ViewKind::Other; }
    void OnDocumentUpdate(IDocumentObserver*, int) override {}
    void OnTitleChanged(const std::string&) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    IDocumentWindows& m_manager;
    CTolvanDoc& m_document;
    CDocTemplate& m_template;
    IDocumentObserver* m_activeView = nullptr; // not owned: part of the content
    int m_windowNumber = 0;
};
