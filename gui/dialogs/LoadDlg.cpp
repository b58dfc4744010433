// The add/remove load-case dialog.
#include "gui/dialogs/LoadDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/TolvanDoc.h"
#include "gui/dialogs/LoadTreeWidget.h"
#include "gui/dialogs/SpecialFileGroup.h"
#include "gui/shared/PlainButton.h"
#include "gui/shared/TabOrder.h"
#include "gui/shared/WaitCursor.h"
#include "input/files/LoadLibrary.h"
#include "platform/MessageService.h"

// The active list is created in the initializer list; the tree is made only after the library has
// been read.
CLoadDlg::CLoadDlg(CTolvanDoc& document, ILoadSources& sources, const DialogRunner& runDialog,
                   QWidget* parent)
    : QDialog(parent), m_logic(document, sources), m_active(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Apply live load "));
    {
        // The wait cursor is limited to this block, so it covers only the library read.
        const CWaitCursor wait;
        m_logic.Open();
    }
    // With a null check callback the tree has no check boxes.
    m_tree = new CLoadTreeWidget(m_logic.Tree().Root(), nullptr, this);
    m_tree->setObjectName(QStringLiteral("loadTree"));
    m_active->setObjectName(QStringLiteral("activeList"));

    auto* treeGroup = new QGroupBox(QStringLiteral("Available load cases"), this);
    (new QVBoxLayout(treeGroup))->addWidget(m_tree);
    auto* activeGroup = new QGroupBox(QStringLiteral("Active load cases"), this);
    auto* activeLayout = new QVBoxLayout(activeGroup);
    activeLayout->addWidget(m_active);
    QPushButton* add = NewPlainButton("Add to list", "addButton", activeGroup);
    QPushButton* remove = NewPlainButton("Delete", "deleteButton", activeGroup);
    auto* activeButtons = new QHBoxLayout;
    activeButtons->addWidget(add);
    activeButtons->addWidget(remove);
    activeLayout->addLayout(activeButtons);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* lists = new QHBoxLayout;
    lists->addWidget(treeGroup, 1);
    lists->addWidget(activeGroup, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    // The special-file group works on the same library tree and tree widget, with a "Browse..."
    // button.
    layout->addWidget(new CSpecialFileGroup(m_logic.Tree(), *m_tree, "Browse...", runDialog, this));
    layout->addWidget(buttons);
    resize(640, 460);
    // The tab order is set after every widget is in the layout.
    SetTabOrderByLayout(*this);
    // The focus shows on an item from the first moment.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));

    connect(add, &QPushButton::clicked, this, &CLoadDlg::OnAdd);
    // A double click adds the node as the "Add to list" button does; the tree emits this only for
    // items that have a node.
    connect(m_tree, &CLoadTreeWidget::NodeDoubleClicked, this, &CLoadDlg::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CLoadDlg::OnDelete);
    // The tree's key presses pass through this dialog's eventFilter first, which is how Return
    // adds a load case.
    m_tree->installEventFilter(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The active list shows the logic's active names from the opening.
    ShowActiveNames();
}

void CLoadDlg::ShowActiveNames()
{
    // The list is cleared and rebuilt in the order of ActiveNames, so a row index here is the
    // index OnDelete passes to the logic.
    m_active->clear();
    for (const std::string& name : m_logic.ActiveNames())
        m_active->addItem(QString::fromStdString(name));
}

void CLoadDlg::OnAdd()
{
    // The current node may be null; AddToList decides, and the list is rebuilt only when it
    // reports a change.
    RunGuarded(m_logic.Tree().GetDocument().GetMessages(), [this] {
        if (m_logic.AddToList(m_tree->CurrentNode()))
            ShowActiveNames();
    });
}

bool CLoadDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the tree are handled here; every other event goes to the base filter.
    if (watched != m_tree || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const LoadTreeNode* node = m_tree->CurrentNode();
    // Return or Enter on a node without children adds it and the key is consumed; on a family, or
    // with no current node, the key passes on to the dialog.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !node || !node->children.empty())
        return QDialog::eventFilter(watched, event);
    OnAdd();
    return true;
}

void CLoadDlg::OnDelete()
{
    RunGuarded(m_logic.Tree().GetDocument().GetMessages(), [this] {
        const QList<QListWidgetItem*> selected = m_active->selectedItems();
        // Only the first selected row is deleted; with nothing selected nothing happens, and the
        // list is rebuilt only when the logic reports a deletion.
        if (!selected.isEmpty() && m_logic.Delete(m_active->row(selected.front())))
            ShowActiveNames();
    });
}

void CLoadDlg::reject()
{
    // Cancel runs through RunGuarded, and the dialog closes afterwards even when Cancel reports an
    // error.
    RunGuarded(m_logic.Tree().GetDocument().GetMessages(), [this] { m_logic.Cancel(); });
    QDialog::reject();
}

bool RunLoadDialog(CTolvanDoc& document, ILoadSources& sources, const DialogRunner& runDialog,
                   QWidget* parent)
{
    // True only after OK; the dialog's changes stay whatever the logic made them.
    CLoadDlg dialog(document, sources, runDialog, parent);
    return runDialog(dialog) == QDialog::Accepted;
}
