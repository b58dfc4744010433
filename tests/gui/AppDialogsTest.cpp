// The About box, the version notice, the options dialog, the link control, the opening of
// addresses and the message boxes with a Help button.
#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "AppTestSupport.h"
#include "app/AppLogicGlobals.h"
#include "commands/CommandIds.h"
#include "document/AtomicFileSink.h"
#include "document/TolvanDoc.h"
#include "gui/app/TolvanApp.h"
#include "gui/dialogs/AboutDlg.h"
#include "gui/dialogs/OptionsDlg.h"
#include "gui/dialogs/VersionDlg.h"
#include "gui/shared/HyperlinkStatic.h"
#include "gui/shared/QtMessageService.h"
#include "platform/HelpMessageBox.h"
#include "platform/PlatformTexts.h"
#include "platform/Settings.h"
#include "platform/qt/QtSettings.h"
#include "support/QtTestMain.h"

// init starts a fresh application for each slot and cleanup fails the slot if the dialog script
// reports problems.
class AppDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aboutBoxShowsVersionBuildWelcomeAndLink();
    void aboutBoxWithoutAWelcomePageSaysWhichSettingToSet();
    void versionNoticeOpenedByUserWithNoNewerVersion();
    void versionNoticeOfATooOldVersionOffersOnlyClose();
    void ignoreBoxWritesTheIgnoredVersionAtOnce();
    void optionsBrowseReplacesTheFolderAndOkStoresIt();
    void optionsReportAProfileThatCannotBeWritten();
    void linkOpensOnlyOverItsText();
    void openUrl_data();
    void openUrl();
    void supportPageAndMailAddresses();
    void unsetEndpointsSayWhichSettingToSet_data();
    void unsetEndpointsSayWhichSettingToSet();
    void helpButtonRunsItsActionAndKeepsTheBoxOpen();
    void helpOfDistributionModesOpensItsArticleUnderTheHelpSite();
    void saveQuestionHasNoHelpButtonAndSavesUnderTheWaitCursor();

private:
    // A started application with this profile and the scripted opener of addresses.
    void StartApp(std::shared_ptr<ISettings> profile);

    // Each member is rebuilt in init and released in cleanup.
    std::unique_ptr<AppTestEnvironment> m_environment;
    std::unique_ptr<DialogScript> m_script;
    std::unique_ptr<CTolvanApp> m_app;
    // Encoded addresses handed to the opener; nothing is opened for real.
    QStringList m_opened;
    // What the opener returns; openUrl sets it to false to test a failing opener.
    bool m_openerWorks = true;
};

// The profile is written before StartApp so the application reads these values at start.
void AppDialogsTest::init()
{
    m_environment = std::make_unique<AppTestEnvironment>();
    {
        QSettings profile("ZELKO", "Tolvan-K");
        // The running version is stored here; per the comment in
        // optionsReportAProfileThatCannotBeWritten, an empty profile shows the About box at start.
        profile.setValue("UserSettings/ShowHelpAboutAtStartup",
                         CTolvanApp::GetVersionString().c_str());
        profile.setValue("Endpoints/WelcomePage", "https://host.test/app/welcomedlg/");
        profile.setValue("Endpoints/SupportPage", "https://host.test/support/");
        profile.setValue("Endpoints/SupportMail", "help@host.test");
    }
    m_script = std::make_unique<DialogScript>();
    StartApp(std::make_shared<CQtSettings>());
}

void AppDialogsTest::StartApp(std::shared_ptr<ISettings> profile)
{
    Services services;
    services.openUrl = [this](const QUrl& url) {
        m_opened << QString::fromUtf8(url.toEncoded());
        return m_openerWorks;
    };
    services.settings = std::move(profile);
    m_app = std::make_unique<CTolvanApp>(
        AppServices{.services = services, .runDialog = m_script->Runner()});
    QVERIFY(m_app->InitInstance({}));
    // Cleared after the start so nothing opened while starting counts, and the opener reset to
    // succeed for the next test.
    m_opened.clear();
    m_openerWorks = true;
}

// Problems are taken while the script still exists; the app goes first, then the script and
// environment.
void AppDialogsTest::cleanup()
{
    const QStringList problems = m_script->Problems();
    m_app.reset();
    m_script.reset();
    m_environment.reset();
    // Checked last so the teardown above always runs, even when the slot fails here.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void AppDialogsTest::aboutBoxShowsVersionBuildWelcomeAndLink()
{
    CAboutDlg about(m_app->GetProgramServices());
    QCOMPARE(about.windowTitle(), QString("About Tolvan-K"));
    QCOMPARE(about.findChild<QLabel*>("versionText")->text(),
             QString::fromStdString(CTolvanApp::GetVersionString()));
    QCOMPARE(about.findChild<QLabel*>("buildText")->text(),
             QString::fromStdString(CTolvanApp::GetBuildString()));
    QCOMPARE(about.findChild<QLabel*>("legalNotice")->text(),
             QString("Copyright \u00A9 2026 Zelko. All rights reserved."));
    // The link is the welcome page with a query appended that carries the running version.
    QCOMPARE(about.GetLinkAddress(), "https://host.test/app/welcomedlg/?utm_source=tolvank" +
                                         CTolvanApp::GetVersionString() +
                                         "&utm_medium=app&utm_campaign=welcomdlg");
    QCOMPARE(about.findChild<CHyperlinkStatic*>("welcomeLink")->GetAddress(),
             about.GetLinkAddress());
    QVERIFY(about.GetWelcomeText().startsWith(
        "For help getting started and to join our mailing list, follow the link below.\r\n\r\n"));
    QVERIFY(about.GetWelcomeText().endsWith("Please don't hesitate to get in touch."));
    QVERIFY(about.findChild<QPlainTextEdit*>("welcomeText")->isReadOnly());
    QStringList labels;
    for (const QLabel* label : about.findChildren<QLabel*>())
        labels << label->text();
    QVERIFY2(labels.contains(QString::fromStdString(GetPlatformTitle())),
             qPrintable(labels.join(" | ")));
}

// The key is removed after the start; the About box reads it when constructed, and the slot
// expects the hint to name the settings file.
void AppDialogsTest::aboutBoxWithoutAWelcomePageSaysWhichSettingToSet()
{
    QSettings profile("ZELKO", "Tolvan-K");
    profile.remove("Endpoints/WelcomePage");
    CAboutDlg about(m_app->GetProgramServices());
    QVERIFY(about.GetWelcomeText().startsWith(
        "Help and support is also provided through our web site.\r\n"));
    QVERIFY(!about.GetWelcomeText().contains("link below"));
    // Without a page there is no link control at all.
    QVERIFY(!about.findChild<CHyperlinkStatic*>());
    QCOMPARE(about.findChild<QLabel*>("welcomeNote")->text(),
             "No welcome page is set. Set the value WelcomePage in the group [Endpoints] of the "
             "settings file:\n\n" +
                 profile.fileName());
}

namespace {

// Version data with a fixed change log address and the given version and newer flag.
VersionInfo Latest(const std::string& version, bool newer)
{
    VersionInfo info;
    info.latestVersion = version;
    info.changeLogAddress = "https://host.test/log";
    info.newerAvailable = newer;
    return info;
}

} // namespace

void AppDialogsTest::versionNoticeOpenedByUserWithNoNewerVersion()
{
    // Opened by the user (true): an OK button and no box to ignore the version.
    CVersionDlg notice(Latest(CTolvanApp::GetVersionString(), false), true,
                       m_app->GetProgramServices());
    QCOMPARE(notice.windowTitle(), QString("Version"));
    QCOMPARE(notice.findChild<QLabel*>("notes")->text(),
             QString("You have the latest version of Tolvan, there are no updates available."));
    QVERIFY(notice.findChild<QCheckBox*>("ignoreVersion")->isHidden());
    QCOMPARE(notice.findChild<QPushButton*>("runButton")->text(), QString("OK"));
    QVERIFY(!notice.findChild<QPushButton*>("runButton")->isHidden());
    QVERIFY(notice.findChild<QPushButton*>("closeButton")->isHidden());
    QCOMPARE(notice.findChild<CHyperlinkStatic*>("changeLog")->GetAddress(),
             std::string("https://host.test/log"));
}

// A too-old version hides the run button, leaves only Close, and closing rejects the dialog.
void AppDialogsTest::versionNoticeOfATooOldVersionOffersOnlyClose()
{
    VersionInfo info = Latest("9.0.0", true);
    info.tooOld = true;
    info.tooOldMessage = "This version can no longer be used.";
    CVersionDlg notice(info, false, m_app->GetProgramServices());
    QCOMPARE(notice.findChild<QLabel*>("notes")->text(),
             QString("This version can no longer be used."));
    QCOMPARE(notice.findChild<QPushButton*>("runButton")->text(), QString("Run Tolvan-K"));
    QVERIFY(notice.findChild<QPushButton*>("runButton")->isHidden());
    QVERIFY(!notice.findChild<QPushButton*>("closeButton")->isHidden());
    notice.findChild<QPushButton*>("closeButton")->click();
    QCOMPARE(notice.result(), int(QDialog::Rejected));
}

// Each click writes at once: checked stores the version, unchecked stores none, and a notice for
// the same version then opens checked.
void AppDialogsTest::ignoreBoxWritesTheIgnoredVersionAtOnce()
{
    CVersionDlg notice(Latest("2.8.0", true), false, m_app->GetProgramServices());
    QCheckBox* ignore = notice.findChild<QCheckBox*>("ignoreVersion");
    QVERIFY(!ignore->isChecked());
    ignore->click();
    QCOMPARE(m_app->GetServices().settings->ReadString("UserSettings", "IgnoredVersion", ""),
             std::string("2.8.0"));
    ignore->click();
    QCOMPARE(m_app->GetServices().settings->ReadString("UserSettings", "IgnoredVersion", ""),
             std::string("none"));
    ignore->click();
    CVersionDlg again(Latest("2.8.0", true), false, m_app->GetProgramServices());
    QVERIFY(again.findChild<QCheckBox*>("ignoreVersion")->isChecked());
}

void AppDialogsTest::optionsBrowseReplacesTheFolderAndOkStoresIt()
{
    SetUserLoadDirectory("/old/loads");
    // The handler first checks that the dialog shows the stored folder; the second browse returns
    // an empty string, as a cancelled picker would, and must not clear the folder chosen by the
    // first.
    m_script->OnDialog("COptionsDlg", [](QDialog& dialog) {
        auto& options = static_cast<COptionsDlg&>(dialog);
        if (options.GetUserLoadDirectory() != "/old/loads")
            return int(QDialog::Rejected);
        options.SetFolderBrowser([](QWidget*) { return QString("/new/loads"); });
        options.OnBrowse();
        options.SetFolderBrowser([](QWidget*) { return QString(); });
        options.OnBrowse();
        return int(QDialog::Accepted);
    });
    QVERIFY(m_app->RunOptionsDialog(nullptr));
    QCOMPARE(QString::fromStdString(GetUserLoadDirectory()), QString("/new/loads"));
    QCOMPARE(QSettings("ZELKO", "Tolvan-K").value("UserSettings/UserLoadDir").toString(),
             QString("/new/loads"));

    // Rejecting leaves the folder chosen before.
    m_script->OnDialog("COptionsDlg", [](QDialog&) { return int(QDialog::Rejected); });
    QVERIFY(!m_app->RunOptionsDialog(nullptr));
    QCOMPARE(QString::fromStdString(GetUserLoadDirectory()), QString("/new/loads"));
}

void AppDialogsTest::optionsReportAProfileThatCannotBeWritten()
{
    // A plain file named blocker makes blocker/profile.ini impossible to create, so the settings
    // cannot be stored.
    QFile blocker(m_environment->Path("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The running app is released before a new one starts on the unwritable profile.
    m_app.reset();
    // An empty profile shows the About box at start-up.
    m_script->OnDialog("CAboutDlg", [](QDialog&) { return int(QDialog::Accepted); });
    StartApp(std::make_shared<CQtSettings>(m_environment->Path("blocker/profile.ini")));
    m_script->OnDialog("COptionsDlg", [](QDialog&) { return int(QDialog::Accepted); });
    // Accepting the options must then report that the settings were not stored.
    m_script->ExpectMessage(QString::fromStdString(GetSettingsNotStoredText()));
    QVERIFY(m_app->RunOptionsDialog(nullptr));
}

void AppDialogsTest::linkOpensOnlyOverItsText()
{
    QWidget parent;
    CHyperlinkStatic link("Change Log", m_app->GetProgramServices().openAddress, &parent);
    link.SetAddress("https://host.test/log");
    link.resize(400, 60);
    parent.show();
    const QSize text = link.TextSize();
    // The text must be narrower than 390 so a point five pixels right of it still lies inside the
    // 400-pixel-wide control.
    QVERIFY(text.width() > 0 && text.width() < 390);

    const auto moveTo = [&](QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, link.mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&link, &move);
    };
    moveTo(QPoint(2, 2));
    QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
    moveTo(QPoint(text.width() + 5, 2));
    QCOMPARE(link.cursor().shape(), Qt::ArrowCursor);
    moveTo(QPoint(2, 2));
    // Leaving restores the arrow even though the last move was over the text.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&link, &leave);
    QCOMPARE(link.cursor().shape(), Qt::ArrowCursor);

    // Clicks right of the text and below it open nothing; only the click over the text opens the
    // address.
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(text.width() + 5, 2));
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, text.height() + 5));
    QVERIFY(m_opened.isEmpty());
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(m_opened, QStringList({"https://host.test/log"}));
}

// Rows: address, whether the opener succeeds, the expected result, and a message expected or empty
// when none is shown.
void AppDialogsTest::openUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("openerWorks");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("message");
    QTest::newRow("https") << "https://host.test/x" << true << true << "";
    QTest::newRow("mailto") << "mailto:help@host.test" << true << true << "";
    QTest::newRow("http refused") << "http://host.test/x" << true << false
                                  << "Only https: and mailto:";
    QTest::newRow("file refused") << "file:///etc/passwd" << true << false
                                  << "Only https: and mailto:";
    QTest::newRow("program refused")
        << "/usr/bin/xterm" << true << false << "Only https: and mailto:";
    QTest::newRow("empty") << "" << true << false << "No address is configured";
    QTest::newRow("failure reported")
        << "https://host.test/x" << false << false << "could not be opened:\n\nhttps://host.test/x";
}

void AppDialogsTest::openUrl()
{
    QFETCH(QString, address);
    QFETCH(bool, openerWorks);
    QFETCH(bool, opened);
    QFETCH(QString, message);
    m_openerWorks = openerWorks;
    if (!message.isEmpty())
        m_script->ExpectMessage(message);
    QCOMPARE(m_app->OpenURL(address.toStdString()), opened);
    // Refused addresses never reach the opener: the failure row calls it once and returns false (0
    // → 1 call), while the http row calls it never.
    QCOMPARE(m_opened.size(), opened || !openerWorks ? 1 : 0);
}

void AppDialogsTest::supportPageAndMailAddresses()
{
    const QString version = QString::fromStdString(CTolvanApp::GetVersionString());
    const QString build = QString::fromStdString(CTolvanApp::GetBuildString());
    m_app->OpenSupportWebsite();
    m_app->SendSupportMail();
    // The help-menu page and mail each carry the version, and the mail body also the build.
    QCOMPARE(m_opened,
             QStringList({"https://host.test/support/?utm_source=tolvank" + version +
                              "&utm_medium=app&utm_campaign=helpmenu",
                          "mailto:help@host.test?body=%0A%0APlease%20fill%20in%20the%20following"
                          "%3A%0ACompany%3A%0AOffice%3A%0A%0A%0ATolvan-K%20Version%20" +
                              version + "%20Build%20" + build + "%0A"}));
}

void AppDialogsTest::unsetEndpointsSayWhichSettingToSet_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("online help and support") << "SupportPage";
    QTest::newRow("support mail") << "SupportMail";
    QTest::newRow("help articles") << "HelpSite";
}

// Each endpoint key removed names itself in the message and the settings file, and nothing is
// opened.
void AppDialogsTest::unsetEndpointsSayWhichSettingToSet()
{
    QFETCH(QString, key);
    QSettings profile("ZELKO", "Tolvan-K");
    profile.remove("Endpoints/" + key);
    const QString message = "No address is set for this link.\n\nSet the value " + key +
                            " in the group [Endpoints] of the settings file:\n\n" +
                            profile.fileName();
    if (key == "SupportPage") {
        m_script->ExpectMessage(message);
        m_app->OpenSupportWebsite();
    } else if (key == "SupportMail") {
        m_script->ExpectMessage(message);
        m_app->SendSupportMail();
    } else {
        // For the help site the question box comes first, answered No; the help article it leads
        // to then hits the unset key and shows the second message.
        m_script->ExpectMessage("Set anyway?", QMessageBox::No, true);
        m_script->ExpectMessage(message);
        ShowHelpMessageBox(m_app->GetServices().messages, "Set anyway?", MessageIcon::Question,
                           MessageButtons::YesNo, HELP_ID_DISTRIBUTION_MODES,
                           m_app->GetServices().openHelpArticle);
    }
    QCOMPARE(m_script->Shown().back().text, message);
    QVERIFY(m_opened.isEmpty());
}

void AppDialogsTest::helpButtonRunsItsActionAndKeepsTheBoxOpen()
{
    int helpRuns = 0;
    bool openAfterHelp = false;
    QString caption;
    CQtMessageService service;
    // The zero timer fires once the modal box's event loop runs, so the box is found as the active
    // modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        box->button(QMessageBox::Help)->click();
        // Help runs its action and leaves the box open; only Yes closes it with its answer.
        openAfterHelp = box->isVisible();
        box->button(QMessageBox::Yes)->click();
    });
    Message message;
    message.text = "Set anyway?";
    message.icon = MessageIcon::Question;
    message.buttons = MessageButtons::YesNo;
    message.helpId = 1;
    message.helpAction = [&] { ++helpRuns; };
    QCOMPARE(service.Show(message), MessageAnswer::Yes);
    QCOMPARE(helpRuns, 1);
    QVERIFY(openAfterHelp);
    QCOMPARE(caption, QString("Tolvan-K"));
}

void AppDialogsTest::helpOfDistributionModesOpensItsArticleUnderTheHelpSite()
{
    // The article address is built under the help site set here.
    QSettings("ZELKO", "Tolvan-K").setValue("Endpoints/HelpSite", "https://help.test/");
    m_script->ExpectMessage("Set anyway?", QMessageBox::No, true);
    QCOMPARE(ShowHelpMessageBox(m_app->GetServices().messages, "Set anyway?", MessageIcon::Question,
                                MessageButtons::YesNo, HELP_ID_DISTRIBUTION_MODES,
                                m_app->GetServices().openHelpArticle),
             MessageAnswer::No);
    QCOMPARE(m_opened,
             QStringList({"https://help.test/article/159-distribution-modes-and-parameters"}));
}

namespace {

// Writes through to the file and notes the cursor the application shows meanwhile.
class CursorNotingSink : public CAtomicFileSink {
public:
    // Records the cursor shape, or none, at each write, then writes through.
    CursorNotingSink(const std::string& path, std::optional<Qt::CursorShape>& cursor)
        : CAtomicFileSink(path), m_cursor(cursor)
    {}
    bool Write(const uint8_t* data, std::size_t size) override
    {
        const QCursor* shown = QGuiApplication::overrideCursor();
        m_cursor = shown ? std::optional(shown->shape()) : std::nullopt;
        return CAtomicFileSink::Write(data, size);
    }

private:
    std::optional<Qt::CursorShape>& m_cursor;
};

} // namespace

void AppDialogsTest::saveQuestionHasNoHelpButtonAndSavesUnderTheWaitCursor()
{
    const QString path = m_environment->Path("asked.brg");
    // A copy, so the example file is never overwritten.
    QVERIFY(QFile::copy(QStringLiteral(TOLVAN_SOURCE_ROOT "/examples/single-arch.brg"), path));
    CTolvanDoc* document = m_app->GetDocManager().OpenDocumentFile(path.toStdString());
    QVERIFY(document);
    std::optional<Qt::CursorShape> cursor;
    document->SetByteSinkFactory([&](const std::string& target) {
        return std::make_unique<CursorNotingSink>(target, cursor);
    });
    document->SetNotes("changed");
    // Answering Yes to the close question makes the document save before closing.
    m_script->ExpectMessage("Save changes to asked.brg?", QMessageBox::Yes);
    m_app->GetMainFrame()->OnCommand(CommandIds::FILE_CLOSE);
    // The save question offers Yes, No and Cancel, without Help.
    QCOMPARE(m_script->Shown().back().buttons,
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(cursor, std::optional(Qt::WaitCursor));
    // The wait cursor was shown during the write and is gone once the close returns.
    QVERIFY(!QGuiApplication::overrideCursor());
    // A separate document reads the file back to check the save reached the disk.
    CTolvanDoc reopened;
    QVERIFY(reopened.OpenDocumentFile(path.toStdString()));
    QCOMPARE(reopened.GetNotes(), std::string("changed"));
}

TOLVAN_QTEST_MAIN(AppDialogsTest)
#include "AppDialogsTest.moc"
