// The Tolvan-K program: the Qt application around the application object.
#include <QApplication>
#include <clocale>

#include "gui/app/TolvanApp.h"
#include "platform/FileSizeSignal.h"

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    QApplication application(argc, argv);
    // Numbers are read and written with a decimal point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    CTolvanApp tolvan;
    if (!tolvan.InitInstance(QCoreApplication::arguments().mid(1)))
        return tolvan.ExitInstance();
    application.exec();
    return tolvan.ExitInstance();
}
