// The graphical view: a scrolling window that draws the document's modified structure to
// scale, stretched to the window and zoomable, through the shared bridge drawing.
#pragma once

#include <vector>

#include <QAbstractScrollArea>

#include "document/DocumentObserver.h"
#include "platform/Rect.h"
#include "view/BridgeDrawing.h"
#include "view/ViewMapping.h"

class CArchModifyDlg;
class CThrustModifyDlg;
class CStructureModifyDlg;
class CSafetyFactorsModifyDlg;
class CLogDlg;
class CTolvanDoc;
class QPainter;

class CTolvanView : public QAbstractScrollArea, public IDocumentObserver {
    Q_OBJECT
public:
    explicit CTolvanView(CTolvanDoc& document, QWidget* parent = nullptr);
    ~CTolvanView() override;

    CTolvanDoc& GetDocument() const { return m_document; }

    // ---- document observer ----
    ViewKind GetViewKind() const override { return ViewKind::Graphical; }
    void InvalidateView() override;
    // Scroll sizes, then a repaint.
    void OnDocumentUpdate(IDocumentObserver* sender, int hint) override;

    // Both show flags set again, then the first update.
    void OnInitialUpdate();

    // ---- mapping, zoom and scrolling ----
    // The screen mapping of the modified structure (the text mapping without arch shapes);
    // also records the visible rectangle.
    CViewMapping OnPrepareDC();
    CPoint DeviceToLogical(CPoint point);
    CPoint LogicalToDevice(CPoint point);
    CRect LogicalRectToDevice(const CRect& rect);
    void UpdateScrollSizes();
    // The zoom, held within 1 .. 10; scroll sizes updated and the window repainted.
    void SetZoom(double zoom);
    double GetZoom() const { return m_zoom; }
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
    static std::string ThrustFailureText(int code);

    // ---- view state read and written by the commands ----
    int GetSelectedLoad() const { return m_selectedLoad; }
    void SetSelectedLoad(int index) { m_selectedLoad = index; }
    int GetPassivePressureShown() const { return m_passivePressureShown; }
    void SetPassivePressureShown(int shown) { m_passivePressureShown = shown; }
    // Spans whose thrust modification dialog is open.
    std::vector<int> OpenThrustDialogSpans() const;
    // The report window closed: the next request opens a new one.
    void ClearReportWindow() { m_reportWindow = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    ViewSize ClientSize() const;
    void ApplyScrollSizes(const ScrollSizes& sizes);

    CTolvanDoc& m_document;
    CPoint m_dragStart{};
    std::vector<CArchModifyDlg*> m_archModifyDlgs;     // one slot per span, not owned here
    std::vector<CThrustModifyDlg*> m_thrustModifyDlgs; // one slot per span
    CStructureModifyDlg* m_structureModifyDlg = nullptr;
    CSafetyFactorsModifyDlg* m_safetyFactorsModifyDlg = nullptr;
    CLogDlg* m_autorunResultsDlg = nullptr;
    int m_passivePressureShown = 0;
    int m_selectedLoad = -1;
    CRect m_visibleRect{};
    QWidget* m_reportWindow = nullptr; // the report's child frame, not owned
    double m_zoom = 1.0;
    int m_hitBacking = 0;
    int m_hitPier = 0;
    int m_hitArch = 0;
    int m_showAbutments = 1;
    int m_showPiers = 1;
    int m_dragging = 0;
    int m_hitAxle = -1;
    int m_segmentCount = 40;
    ViewSize m_baseDeviceSize{};
};
