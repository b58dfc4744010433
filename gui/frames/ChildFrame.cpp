// MDI child windows of the documents.
#include "gui/frames/ChildFrame.h"

#include <QCloseEvent>

#include "document/TolvanDoc.h"
#include "gui/frames/DocumentWindows.h"

CChildFrame::CChildFrame(IDocumentWindows& manager, CTolvanDoc& document, CDocTemplate& docTemplate)
    : m_manager(manager), m_document(document), m_template(docTemplate)
{
    // An accepted close deletes the frame, which runs the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    m_document.AddView(this);
}

CChildFrame::~CChildFrame()
{
    // The content is detached before it is deleted, so QMdiSubWindow does not delete it a second
    // time; m_activeView pointed into it and is cleared.
    QWidget* content = widget();
    setWidget(nullptr);
    delete content;
    m_activeView = nullptr;
    m_document.RemoveView(this);
    m_manager.OnFrameDestroyed(*this);
}

void CChildFrame::SetWindowNumber(int number)
{
    m_windowNumber = number;
    UpdateTitle();
}

void CChildFrame::UpdateTitle()
{
    QString title = QString::fromStdString(m_document.GetTitle());
    // For example, title "Doc" with window number 2 becomes "Doc:2".
    if (m_windowNumber > 0)
        title += QLatin1Char(':') + QString::number(m_windowNumber);
    setWindowTitle(title);
}

void CChildFrame::OnTitleChanged(const std::string&)
{
    UpdateTitle();
    m_manager.OnFrameTitleChanged(*this);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    // The manager can refuse; ignoring the event keeps the window open.
    if (m_manager.CanCloseFrame(*this))
        QMdiSubWindow::closeEvent(event);
    else
        event->ignore();
}
