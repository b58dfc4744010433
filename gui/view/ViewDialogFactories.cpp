// Which of the view's dialogs and windows the table provides.
#include "gui/view/ViewDialogFactories.h"

bool ViewDialogFactories::IsAvailable(ViewDialog kind) const
{
    // An empty std::function converts to false, so a kind is available only when its provider has
    // been set. The document dialogs, closeDocument and the zoom functions have no kind here.
    switch (kind) {
    case ViewDialog::PropertySheet: return static_cast<bool>(propertySheet);
    case ViewDialog::LoadCases: return static_cast<bool>(loadCases);
    case ViewDialog::LoadPosition: return static_cast<bool>(loadPosition);
    case ViewDialog::AutorunSelection: return static_cast<bool>(autorunSelection);
    case ViewDialog::AutorunResults: return static_cast<bool>(autorunResults);
    case ViewDialog::Options: return static_cast<bool>(options);
    case ViewDialog::ReportWindow: return static_cast<bool>(reportWindow);
    case ViewDialog::ArchModify: return static_cast<bool>(archModify);
    case ViewDialog::ThrustModify: return static_cast<bool>(thrustModify);
    case ViewDialog::StructureModify: return static_cast<bool>(structureModify);
    case ViewDialog::SafetyFactorsModify: return static_cast<bool>(safetyFactorsModify);
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}
