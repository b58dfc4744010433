// The main window around the document windows.
#include "app/gui/MainFrame.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>

#include "app/gui/ChildFrame.h"
#include "app/gui/DocManager.h"
#include "app/gui/TolvanApp.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_mdiArea(new QMdiArea(this))
{
    setCentralWidget(m_mdiArea);
}

bool CMainFrame::LoadFrame()
{
    setWindowTitle(QString::fromStdString(LoadResourceString(IDS_APP_TITLE)));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tolvank.png")));
    return true;
}

void CMainFrame::ActivateFrame()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

CChildFrame* CMainFrame::MDIGetActive() const
{
    return qobject_cast<CChildFrame*>(m_mdiArea->currentSubWindow());
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    CTolvanApp* app = CTolvanApp::Instance();
    if (app && !app->GetDocManager().SaveAllModified()) {
        event->ignore();
        return;
    }
    if (app)
        app->GetDocManager().CloseAllDocuments();
    QMainWindow::closeEvent(event);
}
