// The main window: a multi-document frame whose central widget holds the document windows.
#pragma once

#include <QMainWindow>

class CChildFrame;
class QMdiArea;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);

    // Builds the frame's parts; false fails start-up.
    bool LoadFrame();
    // Brings the main window to the front (re-opening a document that is already open).
    void ActivateFrame();

    QMdiArea* GetMdiArea() const { return m_mdiArea; }
    // The active document window, or null.
    CChildFrame* MDIGetActive() const;

protected:
    // Asks every modified document whether to save; closes them all unless one is cancelled.
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* m_mdiArea;  // owned by the window
};
