// The Autorun results dialog ("Worst case positions for selected load cases"): modeless, it
// runs Autorun into its table, goes to the worst cases, copies the table and reruns.
#pragma once

#include <QDialog>

#include "input/dialogs/LogDlgLogic.h"

class CTableListCtrl;
class CTolvanDoc;
class IMessageService;
class QLabel;
class QPushButton;

class CLogDlg : public QDialog, private ILogDlgView {
    Q_OBJECT
public:
    // Deletes itself when closed. links reach the graphical view that opened it.
    CLogDlg(CTolvanDoc& document, AutorunViewLinks links, QWidget* parent = nullptr,
            AutorunRoll roll = RollAutorunCase);
    ~CLogDlg() override;

    // One run under a wait cursor; what it throws goes on to the caller.
    void RunAutorun();
    // The status and Rerun after the document changed elsewhere.
    void RefreshFromDocument();

protected:
    // Escape reruns instead of closing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // ---- ILogDlgView ----
    void Repaint() override;
    void ShowStatus(const std::string& text) override;
    void ShowRerun(bool visible) override;

    void OnRerun();
    QWidget* MakeButtons();
    void WidenToColumns();

    CTableListCtrl* m_table; // owned by the dialog
    QLabel* m_status;        // owned by the dialog
    QPushButton* m_rerun = nullptr;
    QPushButton* m_forPier = nullptr;
    CLogDlgLogic m_logic;
    IMessageService& m_messages; // shows what a guarded step throws
};
