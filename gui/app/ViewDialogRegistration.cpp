// The graphical view's dialogs and windows as the application provides them.
#include "gui/app/ViewDialogRegistration.h"

#include <QPointer>

#include "document/TolvanDoc.h"
#include "gui/app/TolvanApp.h"
#include "gui/dialogs/DistributionParametersDialog.h"
#include "gui/dialogs/NotesDialog.h"
#include "gui/dialogs/SegmentCountDialog.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/ZoomCombo.h"
#include "gui/pages/PropertySheetPages.h"
#include "gui/view/TolvanTextView.h"
#include "gui/view/TolvanView.h"
#include "gui/view/ViewDialogFactories.h"

namespace {

void RegisterWindows(CTolvanApp& app, ViewDialogFactories& f)
{
    // The text view in the new frame prints page 1 from the view that opened it and tells
    // that view when it goes.
    f.reportWindow = [&app](CTolvanView& owner) -> QWidget* {
        CDocTemplate* report = app.GetReportTemplate();
        CChildFrame* frame =
            report ? app.GetDocManager().CreateNewFrame(owner.GetDocument(), *report) : nullptr;
        if (auto* text = frame ? dynamic_cast<CTolvanTextView*>(frame->GetActiveView()) : nullptr)
            text->SetOwnerView(&owner);
        return frame;
    };
    f.closeDocument = [&app](CTolvanDoc& document) { app.GetDocManager().CloseDocument(document); };
    QPointer<CZoomCombo> combo = app.GetMainFrame()->GetZoomCombo();
    f.showZoomText = [combo](const std::string& text) {
        if (combo)
            combo->setEditText(QString::fromStdString(text));
    };
    f.enableZoomBox = [combo](bool enabled) {
        if (combo)
            combo->setEnabled(enabled);
    };
}

} // namespace

void RegisterViewDialogs(CTolvanApp& app)
{
    ViewDialogFactories f;
    f.propertySheet = [](CTolvanView& v, int page, bool wizard) {
        return RunPropertySheet(v.GetDocument(), page, wizard, &v);
    };
    f.segmentCount = RunSegmentCountCommand;
    f.notes = RunNotesCommand;
    f.distributionParameters = RunDistributionParametersCommand;
    f.options = [&app](QWidget* parent) { return app.RunOptionsDialog(parent); };
    RegisterWindows(app, f);
    SetViewDialogFactories(std::move(f));
}

void UnregisterViewDialogs()
{
    SetViewDialogFactories({});
}
