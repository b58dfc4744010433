// The graphical view: a scrolling window that draws the document's modified structure to
// scale, stretched to the window and zoomable, through the shared bridge drawing; it turns
// the mouse, keys and wheel into the view's logic and handles the view's commands.
#pragma once

#include <functional>
#include <vector>

#include <QAbstractScrollArea>
#include <QPointer>

#include "commands/ViewCommands.h"
#include "document/DocumentObserver.h"
#include "gui/view/ViewDialogFactories.h"
#include "platform/Rect.h"
#include "view/BridgeDrawing.h"
#include "view/ViewHost.h"
#include "view/ViewInteraction.h"
#include "view/ViewMapping.h"

class CTolvanDoc;
class QDialog;
class QPainter;

class CTolvanView : public QAbstractScrollArea, public IDocumentObserver, private IViewHost {
    Q_OBJECT
public:
    // dialogs: what opens the view's dialogs and windows; a kind left empty stays disabled.
    CTolvanView(CTolvanDoc& document, ViewDialogFactories dialogs, QWidget* parent = nullptr);
    // Closes the thrust and arch modification dialogs, then the structure, safety-factor
    // and Autorun results dialogs and the report window.
    ~CTolvanView() override;

    CTolvanDoc& GetDocument() const { return m_document; }

    // ---- document observer ----
    ViewKind GetViewKind() const override { return ViewKind::Graphical; }
    void InvalidateView() override;
    // Scroll sizes, then a repaint.
    void OnDocumentUpdate(IDocumentObserver* sender, int hint) override;

    // Both show flags set again, then the first update.
    void OnInitialUpdate();
    // Activation shows this view's zoom in the main frame's zoom box and enables it;
    // deactivation disables it.
    void OnActivateView(bool activate);

    // ---- mapping, zoom and scrolling ----
    // The screen mapping of the modified structure (the text mapping without arch shapes);
    // also records the visible rectangle.
    CViewMapping OnPrepareDC();
    CPoint DeviceToLogical(CPoint point);
    CPoint LogicalToDevice(CPoint point);
    void UpdateScrollSizes();
    // The zoom, held within 1 .. 10; scroll sizes updated and the window repainted.
    void SetZoom(double zoom) override;
    double GetZoom() const override { return m_zoom; }
    // The zoom as a percentage in the main frame's zoom box.
    void UpdateZoomCombo() override;
    // The logical area the window showed at the last screen mapping (top the higher edge).
    const CRect& GetVisibleRect() const { return m_visibleRect; }
    ViewSize GetBaseDeviceSize() const { return m_baseDeviceSize; }

    // ---- drawing ----
    // The document's part of the scene with this view's selection, dialogs and switches.
    BridgeScene MakeScene() const;
    // Every layer of the modified structure for this device into out.
    void DrawStructure(CDisplayList& out, const DrawDevice& device) const;
    // White background of area, then the drawing under the screen mapping (what a paint
    // of the window shows, also for the clipboard copy).
    void OnDraw(QPainter& painter, const QRect& area);

    // ---- commands ----
    // The state of a command of the view (its record's scope); disabled for any other.
    CommandState GetCommandState(unsigned id);
    // Runs a command when it is enabled; what it throws is shown.
    void OnCommand(unsigned id);
    // The property sheet at a page (0 bridge details, 1 arches, 2 piers, abutments and fill,
    // 3 backing, 4 road); wizard for a new bridge, whose Cancel closes the document.
    void EditStructure(int page, bool wizard);
    // The selected load placed where the rolling search finds its worst effect on the spans
    // or on the piers, under a wait cursor.
    void FindWorstPosition(bool forPier);
    // Active load i placed at x (mm) and the live loads reassessed; throws
    // std::invalid_argument for another i.
    void MoveLoad(int i, double x);
    // The distribution-parameters dialog (also from the parameter form's "..." button).
    void OnDistributionParameters();

    // ---- modeless dialogs and the report window ----
    // After the property sheet and the parameter form's factors: the dialog lists follow the
    // number of spans, the open dialogs show the document again.
    void RefreshAdjustmentDialogs() override;
    // Every open arch and thrust modification dialog takes its changes back and closes.
    void CloseSpanDialogs() override;
    // Deletes every open dialog of the list (what it wrote stays) and leaves n empty slots.
    void ResetArchModifyDialogs(int n);
    void ResetThrustModifyDialogs(int n);
    // The open dialog of a slot, or null.
    QDialog* GetArchModifyDialog(int span) const;
    QDialog* GetThrustModifyDialog(int span) const;
    QDialog* GetStructureModifyDialog() const;
    QDialog* GetSafetyFactorsModifyDialog() const;
    QDialog* GetAutorunResultsDialog() const;
    QWidget* GetReportWindow() const { return m_reportWindow; }
    // The report window closed: the next request opens a new one.
    void ClearReportWindow() { m_reportWindow = nullptr; }

    // ---- view state ----
    CViewInteraction& GetInteraction() { return m_interaction; }
    int GetSelectedLoad() const { return m_interaction.GetSelectedLoad(); }
    void SetSelectedLoad(int index) { m_interaction.SetSelectedLoad(index); }
    int GetPassivePressureShown() const { return m_commands.GetPassivePressureShown(); }
    void SetPassivePressureShown(int shown) { m_commands.SetPassivePressureShown(shown); }
    // Spans whose thrust modification dialog is open.
    std::vector<int> OpenThrustDialogSpans() const;

signals:
    // The document or the view changed what the commands' states depend on: a repaint, an
    // update, a dialog slot filled or emptied.
    void CommandStatesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The focus marks come and go with the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // With loads, Tab selects the next load instead of moving the focus.
    bool focusNextPrevChild(bool next) override;

private:
    // A modeless dialog slot: the dialog while it is open, and its refresh.
    struct DialogSlot {
        QPointer<QDialog> window;
        std::function<void()> refreshFromDocument;
        bool IsOpen() const;
        void Refresh() const;
        // Closes the window and deletes it once the current event has been handled (the
        // dialog may be the one that asked).
        void Destroy();
        // Deletes the window now.
        void Delete();
    };

    // ---- IViewHost ----
    CViewMapping GetScreenMapping() override { return OnPrepareDC(); }
    CPoint GetScrollPosition() const override;
    void SetScrollPosition(CPoint position) override;
    void ShowContextMenu(ViewHit hit, CPoint client) override;
    void EditStructure(int page) override { EditStructure(page, false); }
    void AddLoad() override;
    void ReportErrorLater(const std::string& text) override;

    static constexpr int FOCUS_PEN_WIDTH = 2; // pixels
    static constexpr int FOCUS_MARGIN = 4;    // pixels round the arch

    void PaintFocusMarks(QPainter& painter);
    ViewSize ClientSize() const;
    void ApplyScrollSizes(const ScrollSizes& sizes);
    // Runs a view event handler; what it throws is shown once the event has ended.
    void HandleEvent(const std::function<void()>& handler);
    void OnAutorun();
    // The box with the error, where it was caught and when this file was built.
    void ReportAutorunException(const std::string& error, int line);

    // ---- commands (TolvanViewCommands.cpp) ----
    void RunHandler(ViewHandler handler, int argument);
    // Whether the record of a command names a handler of the view or a provided dialog.
    bool HasHandler(unsigned id) const;
    ViewDialogSlots GetDialogSlots() const;
    void RunViewCommand(unsigned id);
    void OnAddLoad();
    void OnSetLoadPosition();
    void OnOptions();
    void OnZoom(unsigned id);

    // ---- dialogs (TolvanViewDialogs.cpp) ----
    bool AnyModifyDialogOpen() const;
    void OpenSpanDialog(std::vector<DialogSlot>& dialogSlots, int span,
                        const std::function<ModelessDialog(CTolvanView&, int)>& factory);
    void OpenSingleDialog(DialogSlot& slot,
                          const std::function<ModelessDialog(CTolvanView&)>& factory);
    void ShowInSlot(DialogSlot& slot, const ModelessDialog& dialog);
    void OnShowResults();
    static void ResetSlots(std::vector<DialogSlot>& dialogSlots, int n);

    CTolvanDoc& m_document;
    const ViewDialogFactories m_dialogs;
    CViewInteraction m_interaction;
    CViewCommands m_commands;
    std::vector<DialogSlot> m_archModifyDlgs; // one slot per span
    std::vector<DialogSlot> m_thrustModifyDlgs;
    DialogSlot m_structureModifyDlg;
    DialogSlot m_safetyFactorsModifyDlg;
    DialogSlot m_autorunResultsDlg;
    CRect m_visibleRect{};
    QPointer<QWidget> m_reportWindow; // the report's child frame, owned by the main frame
    double m_zoom = 1.0;
    int m_showAbutments = 1;
    int m_showPiers = 1;
    ViewSize m_baseDeviceSize{};
    bool m_errorPending = false; // a failure waits to be shown after its event
};
