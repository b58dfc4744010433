// The add/remove load-case dialog ("Apply live load "): the library tree, the active load
// cases, and special load-case files read from a chosen path.
#pragma once

#include <QDialog>

#include "gui/shared/DialogRunner.h"

#include "input/dialogs/LoadDlgLogic.h"

class CLoadTreeWidget;
class CTolvanDoc;
class QListWidget;

class CLoadDlg : public QDialog {
    Q_OBJECT
public:
    // Reads the library again (under a wait cursor) and shows it with the active loads.
    CLoadDlg(CTolvanDoc& document, ILoadSources& sources, const DialogRunner& runDialog,
             QWidget* parent = nullptr);

    // The active loads of the opening come back.
    void reject() override;

protected:
    // Return on a load case in the tree adds it, as "Add to list" does; on a family it is OK.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnAdd();
    void OnDelete();
    void ShowActiveNames();

    CLoadDlgLogic m_logic;
    CLoadTreeWidget* m_tree = nullptr; // owned by the dialog
    QListWidget* m_active;             // owned by the dialog
};

// The load-case command's dialog, modal; true after OK (the caller reassesses).
bool RunLoadDialog(CTolvanDoc& document, ILoadSources& sources, const DialogRunner& runDialog,
                   QWidget* parent);
