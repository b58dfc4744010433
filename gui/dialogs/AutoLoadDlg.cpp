// The Autorun selection dialog.
#include "gui/dialogs/AutoLoadDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "document/TolvanDoc.h"
#include "gui/dialogs/LoadTreeWidget.h"
#include "gui/dialogs/SpecialFileGroup.h"
#include "gui/shared/TabOrder.h"
#include "gui/shared/WaitCursor.h"
#include "platform/MessageService.h"

namespace {

// Any state not listed falls through the switch to Qt::Unchecked.
Qt::CheckState ToQt(CheckState state)
{
    switch (state) {
    case CheckState::Checked: return Qt::Checked;
    case CheckState::PartlyChecked: return Qt::PartiallyChecked;
    case CheckState::Unchecked: break;
    }
    return Qt::Unchecked;
}

} // namespace

CAutoLoadDlg::CAutoLoadDlg(CTolvanDoc& document, ILoadSources& sources,
                           const DialogRunner& runDialog, QWidget* parent)
    : QDialog(parent), m_logic(document, sources)
{
    setWindowTitle(QStringLiteral("Autorun load selection"));
    {
        // The wait cursor lives only in this block, so it shows while the library is read and is
        // gone before the widgets are built.
        const CWaitCursor wait;
        m_logic.Open();
    }
    // The tree is given a check callback, so each item gets a check box whose state the logic
    // reports for its node.
    m_tree = new CLoadTreeWidget(
        m_logic.Tree().Root(),
        [this](const LoadTreeNode& node) { return ToQt(m_logic.GetCheck(node)); }, this);
    m_tree->setObjectName(QStringLiteral("loadTree"));

    auto* treeGroup = new QGroupBox(QStringLiteral("Available load cases"), this);
    (new QVBoxLayout(treeGroup))->addWidget(m_tree);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(treeGroup, 1);
    layout->addWidget(new CSpecialFileGroup(m_logic.Tree(), *m_tree, "...", runDialog, this));
    layout->addWidget(buttons);
    resize(420, 520);
    // The tab order is set only after the whole layout exists, including the special-file group.
    SetTabOrderByLayout(*this);
    // The focus shows on an item from the first moment.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));

    // A click on a check box goes to the logic, not straight into the tree's own state.
    connect(m_tree, &CLoadTreeWidget::CheckClicked, this, &CAutoLoadDlg::OnCheckClicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CAutoLoadDlg::OnCheckClicked(const LoadTreeNode* node)
{
    // The logic decides the new states of the clicked node and any others it touches; ShowChecks
    // then rewrites every box, overriding the tree's own toggle.
    m_logic.Click(*node);
    m_tree->ShowChecks();
}

// Ok runs through RunGuarded with the document's message service; close stays false unless Ok
// returns true, and the checks are shown again whether the dialog closes or not.
void CAutoLoadDlg::accept()
{
    bool close = false;
    RunGuarded(m_logic.Tree().GetDocument().GetMessages(),
               [this, &close] { close = m_logic.Ok(); });
    m_tree->ShowChecks();
    if (close)
        QDialog::accept();
}

bool RunAutoLoadDialog(CTolvanDoc& document, ILoadSources& sources, const DialogRunner& runDialog,
                       QWidget* parent)
{
    CAutoLoadDlg dialog(document, sources, runDialog, parent);
    // The dialog lives on the stack for the run; true only when runDialog reports
    // QDialog::Accepted.
    return runDialog(dialog) == QDialog::Accepted;
}
