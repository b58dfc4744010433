// The graphical view's dialogs and windows as the application provides them.
#include "gui/app/ViewDialogRegistration.h"

#include <QPointer>
#include <utility>

#include "document/TolvanDoc.h"
#include "gui/app/DocManagerEx.h"
#include "gui/dialogs/ArchModifyDlg.h"
#include "gui/dialogs/AutoLoadDlg.h"
#include "gui/dialogs/LoadDlg.h"
#include "gui/dialogs/LoadPositionDlg.h"
#include "gui/dialogs/LogDlg.h"
#include "gui/dialogs/SafetyFactorsModifyDlg.h"
#include "gui/dialogs/StructureModifyDlg.h"
#include "gui/dialogs/ThrustModifyDlg.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/MainFrame.h"
#include "gui/frames/ZoomCombo.h"
#include "gui/pages/PropertySheetPages.h"
#include "gui/shared/DocumentDialogs.h"
#include "gui/view/TolvanTextView.h"
#include "gui/view/TolvanView.h"

namespace {

// A modification dialog with its refresh; the view calls that only while the dialog is open.
template <class Dialog>
ModelessDialog Refreshing(Dialog* dialog)
{
    // The refresh captures the raw dialog pointer, so it is only valid while the dialog exists.
    return ModelessDialog{dialog, [dialog] { dialog->RefreshFromDocument(); }};
}

// The modification dialogs on the view's document, children of the view.
void RegisterModifyDialogs(ViewDialogFactories& f)
{
    // Each dialog is parented to the view, so Qt destroys it together with the view.
    f.archModify = [](CTolvanView& view, int span) {
        return Refreshing(new CArchModifyDlg(view.GetDocument(), span, &view));
    };
    // The thrust dialog reads the thrust once, when it opens.
    f.thrustModify = [](CTolvanView& view, int span) {
        // A null refresh means the view has nothing to call when the document changes.
        return ModelessDialog{new CThrustModifyDlg(view.GetDocument(), span, &view), nullptr};
    };
    f.structureModify = [](CTolvanView& view) {
        return Refreshing(new CStructureModifyDlg(view.GetDocument(), &view));
    };
    f.safetyFactorsModify = [](CTolvanView& view) {
        return Refreshing(new CSafetyFactorsModifyDlg(view.GetDocument(), &view));
    };
}

void RegisterWindows(const ViewDialogHost& host, ViewDialogFactories& f)
{
    // The text view in the new frame prints page 1 from the view that opened it and tells
    // that view when it goes.
    f.reportWindow = [host](CTolvanView& owner) -> QWidget* {
        // A null frame is returned as is. The owner is set only when the frame's active view is
        // the text view, which MakeReportFrameContent installs.
        CChildFrame* frame =
            host.documents.CreateNewFrame(owner.GetDocument(), host.reportTemplate);
        if (auto* text = frame ? dynamic_cast<CTolvanTextView*>(frame->GetActiveView()) : nullptr)
            text->SetOwnerView(&owner);
        return frame;
    };
    f.closeDocument = [host](CTolvanDoc& document) { host.documents.CloseDocument(document); };
    // The combo is fetched once, when the table is made; the QPointer turns both callbacks into
    // no-ops after the combo is destroyed.
    QPointer<CZoomCombo> combo = host.mainFrame.GetZoomCombo();
    f.showZoomText = [combo](const std::string& text) {
        if (combo)
            combo->setEditText(QString::fromStdString(text));
    };
    f.enableZoomBox = [combo](bool enabled) {
        if (combo)
            combo->setEnabled(enabled);
    };
}

// The results dialog runs into the view's passive-pressure flag and selected load.
AutorunResultsDialog OpenAutorunResults(CTolvanView& view)
{
    // The links capture the view by reference. This holds only while the view exists, which the
    // dialog, as the view's child, cannot outlive.
    const AutorunViewLinks links{[&view](int shown) { view.SetPassivePressureShown(shown); },
                                 [&view](int index) { view.SetSelectedLoad(index); }};
    QPointer<CLogDlg> dialog = new CLogDlg(view.GetDocument(), links, &view);
    AutorunResultsDialog results;
    results.window = dialog;
    // The QPointer guards both callbacks, so a call after the dialog is closed and destroyed does
    // nothing.
    results.refreshFromDocument = [dialog] {
        if (dialog)
            dialog->RefreshFromDocument();
    };
    results.runAutorun = [dialog] {
        if (dialog)
            dialog->RunAutorun();
    };
    return results;
}

// The load-case dialogs read the application's load-case sources.
void RegisterLoadDialogs(const ViewDialogHost& host, ViewDialogFactories& f)
{
    ILoadSources& sources = host.loadSources;
    // sources refers to the application's m_loadSources, not a copy, while the dialog runner is
    // copied into each lambda.
    f.loadCases = [&sources, run = host.runDialog](CTolvanDoc& document, QWidget* parent) {
        return RunLoadDialog(document, sources, run, parent);
    };
    f.autorunSelection = [&sources, run = host.runDialog](CTolvanDoc& document, QWidget* parent) {
        return RunAutoLoadDialog(document, sources, run, parent);
    };
    f.loadPosition = [run = host.runDialog](CTolvanDoc& document, QWidget* parent, int position) {
        // The position dialog needs only the document's message service.
        return RunLoadPositionDialog(document.GetMessages(), run, parent, position);
    };
    f.autorunResults = OpenAutorunResults;
}

// A given factory always wins; the made one is moved in only when the given one is empty.
template <class Factory>
void Complete(Factory& given, Factory& made)
{
    if (!given)
        given = std::move(made);
}

// The given table with its empty kinds taken from the made one.
ViewDialogFactories Completed(ViewDialogFactories given, ViewDialogFactories made)
{
    Complete(given.propertySheet, made.propertySheet);
    // The document dialogs are taken as a whole map. A given map with even one entry receives none
    // of the made entries.
    if (given.documentDialogs.empty())
        given.documentDialogs = std::move(made.documentDialogs);
    Complete(given.loadCases, made.loadCases);
    Complete(given.autorunSelection, made.autorunSelection);
    Complete(given.options, made.options);
    Complete(given.loadPosition, made.loadPosition);
    Complete(given.archModify, made.archModify);
    Complete(given.thrustModify, made.thrustModify);
    Complete(given.structureModify, made.structureModify);
    Complete(given.safetyFactorsModify, made.safetyFactorsModify);
    Complete(given.autorunResults, made.autorunResults);
    Complete(given.reportWindow, made.reportWindow);
    Complete(given.closeDocument, made.closeDocument);
    Complete(given.showZoomText, made.showZoomText);
    Complete(given.enableZoomBox, made.enableZoomBox);
    return given;
}

} // namespace

ViewDialogFactories MakeViewDialogs(const ViewDialogHost& host, ViewDialogFactories given)
{
    ViewDialogFactories f;
    // The opener and the runner are copied in, so the lambda does not depend on the host after
    // this call.
    f.propertySheet = [open = host.openAddress, run = host.runDialog](CTolvanView& v, int page,
                                                                      bool wizard) {
        return RunPropertySheet(v.GetDocument(), page, wizard, open, run, &v);
    };
    // There is one entry per kind that CDocumentDialogs::All lists, each bound to the
    // application's dialog runner.
    for (const auto& [kind, runner] : CDocumentDialogs::All()) {
        f.documentDialogs[kind] = [dialog = runner, run = host.runDialog](CTolvanDoc& document,
                                                                          QWidget* parent) {
            return dialog(document, run, parent);
        };
    }
    f.options = host.runOptions;
    RegisterLoadDialogs(host, f);
    RegisterModifyDialogs(f);
    RegisterWindows(host, f);
    // The full made table is built even for kinds the given table fills; Completed discards those
    // entries.
    return Completed(std::move(given), std::move(f));
}
