// The main of every widget test program, in place of QTEST_MAIN: user folders and settings of
// the run's own, the application, then a message service under which a message that no test
// expects fails the running test.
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
        return userFolders.Finish(QTest::qExec(&test, argc, argv));                                \
    }
