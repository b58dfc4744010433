// The options dialog.
#include "gui/dialogs/OptionsDlg.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The system's folder browser: no title, folders of the file system only.
QString BrowseFolder(QWidget* owner)
{
    // An empty result means the browser was cancelled, and OnBrowse then leaves the edit as it
    // was.
    return QFileDialog::getExistingDirectory(owner, QString(), QString(),
                                             QFileDialog::ShowDirsOnly);
}

} // namespace

// The edit and the Browse button have no parent at first and become the dialog's children once
// their layouts are set. m_browser starts as the system folder browser, and SetFolderBrowser can
// replace it.
COptionsDlg::COptionsDlg(const std::string& userLoadDirectory, QWidget* parent)
    : QDialog(parent),
      m_folder(new QLineEdit(QString::fromStdString(userLoadDirectory))),
      m_browser(BrowseFolder)
{
    setWindowTitle(QStringLiteral("Options"));
    m_folder->setObjectName(QStringLiteral("userLoadDirectory"));
    auto* browse = new QPushButton(QStringLiteral("Browse..."));
    browse->setObjectName(QStringLiteral("browseButton"));
    connect(browse, &QPushButton::clicked, this, &COptionsDlg::OnBrowse);

    auto* group = new QGroupBox(QStringLiteral("Load case options"), this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("User load case directory ")));
    row->addWidget(m_folder, 1);
    row->addWidget(browse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    resize(520, sizeHint().height());
}

std::string COptionsDlg::GetUserLoadDirectory() const
{
    // Returns the text as typed or chosen; nothing here checks that the folder exists.
    return m_folder->text().toStdString();
}

void COptionsDlg::OnBrowse()
{
    // With no browser set, the result is the same as a cancel.
    const QString chosen = m_browser ? m_browser(this) : QString();
    // A chosen path is shown with the platform's separators, for example backslashes on Windows.
    if (!chosen.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(chosen));
}
