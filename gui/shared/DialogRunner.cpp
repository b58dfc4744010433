// The runner of modal dialogs on the screen.
#include "gui/shared/DialogRunner.h"

#include <QDialog>

int ExecDialog(QDialog& dialog)
{
    return dialog.exec();
}
