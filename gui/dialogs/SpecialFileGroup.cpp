// The load dialogs' group for special load-case files.
#include "gui/dialogs/SpecialFileGroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "document/TolvanDoc.h"
#include "gui/dialogs/LoadTreeWidget.h"
#include "gui/shared/FilePrompt.h"
#include "gui/shared/PlainButton.h"
#include "input/dialogs/LoadTreeDlgLogic.h"
#include "platform/MessageService.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

// The tree logic and its widget are held by reference, so both must outlive the group. The runner
// is kept for the file prompt.
CSpecialFileGroup::CSpecialFileGroup(CLoadTreeDlgLogic& tree, CLoadTreeWidget& treeWidget,
                                     const char* buttonText, DialogRunner runDialog,
                                     QWidget* parent)
    : QGroupBox(QStringLiteral("Read special load cases from file"), parent),
      m_tree(tree),
      m_treeWidget(treeWidget),
      m_runDialog(std::move(runDialog)),
      m_path(new QLineEdit(this))
{
    // The path only shows the last file read; typing a path reads nothing.
    m_path->setObjectName(QStringLiteral("pathEdit"));
    m_path->setReadOnly(true);
    // The caller gives the caption; the object name is always browseButton.
    QPushButton* browse = NewPlainButton(buttonText, "browseButton", this);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Path"), this));
    layout->addWidget(m_path, 1);
    layout->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, &CSpecialFileGroup::OnBrowse);
}

void CSpecialFileGroup::OnBrowse()
{
    // An error from browsing or from adding nodes is shown through the document's message service
    // and does not leave the event loop.
    RunGuarded(m_tree.GetDocument().GetMessages(), [this] {
        // The tree logic calls this lambda to ask for a file. It opens a prompt owned by the
        // top-level window, with the load-file filter.
        const std::string path = m_tree.Browse([this] {
            return PromptOpenFile(m_runDialog, window(), LoadResourceString(IDS_LOAD_FILE_FILTER));
        });
        // The widget takes the logic's new nodes even when the path is empty; in that case the
        // path box keeps the last file.
        m_treeWidget.AddNewNodes();
        if (!path.empty())
            m_path->setText(QString::fromStdString(path));
    });
}
