// The load dialogs' group "Read special load cases from file": the path of the last special
// file and the button that browses for one and adds it to the tree.
#pragma once

#include <QGroupBox>

#include "gui/shared/DialogRunner.h"

class CLoadTreeDlgLogic;
class CLoadTreeWidget;
class QLineEdit;

class CSpecialFileGroup : public QGroupBox {
    Q_OBJECT
public:
    // The browsing file dialog runs with runDialog.
    CSpecialFileGroup(CLoadTreeDlgLogic& tree, CLoadTreeWidget& treeWidget, const char* buttonText,
                      DialogRunner runDialog, QWidget* parent);

private:
    void OnBrowse();

    CLoadTreeDlgLogic& m_tree;
    CLoadTreeWidget& m_treeWidget;
    DialogRunner m_runDialog;
    QLineEdit* m_path; // owned by the group
};
