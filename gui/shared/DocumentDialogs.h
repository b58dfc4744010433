// The modal dialogs that commands run on a document, by kind; each dialog's own file registers
// its runner with a static registration, so that a new one needs no table elsewhere.
#pragma once

#include <map>

#include "commands/CommandContext.h"
#include "gui/shared/DialogRunner.h"

class CTolvanDoc;
class QWidget;

// Runs the dialog on the document with the runner; true after OK.
using DocumentDialogRunner = bool (*)(CTolvanDoc& document, const DialogRunner& runDialog,
                                      QWidget* parent);

class CDocumentDialogs {
public:
    // Registers a runner for a kind (a static object of the dialog's file).
    CDocumentDialogs(DocumentDialog kind, DocumentDialogRunner runner);

    // Every registered runner.
    static const std::map<DocumentDialog, DocumentDialogRunner>& All();

private:
    static std::map<DocumentDialog, DocumentDialogRunner>& Registered();
};
