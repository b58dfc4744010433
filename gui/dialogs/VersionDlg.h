// The version notice: running and latest version, notes, the change-log link and "Ignore this
// version"; "Run Tolvan-K" accepts, "Close Tolvan-K" rejects (start-up then ends).
#pragma once

#include <QDialog>

#include "app/AppLogicVersion.h"
#include "gui/shared/ProgramServices.h"

class CHyperlinkStatic;
class QCheckBox;
class QLabel;
class QPushButton;

class CVersionDlg : public QDialog {
    Q_OBJECT
public:
    CVersionDlg(const VersionInfo& info, bool openedByUser, const ProgramServices& program,
                QWidget* parent = nullptr);

private:
    QWidget* MakeValues(const VersionNoticeState& state, const AddressOpener& openAddress);
    QWidget* MakeButtons(const VersionNoticeState& state);
    // Writes IgnoredVersion at once from the box's state.
    void OnIgnoreClicked();

    VersionInfo m_info;
    bool m_openedByUser;
    ISettings& m_profile; // keeps the ignored version
    IMessageService& m_messages;
    QCheckBox* m_ignore = nullptr; // the widgets are owned by the dialog
    CHyperlinkStatic* m_changeLog = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_close = nullptr;
};
