// The process-wide runner of modal dialogs.
#include "gui/shared/DialogRunner.h"

#include <QDialog>

namespace {

DialogRunner& Runner()
{
    static DialogRunner runner;
    return runner;
}

} // namespace

int RunModal(QDialog& dialog)
{
    if (Runner())
        return Runner()(dialog);
    return dialog.exec();
}

DialogRunner SetDialogRunner(DialogRunner runner)
{
    DialogRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}
