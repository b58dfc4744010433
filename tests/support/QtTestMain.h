// The main of every widget test program, in place of QTEST_MAIN: user folders and settings of
// the run's own, the application, then a message service under which a message that no test
// expects fails the running test, and so does a warning of Qt's.
#pragma once

#include <QApplication>
#include <QSettings>
#include <QtTest>
#include <string>

#include "support/PrivateUserFolders.h"
#include "support/ScriptedMessageService.h"

inline void FailQtTest(const std::string& text)
{
    QTest::qFail(text.c_str(), __FILE__, __LINE__);
}

// The test log's own handler, which the one below passes every message on to.
inline QtMessageHandler& QtTestLogHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// The offscreen platform's notices of what its windows cannot do, which say nothing about the
// program.
inline bool IsOffscreenNotice(const QString& text)
{
    return text == "This plugin does not support propagateSizeHints()" ||
           text == "This plugin does not support raise()" ||
           text == "This plugin does not support grabbing the keyboard";
}

// Qt's warnings fail the running test, apart from the offscreen notices.
inline void FailOnQtWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QtTestLogHandler()(type, context, text);
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !IsOffscreenNotice(text))
        FailQtTest("Qt warning: " + text.toStdString());
}

#define TOLVAN_QTEST_MAIN(TestObject)                                                              \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        const PrivateUserFolders userFolders;                                                      \
        const QString settings = QString::fromStdString(userFolders.SettingsFolder().string());    \
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);               \
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);                  \
        QApplication application(argc, argv);                                                      \
        application.setAttribute(Qt::AA_Use96Dpi, true);                                           \
        ScriptedMessageService::SetFailureReporter(&FailQtTest);                                   \
        ScriptedMessageService unexpectedMessagesFail;                                             \
        TestObject test;                                                                           \
        QTest::qInit(&test, argc, argv);                                                           \
        QtTestLogHandler() = qInstallMessageHandler(&FailOnQtWarning);                             \
        const int failures = QTest::qRun();                                                        \
        qInstallMessageHandler(QtTestLogHandler());                                                \
        QTest::qCleanup();                                                                         \
        return userFolders.Finish(failures);                                                       \
    }
