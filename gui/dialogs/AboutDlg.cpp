// The About box.
#include "gui/dialogs/AboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/AppLogicAddresses.h"
#include "gui/shared/HyperlinkStatic.h"
#include "platform/PlatformTexts.h"
#include "platform/Settings.h"

namespace {

// Only with a welcome page: the link it points to is shown below the text.
const char* const WELCOME_LINK_SENTENCE =
    "For help getting started and to join our mailing list, follow the link below.\r\n\r\n";
// The lines end in CR LF; MakeWelcome turns them into plain line feeds for display.
const char* const WELCOME_TEXT =
    "Help and support is also provided through our web site.\r\n"
    "You can also get there by choosing \"Online Help and Support\" from the Help menu.\r\n\r\n"
    "We value communication with our users. Please don't hesitate to get in touch.";

// The object name lets the label be found with findChild. Selection lets the user copy the text.
QLabel* NamedLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// The welcome sentence is prepended before MakeWelcome runs, since MakeWelcome shows
// m_welcomeText.
CAboutDlg::CAboutDlg(const ProgramServices& program, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Tolvan-K"));
    const std::string welcomePage =
        program.profile.ReadString(SettingsKeys::ENDPOINTS, SettingsKeys::WELCOME_PAGE, "");
    // The link address, built with the running version, is always computed, but it is used only
    // when a welcome page is set.
    m_linkAddress = BuildWelcomeAddress(welcomePage, program.version);
    m_welcomeText = QString::fromLatin1(WELCOME_TEXT);
    if (!welcomePage.empty())
        m_welcomeText.prepend(QString::fromLatin1(WELCOME_LINK_SENTENCE));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    // The picture is loaded from the Qt resource system.
    picture->setPixmap(QPixmap(QStringLiteral(":/icons/about.png")));
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    // The stretch factor of 1 gives the version lines all the spare width beside the picture.
    top->addWidget(MakeVersionLines(program), 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MakeWelcome(welcomePage, program));
    layout->addWidget(buttons);
}

QWidget* CAboutDlg::MakeVersionLines(const ProgramServices& program)
{
    auto* lines = new QWidget(this);
    auto* grid = new QGridLayout(lines);
    // The title and the legal notice span both columns. Version and build each put a caption in
    // column 0 and the value in column 1, which alone stretches.
    grid->addWidget(new QLabel(QString::fromStdString(GetPlatformTitle()), lines), 0, 0, 1, 2);
    grid->addWidget(NamedLabel(QString::fromStdString(program.legalNotice), "legalNotice", lines),
                    1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Version:"), lines), 2, 0);
    grid->addWidget(NamedLabel(QString::fromStdString(program.version), "versionText", lines), 2,
                    1);
    grid->addWidget(new QLabel(QStringLiteral("Build:"), lines), 3, 0);
    grid->addWidget(NamedLabel(QString::fromStdString(program.build), "buildText", lines), 3, 1);
    grid->setColumnStretch(1, 1);
    return lines;
}

// With no welcome page, a note naming the setting and the profile's location replaces the link,
// and m_link is not assigned.
QWidget* CAboutDlg::MakeWelcome(const std::string& welcomePage, const ProgramServices& program)
{
    auto* welcome = new QWidget(this);
    auto* layout = new QVBoxLayout(welcome);
    // The stored text keeps its CR LF line ends; the edit shows plain line feeds.
    QString shown = m_welcomeText;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto* text = new QPlainTextEdit(shown, welcome);
    text->setObjectName(QStringLiteral("welcomeText"));
    text->setReadOnly(true);
    layout->addWidget(text);
    if (welcomePage.empty()) {
        const std::string hint =
            "No welcome page is set. " +
            SetEndpointText(SettingsKeys::WELCOME_PAGE, program.profile.Location());
        auto* note = NamedLabel(QString::fromStdString(hint), "welcomeNote", welcome);
        note->setWordWrap(true);
        layout->addWidget(note);
        return welcome;
    }
    // The link shows the page as configured but opens m_linkAddress, the address built with the
    // version.
    m_link =
        new CHyperlinkStatic(QString::fromStdString(welcomePage), program.openAddress, welcome);
    m_link->setObjectName(QStringLiteral("welcomeLink"));
    m_link->SetAddress(m_linkAddress);
    layout->addWidget(m_link);
    return welcome;
}
