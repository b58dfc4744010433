// Helpers of the application's widget tests: a profile and a temporary folder of their own,
// a script that answers dialogs and message boxes without a screen, and the folder of the
// screenshots.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>
#include <map>
#include <unistd.h>

#include "document/TolvanDoc.h"
#include "gui/shared/DialogRunner.h"
#include "gui/shared/QtMessageService.h"
#include "platform/MessageService.h"
#include "platform/ScopedServices.h"

// A private profile (QSettings of the user scope) and TMPDIR in a fresh temporary folder.
class AppTestEnvironment {
public:
    AppTestEnvironment()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath("config"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath("config"));
        QDir(m_dir.path()).mkpath("tmp");
        m_previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_dir.filePath("tmp").toUtf8());
    }
    ~AppTestEnvironment() { qputenv("TMPDIR", m_previousTmp); }

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString ConfigFolder() const { return m_dir.filePath("config"); }
    // The crash-report folder the application uses under this TMPDIR.
    QString CrashFolder() const
    {
        return m_dir.filePath("tmp") + "/tolvan-k-" + QString::number(geteuid());
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_previousTmp;
};

// One dialog or message box that was run.
struct ShownDialog {
    QString className;
    QString title;
    QString text;                         // the text of a message box
    QMessageBox::StandardButtons buttons; // the buttons of a message box
};

// Answers the dialogs run with its runner. Message boxes must be expected in order; dialogs
// are accepted unless a handler for their class says otherwise.
class DialogScript {
public:
    using Handler = std::function<int(QDialog&)>;

    // The runner to hand to whatever runs the dialogs; it must not outlive the script.
    DialogRunner Runner()
    {
        return [this](QDialog& dialog) { return Run(dialog); };
    }

    // pressHelp: the Help button is pressed first (the box must stay open).
    void ExpectMessage(const QString& textPart,
                       QMessageBox::StandardButton answer = QMessageBox::Ok, bool pressHelp = false)
    {
        m_expected.push_back({textPart, answer, pressHelp});
    }
    void OnDialog(const QString& className, Handler handler) { m_handlers[className] = handler; }
    // Only the next dialog of the class; it goes before a handler set with OnDialog.
    void OnNextDialog(const QString& className, Handler handler)
    {
        m_nextHandlers[className] = handler;
    }

    const QList<ShownDialog>& Shown() const { return m_shown; }
    int Count(const QString& className) const
    {
        int count = 0;
        for (const ShownDialog& shown : m_shown)
            count += shown.className == className;
        return count;
    }
    // Messages that came unexpected or did not match, and expected ones never shown.
    QStringList Problems() const
    {
        QStringList problems = m_problems;
        for (const Expected& expected : m_expected)
            problems << "expected message not shown: " + expected.textPart;
        return problems;
    }

private:
    struct Expected {
        QString textPart;
        QMessageBox::StandardButton answer;
        bool pressHelp;
    };

    int Run(QDialog& dialog)
    {
        const QString className = QString::fromLatin1(dialog.metaObject()->className());
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        m_shown.push_back({className, dialog.windowTitle(), box ? box->text() : QString(),
                           box ? box->standardButtons() : QMessageBox::StandardButtons()});
        if (box)
            return Answer(*box);
        if (const auto next = m_nextHandlers.find(className); next != m_nextHandlers.end()) {
            const Handler handler = std::move(next->second);
            m_nextHandlers.erase(next);
            return handler(dialog);
        }
        const auto handler = m_handlers.find(className);
        return handler != m_handlers.end() ? handler->second(dialog) : int(QDialog::Accepted);
    }

    int Answer(QMessageBox& box)
    {
        if (m_expected.empty()) {
            m_problems << "unexpected message: " + box.text();
            return Click(box, QMessageBox::Cancel);
        }
        const Expected expected = m_expected.front();
        m_expected.pop_front();
        if (!box.text().contains(expected.textPart))
            m_problems << "message \"" + box.text() + "\" lacks \"" + expected.textPart + "\"";
        if (expected.pressHelp && !PressHelp(box))
            m_problems << "no Help button that keeps the box open: " + box.text();
        return Click(box, expected.answer);
    }

    static bool PressHelp(QMessageBox& box)
    {
        QAbstractButton* help = box.button(QMessageBox::Help);
        if (!help)
            return false;
        help->click();
        return box.clickedButton() != help;
    }

    static int Click(QMessageBox& box, QMessageBox::StandardButton answer)
    {
        if (QAbstractButton* button = box.button(answer))
            button->click();
        return box.result();
    }

    std::deque<Expected> m_expected;
    std::map<QString, Handler> m_handlers;
    std::map<QString, Handler> m_nextHandlers;
    QList<ShownDialog> m_shown;
    QStringList m_problems;
};

// The next file dialog chooses path; later ones are accepted with what they propose.
inline void ChooseFile(DialogScript& script, const QString& path)
{
    script.OnNextDialog("QFileDialog", [path](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(path);
        return int(QDialog::Accepted);
    });
}

// The next dialog of this class shown, the steps run on it, and hidden with its result.
inline void OnModal(DialogScript& script, const QString& className,
                    const std::function<void(QDialog&)>& steps)
{
    script.OnDialog(className, [steps](QDialog& dialog) {
        dialog.show();
        if (QTest::qWaitForWindowExposed(&dialog))
            steps(dialog);
        dialog.hide();
        return dialog.result();
    });
}

// The next dialog of this class run in its own modal loop, as the program runs it, the steps
// taken inside that loop; a dialog they leave open is closed with Escape, as a user closes it.
inline void InModalLoop(DialogScript& script, const QString& className,
                        const std::function<void(QDialog&)>& steps = {})
{
    script.OnDialog(className, [steps](QDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&dialog, steps] {
            if (QTest::qWaitForWindowExposed(&dialog) && steps)
                steps(dialog);
            if (dialog.isVisible()) {
                QWidget* focus = dialog.focusWidget();
                QTest::keyClick(focus ? focus : &dialog, Qt::Key_Escape);
            }
            if (dialog.isVisible()) {
                dialog.reject();
                QFAIL(qPrintable(dialog.windowTitle() + " stayed open after Escape"));
            }
        });
        return dialog.exec();
    });
}

// Message boxes of the message service answered by the dialog script; restores the previous
// service.
class ScriptedMessages {
public:
    ScriptedMessages() : m_service([run = m_script.Runner()](QMessageBox& box) { run(box); }) {}

    DialogScript& Script() { return m_script; }
    // The script's runner, for the dialogs a test runs.
    DialogRunner Runner() { return m_script.Runner(); }

private:
    DialogScript m_script;
    CQtMessageService m_service;
    CScopedServices m_inUse{m_service};
};

// The folder of the screenshots under the build folder.
inline QString ScreenshotFolder()
{
    return QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots");
}

// The path of a screenshot file in that folder, which is made when missing.
inline QString ScreenshotPath(const QString& name)
{
    QDir().mkpath(ScreenshotFolder());
    return ScreenshotFolder() + "/" + name;
}

// Writes a bridge file of a new document at path; false when it could not be written.
inline bool WriteBridgeFile(const QString& path)
{
    CTolvanDoc document;
    return document.OnSaveDocument(path.toStdString());
}
