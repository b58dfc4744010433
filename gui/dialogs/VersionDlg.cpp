// The version notice.
#include "gui/dialogs/VersionDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/shared/HyperlinkStatic.h"
#include "platform/MessageService.h"
#include "platform/PlatformTexts.h"
#include "platform/Settings.h"

namespace {

// Plain-text format shows the versions and notes literally rather than as rich text; word wrap
// keeps long notes within the form.
QLabel* ValueLabel(const std::string& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CVersionDlg::CVersionDlg(const VersionInfo& info, bool openedByUser, const ProgramServices& program,
                         QWidget* parent)
    : QDialog(parent),
      m_info(info),
      m_openedByUser(openedByUser),
      m_profile(program.profile),
      m_messages(program.messages)
{
    setWindowTitle(QStringLiteral("Version"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tolvank.png")));
    // NO_IGNORED_VERSION is the value read when no ignored version has been stored.
    const std::string ignored = m_profile.ReadString(
        SettingsKeys::USER_SETTINGS, SettingsKeys::IGNORED_VERSION, NO_IGNORED_VERSION);
    // The state is computed once from the info, how the dialog was opened, the running version and
    // the ignored version; both builders below read it.
    const VersionNoticeState state =
        DescribeVersionNotice(m_info, m_openedByUser, program.version, ignored);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeValues(state, program.openAddress));
    layout->addWidget(MakeButtons(state));
}

QWidget* CVersionDlg::MakeValues(const VersionNoticeState& state, const AddressOpener& openAddress)
{
    auto* values = new QWidget(this);
    auto* form = new QFormLayout(values);
    form->addRow(QStringLiteral("Current Version:"),
                 ValueLabel(state.runningVersion, "runningVersion", values));
    form->addRow(QStringLiteral("Latest Version:"),
                 ValueLabel(state.latestVersion, "latestVersion", values));
    form->addRow(QStringLiteral("Notes:"), ValueLabel(state.notes, "notes", values));
    // The link's address comes from the version info.
    m_changeLog = new CHyperlinkStatic(QStringLiteral("Change Log"), openAddress, values);
    m_changeLog->setObjectName(QStringLiteral("changeLog"));
    m_changeLog->SetAddress(m_info.changeLogAddress);
    form->addRow(m_changeLog);
    m_ignore = new QCheckBox(
        QStringLiteral("Ignore this version (don't show this dialog for this version again)"),
        values);
    m_ignore->setObjectName(QStringLiteral("ignoreVersion"));
    // setChecked does not emit clicked, so setting the initial state here writes nothing to the
    // settings.
    m_ignore->setChecked(state.ignoreChecked);
    m_ignore->setVisible(state.ignoreVisible);
    // clicked fires only on user action, so only the user's clicks reach OnIgnoreClicked.
    connect(m_ignore, &QCheckBox::clicked, this, &CVersionDlg::OnIgnoreClicked);
    form->addRow(m_ignore);
    return values;
}

QWidget* CVersionDlg::MakeButtons(const VersionNoticeState& state)
{
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->addStretch(1);
    m_run = new QPushButton(QString::fromStdString(state.runButtonText), buttons);
    m_run->setObjectName(QStringLiteral("runButton"));
    // As the default button, Run is pressed by Enter.
    m_run->setDefault(true);
    m_run->setVisible(state.runVisible);
    m_close = new QPushButton(QStringLiteral("Close Tolvan-K"), buttons);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setVisible(state.closeVisible);
    row->addWidget(m_run);
    row->addWidget(m_close);
    // Run accepts and Close rejects; each button is shown or hidden according to the state.
    connect(m_run, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

void CVersionDlg::OnIgnoreClicked()
{
    // The stored value is derived from the box's new state and the latest version.
    const std::string value = IgnoredVersionFor(m_ignore->isChecked(), m_info.latestVersion);
    // If the write fails, a warning is shown and the box keeps its new state.
    if (!m_profile.WriteString(SettingsKeys::USER_SETTINGS, SettingsKeys::IGNORED_VERSION, value))
        ShowMessage(m_messages, GetSettingsNotStoredText(), MessageIcon::Warning);
}
