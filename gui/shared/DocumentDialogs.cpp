// The registered document dialogs.
#include "gui/shared/DocumentDialogs.h"

CDocumentDialogs::CDocumentDialogs(DocumentDialog kind, DocumentDialogRunner runner)
{
    Registered()[kind] = runner;
}

const std::map<DocumentDialog, DocumentDialogRunner>& CDocumentDialogs::All()
{
    return Registered();
}

// Built on first use, so that registrations of any file's static objects find it.
std::map<DocumentDialog, DocumentDialogRunner>& CDocumentDialogs::Registered()
{
    static std::map<DocumentDialog, DocumentDialogRunner> runners;
    return runners;
}
