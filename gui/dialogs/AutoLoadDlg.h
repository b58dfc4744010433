// The Autorun selection dialog ("Autorun load selection"): the library tree with check boxes
// for load cases, groups, families and sources, and special load-case files.
#pragma once

#include <QDialog>

#include "gui/shared/DialogRunner.h"

#include "input/dialogs/AutoLoadDlgLogic.h"

class CLoadTreeWidget;
class CTolvanDoc;

class CAutoLoadDlg : public QDialog {
    Q_OBJECT
public:
    // Reads the library again (under a wait cursor); no entry is checked.
    CAutoLoadDlg(CTolvanDoc& document, ILoadSources& sources, const DialogRunner& runDialog,
                 QWidget* parent = nullptr);

    // Closes only when the document's Autorun selection is not empty.
    void accept() override;

private:
    void OnCheckClicked(const LoadTreeNode* node);

    CAutoLoadDlgLogic m_logic;
    CLoadTreeWidget* m_tree = nullptr; // owned by the dialog
};

// The Autorun command's selection dialog, modal; true after OK.
bool RunAutoLoadDialog(CTolvanDoc& document, ILoadSources& sources, const DialogRunner& runDialog,
                       QWidget* parent);
