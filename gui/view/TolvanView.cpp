// The graphical view: mapping, scroll sizes, zoom and the paint through the bridge drawing.
#include "gui/view/TolvanView.h"

#include <algorithm>
#include <exception>
#include <string>

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include "document/TolvanDoc.h"
#include "gui/shared/PaintFailure.h"
#include "gui/shared/QtDisplayListPainter.h"

CTolvanView::CTolvanView(CTolvanDoc& document, QWidget* parent)
    : QAbstractScrollArea(parent), m_document(document)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    m_document.AddView(this);
}

CTolvanView::~CTolvanView()
{
    m_document.RemoveView(this);
}

void CTolvanView::InvalidateView()
{
    viewport()->update();
}

void CTolvanView::OnDocumentUpdate(IDocumentObserver*, int)
{
    UpdateScrollSizes();
    viewport()->update();
}

void CTolvanView::OnInitialUpdate()
{
    m_showAbutments = 1;
    m_showPiers = 1;
    OnDocumentUpdate(nullptr, 0);
}

// ---- mapping ----

ViewSize CTolvanView::ClientSize() const
{
    return ViewSize{viewport()->width(), viewport()->height()};
}

CViewMapping CTolvanView::OnPrepareDC()
{
    const CStructure& structure = m_document.GetModifiedStructure();
    if (!structure.HasArchShapes())
        return CViewMapping();
    const ViewSize client = ClientSize();
    const CPoint scroll{horizontalScrollBar()->value(), verticalScrollBar()->value()};
    const CViewMapping mapping = CViewMapping::ForScreen(
        structure.GetExtent(), client, m_zoom, scroll, horizontalScrollBar()->maximum() > 0,
        verticalScrollBar()->maximum() > 0);
    m_visibleRect = mapping.DeviceRectToLogical(CRect{0, 0, client.width, client.height});
    return mapping;
}

CPoint CTolvanView::DeviceToLogical(CPoint point)
{
    return OnPrepareDC().DeviceToLogical(point);
}

CPoint CTolvanView::LogicalToDevice(CPoint point)
{
    return OnPrepareDC().LogicalToDevice(point);
}

CRect CTolvanView::LogicalRectToDevice(const CRect& rect)
{
    return OnPrepareDC().LogicalRectToDevice(rect);
}

// ---- scroll sizes and zoom ----

void CTolvanView::UpdateScrollSizes()
{
    const DrawingSize size = m_document.GetDrawingSize();
    const ScrollSizes sizes = ComputeScrollSizes(ViewSize{size.width, size.height}, OnPrepareDC());
    m_baseDeviceSize = sizes.total;
    ApplyScrollSizes(sizes);
    viewport()->update();
}

void CTolvanView::ApplyScrollSizes(const ScrollSizes& sizes)
{
    const ViewSize client = ClientSize();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(0, sizes.total.width - client.width));
    v->setRange(0, std::max(0, sizes.total.height - client.height));
    h->setPageStep(std::max(1, sizes.page.width));
    v->setPageStep(std::max(1, sizes.page.height));
    h->setSingleStep(std::max(1, sizes.line.width));
    v->setSingleStep(std::max(1, sizes.line.height));
}

void CTolvanView::SetZoom(double zoom)
{
    m_zoom = ClampZoom(zoom);
    UpdateScrollSizes();
}

// ---- drawing ----

std::vector<int> CTolvanView::OpenThrustDialogSpans() const
{
    std::vector<int> spans;
    for (std::size_t i = 0; i < m_thrustModifyDlgs.size(); ++i)
        if (m_thrustModifyDlgs[i])
            spans.push_back(static_cast<int>(i));
    return spans;
}

BridgeScene CTolvanView::MakeScene() const
{
    BridgeScene scene = MakeBridgeScene(m_document);
    scene.selectedLoad = m_selectedLoad;
    scene.openThrustDialogs = OpenThrustDialogSpans();
    scene.passivePressureShown = m_passivePressureShown != 0;
    scene.showAbutments = m_showAbutments != 0;
    scene.showPiers = m_showPiers != 0;
    return scene;
}

void CTolvanView::DrawStructure(CDisplayList& out, const DrawDevice& device) const
{
    const BridgeScene scene = MakeScene();
    CBridgeDrawing(scene, device, out).DrawStructure();
}

void CTolvanView::OnDraw(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, Qt::white);
    const CStructure& structure = m_document.GetModifiedStructure();
    m_segmentCount = structure.GetSegmentCount();
    if (!structure.HasArchShapes())
        return;
    DrawDevice device;
    device.mapping = OnPrepareDC();
    device.target = DrawTarget::Screen;
    device.dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    CDisplayList list;
    DrawStructure(list, device);
    painter.setClipRect(area);
    CQtDisplayListPainter::Paint(painter, list);
}

std::string CTolvanView::ThrustFailureText(int code)
{
    return CBridgeDrawing::ThrustFailureText(code);
}

// ---- events ----

void CTolvanView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    try {
        OnDraw(painter, event->rect());
    } catch (const std::exception& e) {
        ReportPaintFailure(this, e.what());
    }
}

void CTolvanView::resizeEvent(QResizeEvent* event)
{
    UpdateScrollSizes();
    QAbstractScrollArea::resizeEvent(event);
}

void CTolvanView::scrollContentsBy(int, int)
{
    viewport()->update();
}
