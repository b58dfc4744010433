// Helpers of the frame tests: a started application with a private profile whose dialogs and
// message boxes a script answers, and the example bridges.
#pragma once

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "AppTestSupport.h"
#include "document/TolvanDoc.h"
#include "gui/app/TolvanApp.h"
#include "gui/frames/ActionTable.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/MainFrame.h"
#include "gui/frames/SplitterFrame.h"
#include "platform/Settings.h"

inline QString ExamplePath(const char* name)
{
    return QStringLiteral(TOLVAN_SOURCE_ROOT "/examples/") + QString::fromLatin1(name);
}

// Rows of the files that do not open, for tests with the columns "file" (its name in a folder
// that holds an empty "empty.brg") and "message" (what opening it shows, %1 for its path).
inline void AddUnopenableFileRows()
{
    QTest::newRow("empty file") << "empty.brg"
                                << "Invalid file - zero length. Possibly left over from a crash "
                                   "while saving, it should be deleted.";
    QTest::newRow("missing file") << "missing.brg"
                                  << "The file\n%1\nno longer exists.";
}

// The path of a row's file in folder, the empty file written there.
inline QString UnopenableFilePath(const QString& folder, const QString& file)
{
    QFile(QDir(folder).filePath("empty.brg")).open(QIODevice::WriteOnly);
    return QDir(folder).filePath(file);
}

// A row's message with the file's path put in.
inline QString OpeningMessage(const QString& message, const QString& path)
{
    return message.contains("%1") ? message.arg(path) : message;
}

// The commands of the menu bar's visible items that stand disabled after the menus' updates.
inline QList<unsigned> DisabledMenuItems(CMainFrame& frame)
{
    QList<unsigned> ids;
    for (QAction* popup : frame.menuBar()->actions()) {
        frame.UpdateMenu(*popup->menu());
        for (QAction* item : popup->menu()->actions()) {
            if (item->isVisible() && !item->isSeparator() && !item->isEnabled())
                ids << CActionTable::CommandId(item);
        }
    }
    return ids;
}

// The application started without the About box, with an example bridge open when asked.
class FramesApp {
public:
    explicit FramesApp(const char* example = nullptr, AppServices given = {})
        : FramesApp(example ? QStringList{ExamplePath(example)} : QStringList(), std::move(given))
    {}
    // Started with these command-line parameters.
    explicit FramesApp(const QStringList& arguments, AppServices given = {})
        : m_app(Scripted(std::move(given)))
    {
        QSettings profile("ZELKO", "Tolvan-K");
        profile.setValue("UserSettings/ShowHelpAboutAtStartup",
                         QString::fromStdString(CTolvanApp::GetVersionString()));
        profile.sync();
        m_started = m_app.InitInstance(arguments);
    }
    ~FramesApp() { m_app.ExitInstance(); }

    bool Started() const { return m_started; }
    CTolvanApp& App() { return m_app; }
    CMainFrame& Frame() { return *m_app.GetMainFrame(); }
    DialogScript& Script() { return m_script; }
    CTolvanDoc* Document() { return m_app.GetActiveDocument(); }
    CSplitterFrame* Splitter()
    {
        CChildFrame* frame = m_app.GetActiveFrame();
        return frame ? qobject_cast<CSplitterFrame*>(frame->widget()) : nullptr;
    }
    // Lets the deferred reactions to window changes run.
    static void Settle() { QTest::qWait(20); }
    QStringList Problems() const { return m_script.Problems(); }

private:
    // The given services, the dialogs run by the script and the application's profile in the
    // private folder (the given one was made before that folder was in use).
    AppServices Scripted(AppServices given)
    {
        given.runDialog = m_script.Runner();
        given.services.settings = std::make_shared<CQtSettings>();
        return given;
    }

    AppTestEnvironment m_environment;
    DialogScript m_script;
    CTolvanApp m_app;
    bool m_started = false;
};

// The working folder while it lives: a new temporary folder, where the files that a prompt
// proposes without a folder go; the previous working folder comes back after it.
class TemporaryWorkingFolder {
public:
    TemporaryWorkingFolder() : m_previous(QDir::currentPath())
    {
        m_entered = m_folder.isValid() && QDir::setCurrent(m_folder.path());
    }
    ~TemporaryWorkingFolder() { QDir::setCurrent(m_previous); }
    TemporaryWorkingFolder(const TemporaryWorkingFolder&) = delete;
    TemporaryWorkingFolder& operator=(const TemporaryWorkingFolder&) = delete;

    bool Entered() const { return m_entered; }
    QString FilePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QString m_previous;
    QTemporaryDir m_folder;
    bool m_entered = false;
};

// The application started in a window of the workflow tests' size, the main window active.
inline void StartActive(std::unique_ptr<FramesApp>& app)
{
    app = std::make_unique<FramesApp>();
    QVERIFY(app->Started());
    app->Frame().resize(1280, 860);
    app->Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app->Frame()));
}

#define FRAMES_CHECK_NO_PROBLEMS(app)                                                              \
    do {                                                                                           \
        const QStringList problems = (app).Problems();                                             \
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));                             \
    } while (false)
