// The program as an engineer uses it, end to end, through the main window's menus, keys and
// dialogs: a new bridge, its report, printing and copying, then save, close and reopen. The
// steps run in order on one application with a private profile and temporary folders, and
// each leaves screenshots of what it showed under the build folder.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStatusBar>
#include <clocale>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "FramesTestSupport.h"
#include "PrintTestSupport.h"
#include "document/BridgeFile.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/view/TolvanTextView.h"
#include "gui/view/TolvanView.h"
#include "model/Structure.h"
#include "support/DocumentTestSupport.h"
#include "support/QtTestMain.h"
#include "view/ClipboardContent.h"

class WorkflowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void newBridgeThroughTheWizard();
    void openBridgeFromTheFileMenu();
    void reportWindowShowsAndCopiesTheReport();
    void printWritesThePagesToPdf();
    void copyPutsTheDrawingOnTheClipboard();
    void saveCloseAndReopenGiveTheSameBridge();
    void cleanupTestCase();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<FramesApp> m_app;
    QString m_previousFolder;
};

namespace {

QString ScreenshotPath(const char* name)
{
    QDir().mkpath(QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots"));
    return QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots/workflow-%1.png")
        .arg(QString::fromLatin1(name));
}

void Screenshot(QWidget& widget, const char* name)
{
    widget.grab().save(ScreenshotPath(name));
}

// The menu bar's popup of this title opened with a click, then its item clicked; false when
// either is missing or the item is disabled.
bool ClickMenuItem(CMainFrame& frame, const QString& menuTitle, const QString& itemText)
{
    QMenuBar* bar = frame.menuBar();
    QAction* popupAction = nullptr;
    for (QAction* action : bar->actions())
        if (action->text() == menuTitle)
            popupAction = action;
    if (!popupAction || !popupAction->menu())
        return false;
    QMenu* menu = popupAction->menu();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popupAction).center());
    if (!QTest::qWaitForWindowExposed(menu))
        return false;
    for (QAction* item : menu->actions()) {
        if (item->text().section('\t', 0, 0) != itemText)
            continue;
        if (!item->isEnabled())
            break;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        return true;
    }
    menu->close();
    return false;
}

void KeyToFrame(CMainFrame& frame, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, key, modifiers);
}

QLineEdit* Edit(QWidget& sheet, const char* name)
{
    return sheet.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// The edit's text selected, deleted and the new one typed.
void Type(QWidget& sheet, const char* edit, const QString& text)
{
    QLineEdit* line = Edit(sheet, edit);
    QVERIFY2(line, edit);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
}

void ClickButton(QWidget& parent, const char* name)
{
    auto* button = parent.findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(button && button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The next file dialog chooses path.
void ChooseFile(DialogScript& script, const QString& path)
{
    script.OnDialog("QFileDialog", [path](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(path);
        return int(QDialog::Accepted);
    });
}

// The graphical view of the active document.
CTolvanView* ActiveView(FramesApp& app)
{
    CSplitterFrame* splitter = app.Splitter();
    return splitter ? splitter->GetView() : nullptr;
}

// The document window whose widget is of this kind brought to the front from the Window
// menu's list.
template <class Widget>
bool ActivateWindowFromMenu(CMainFrame& frame)
{
    const QList<QMdiSubWindow*> windows = frame.GetMdiArea()->subWindowList();
    for (int i = 0; i < windows.size(); ++i) {
        if (!windows[i]->findChild<Widget*>())
            continue;
        const QString item = QStringLiteral("&%1 %2").arg(i + 1).arg(windows[i]->windowTitle());
        const bool clicked = ClickMenuItem(frame, "&Window", item);
        FramesApp::Settle();
        return clicked && frame.GetMdiArea()->activeSubWindow() == windows[i];
    }
    return false;
}

// The report window of the graphical window brought up from the Tools menu and its text
// copied with Ctrl+C.
QString CopiedReport(FramesApp& app)
{
    if (!ActivateWindowFromMenu<CSplitterFrame>(app.Frame()) ||
        !ClickMenuItem(app.Frame(), "&Tools", "Show tabular &results..."))
        return {};
    FramesApp::Settle();
    QGuiApplication::clipboard()->clear();
    app.Frame().activateWindow();
    QTest::keyClick(&app.Frame(), Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
}

// The names of the class records that a bridge file introduces, in the order met.
QStringList ClassRecords(const std::vector<uint8_t>& bytes)
{
    QStringList names;
    for (std::size_t at = 0; at + 6 < bytes.size(); ++at) {
        if (bytes[at] != 0xFF || bytes[at + 1] != 0xFF || bytes[at + 2] != 1 || bytes[at + 3])
            continue;
        const std::size_t length = bytes[at + 4] | (bytes[at + 5] << 8);
        if (length == 0 || at + 6 + length > bytes.size() || bytes[at + 6] != 'C')
            continue;
        names << QString::fromLatin1(reinterpret_cast<const char*>(&bytes[at + 6]),
                                     static_cast<int>(length));
        at += 5 + length;
    }
    return names;
}

int32_t IntAt(const std::vector<uint8_t>& bytes, std::size_t at)
{
    int32_t value = 0;
    std::memcpy(&value, &bytes[at], sizeof value);
    return value;
}

// The version first, then the pressure and mode of the structure, and one class record for
// each kind of member it holds, in the order the file meets them.
void CheckFileLayout(const std::vector<uint8_t>& bytes, const CStructure& structure,
                     const QStringList& classes)
{
    QVERIFY(bytes.size() > 100);
    QCOMPARE(IntAt(bytes, 0), ChooseBridgeFileVersion(structure));
    QCOMPARE(IntAt(bytes, 4), static_cast<int32_t>(structure.GetLiveLoadPressure()));
    QCOMPARE(IntAt(bytes, 8), static_cast<int32_t>(structure.GetDistributionMode()));
    QCOMPARE(ClassRecords(bytes), classes);
}

void FillBridgeDetails(CMultiPropSheet& sheet)
{
    Type(sheet, "nameEdit", "Mill Lane bridge");
    Type(sheet, "numberEdit", "ML/2");
    Type(sheet, "locationEdit", "Mill Lane over the Wend");
    Type(sheet, "creatorEdit", "A. Engineer");
}

// What a new user types into each page of the wizard, by the page's title.
const std::map<QString, std::function<void(CMultiPropSheet&)>>& PageFillers()
{
    static const std::map<QString, std::function<void(CMultiPropSheet&)>> fillers = {
        {"Bridge Details", FillBridgeDetails},
    };
    return fillers;
}

// The wizard's pages filled in one after the other with Next, each photographed, then
// Finish; the titles of the pages met.
QStringList FillTheWizard(CMultiPropSheet& sheet)
{
    QStringList titles;
    auto* next = sheet.findChild<QPushButton*>(QStringLiteral("nextButton"));
    for (;;) {
        const QString title = sheet.windowTitle();
        titles << title;
        const auto filler = PageFillers().find(title);
        if (filler != PageFillers().end())
            filler->second(sheet);
        Screenshot(sheet, qPrintable(QStringLiteral("1-wizard-%1").arg(titles.size())));
        if (!next->isEnabled() || QTest::currentTestFailed())
            break;
        QTest::mouseClick(next, Qt::LeftButton);
        if (sheet.windowTitle() == title)
            break; // the page refused to be left
    }
    ClickButton(sheet, "finishButton");
    return titles;
}

} // namespace

void WorkflowTest::initTestCase()
{
    std::setlocale(LC_NUMERIC, "C");
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // A print of a bridge not yet saved goes to the working folder.
    m_previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_folder->path()));
    m_app = std::make_unique<FramesApp>();
    QVERIFY(m_app->Started());
    m_app->Frame().resize(1200, 800);
    m_app->Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_app->Frame()));
}

void WorkflowTest::cleanupTestCase()
{
    m_app.reset();
    QDir::setCurrent(m_previousFolder);
    m_folder.reset();
}

void WorkflowTest::newBridgeThroughTheWizard()
{
    FramesApp& app = *m_app;
    QStringList titles;
    app.Script().OnDialog("CMultiPropSheet", [&titles](QDialog& dialog) {
        auto& sheet = static_cast<CMultiPropSheet&>(dialog);
        sheet.show();
        if (QTest::qWaitForWindowExposed(&sheet))
            titles = FillTheWizard(sheet);
        sheet.hide();
        return sheet.result();
    });
    KeyToFrame(app.Frame(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(app.Script().Count("CMultiPropSheet"), 1);
    QCOMPARE(titles, QStringList({"Bridge Details", "Piers, abutments and fill", "Backing"}));
    CTolvanDoc* document = app.Document();
    QVERIFY(document);
    QCOMPARE(document->GetCurrentStructure().GetDetails().bridgeName,
             std::string("Mill Lane bridge"));
    QVERIFY(QString::fromStdString(document->GetTitle()).endsWith(" *"));
    FRAMES_CHECK_NO_PROBLEMS(app);

    // Until the pages of the spans are in, the wizard's bridge is closed unsaved.
    app.Script().ExpectMessage("Save changes to", QMessageBox::No);
    QVERIFY(ClickMenuItem(app.Frame(), "&File", "&Close"));
    FramesApp::Settle();
    QVERIFY(app.App().GetDocManager().GetDocuments().empty());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void WorkflowTest::openBridgeFromTheFileMenu()
{
    FramesApp& app = *m_app;
    const QString copy = m_folder->filePath("three-span.brg");
    QVERIFY(QFile::copy(ExamplePath("three-span.brg"), copy));
    ChooseFile(app.Script(), copy);
    QVERIFY(ClickMenuItem(app.Frame(), "&File", "&Open..."));
    FramesApp::Settle();
    QVERIFY(app.Document());
    QVERIFY(app.Document()->GetModifiedStructure().IsComplete());
    QCOMPARE(app.Frame().GetMenuSetId(), 129u);
    QVERIFY(ActiveView(app));
    app.Frame().GetMdiArea()->activeSubWindow()->showMaximized();
    FramesApp::Settle();
    Screenshot(app.Frame(), "2-bridge");
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void WorkflowTest::reportWindowShowsAndCopiesTheReport()
{
    FramesApp& app = *m_app;
    CTolvanView* view = ActiveView(app);
    QVERIFY(view);
    const QString text = CopiedReport(app);
    QCOMPARE(app.Frame().GetMenuSetId(), 130u);
    auto* report = qobject_cast<CTolvanTextView*>(app.App().GetActiveFrame()->widget());
    QVERIFY(report);
    QCOMPARE(report->DrawingView(), view);
    Screenshot(app.Frame(), "3-report-window");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasText() && !data->hasImage());
    QCOMPARE(text.toStdString(), ReportPlainText(app.Document()->GetReportTables()));
    QVERIFY(text.startsWith("BRIDGE DETAILS\nBridge name\t"));
    QCOMPARE(text.count('\n'), report->GetLogic().GetTotalLines());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void WorkflowTest::printWritesThePagesToPdf()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed");
    FramesApp& app = *m_app;
    KeyToFrame(app.Frame(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(app.Script().Count("QPrintDialog"), 1);
    const QString pdf = m_folder->filePath("three-span.pdf");
    QCOMPARE(app.Frame().statusBar()->currentMessage(), "Printed to " + pdf);
    const int pages = PdfPageCount(pdf);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    QVERIFY(PdfText(pdf, 2).contains("BRIDGE DETAILS"));
    QVERIFY(PdfText(pdf, pages).contains(QStringLiteral("Page %1 of %1").arg(pages)));
    QVERIFY(!PdfPageImage(pdf, 1, 60, ScreenshotPath("4-pdf-page-1")).isNull());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void WorkflowTest::copyPutsTheDrawingOnTheClipboard()
{
    FramesApp& app = *m_app;
    QVERIFY(ActivateWindowFromMenu<CSplitterFrame>(app.Frame()));
    QCOMPARE(app.Frame().GetMenuSetId(), 129u);
    QGuiApplication::clipboard()->clear();
    KeyToFrame(app.Frame(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasFormat("image/svg+xml"));
    QVERIFY(data->hasImage());
    QVERIFY(data->data("image/svg+xml").contains("<title>TolvanK</title>"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void WorkflowTest::saveCloseAndReopenGiveTheSameBridge()
{
    FramesApp& app = *m_app;
    CTolvanDoc* document = app.Document();
    QVERIFY(document);
    const QString path = m_folder->filePath("mill-lane.brg");
    ChooseFile(app.Script(), path);
    QVERIFY(ClickMenuItem(app.Frame(), "&File", "Save &As..."));
    QVERIFY(!document->IsModified());
    const CStructure saved = document->GetCurrentStructure();
    const std::vector<uint8_t> bytes = document_test::ReadBytes(path.toStdString());
    CheckFileLayout(bytes, saved, {"CRoad", "CFill", "CArch", "CAbutment", "CPier", "CBacking"});
    const QString report = CopiedReport(app);
    QVERIFY(!report.isEmpty());

    QVERIFY(ClickMenuItem(app.Frame(), "&File", "&Close"));
    FramesApp::Settle();
    QVERIFY(app.App().GetDocManager().GetDocuments().empty());
    QCOMPARE(app.Frame().GetMenuSetId(), 128u);

    QVERIFY(ClickMenuItem(app.Frame(), "&File", "&1 " + QDir::toNativeSeparators(path)));
    FramesApp::Settle();
    CTolvanDoc* reopened = app.Document();
    QVERIFY(reopened);
    QVERIFY(reopened->GetCurrentStructure() == saved);
    QVERIFY(!reopened->IsModified());
    QCOMPARE(CopiedReport(app), report);

    // Saved again unchanged, the file keeps every byte.
    QVERIFY(ActivateWindowFromMenu<CSplitterFrame>(app.Frame()));
    KeyToFrame(app.Frame(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(document_test::ReadBytes(path.toStdString()), bytes);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(WorkflowTest)
#include "WorkflowTest.moc"
