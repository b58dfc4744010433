// The text view: paint through the report tables, scroll sizes, printing and copy.
#include "gui/view/TolvanTextView.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "document/TolvanDoc.h"
#include "gui/shared/PaintFailure.h"
#include "gui/shared/QtTextMetrics.h"
#include "gui/view/TolvanView.h"
#include "gui/view/ViewClipboard.h"

namespace {

int ScreenLineHeight(const QFont& font)
{
    // These are screen metrics, since no device is given; a line's height includes the font's
    // leading.
    const QFontMetrics metrics(font);
    return metrics.height() + metrics.leading();
}

} // namespace

CTolvanTextView::CTolvanTextView(CTolvanDoc& document, QWidget* parent)
    : QAbstractScrollArea(parent), m_document(document), m_logic(ScreenLineHeight(font()))
{
    viewport()->setBackgroundRole(QPalette::Base);
    // The viewport is filled with the Base colour before each paint, so areas beyond the tables
    // are cleared.
    viewport()->setAutoFillBackground(true);
    m_document.AddView(this);
}

CTolvanTextView::~CTolvanTextView()
{
    if (m_ownerView)
        m_ownerView->ClearReportWindow();
    m_document.RemoveView(this);
}

void CTolvanTextView::OnDocumentUpdate(IDocumentObserver*, int)
{
    // The report is rebuilt from the modified structure before it is counted, and the scroll sizes
    // come from that count, so this order must hold.
    m_document.BuildReport(m_document.GetModifiedStructure());
    m_logic.Count(m_document.GetReportTables());
    UpdateScrollSizes();
    viewport()->update();
}

void CTolvanTextView::OnInitialUpdate()
{
    OnDocumentUpdate(nullptr, 0);
    // Only the first update returns to the top-left; later updates keep the scroll position.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void CTolvanTextView::SetOwnerView(CTolvanView* view)
{
    m_ownerView = view;
}

CTolvanView* CTolvanTextView::DrawingView() const
{
    // Without an owner view, a graphical view of the same document is looked up instead.
    return m_ownerView ? m_ownerView.data() : CViewPrinter::FindGraphicalView(m_document);
}

// ---- commands ----

CViewPrinter CTolvanTextView::PrintJob() const
{
    return CViewPrinter(m_document, DrawingView(), CViewPrinter::ReportSource::AsShown);
}

void CTolvanTextView::OnEditCopy()
{
    CViewClipboard::CopyReport(m_document.GetReportTables());
}

// ---- scrolling and painting ----

void CTolvanTextView::UpdateScrollSizes()
{
    const QSize client = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The range is the content size minus the viewport: content 900 wide in a 600-wide viewport
    // gives 0..300, and narrower content gives 0..0.
    h->setRange(0, std::max(0, m_logic.GetScrollWidth() - client.width()));
    v->setRange(0, std::max(0, m_logic.GetScrollHeight() - client.height()));
    // The page step stays at least 1 even when the viewport has no size.
    h->setPageStep(std::max(1, client.width()));
    v->setPageStep(std::max(1, client.height()));
    h->setSingleStep(m_logic.GetLineHeight());
    v->setSingleStep(m_logic.GetLineHeight());
}

void CTolvanTextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // After this translation the tables draw in content coordinates, and the dirty band is moved
    // by the same offset.
    painter.translate(-scroll);
    painter.setFont(font());
    const QRect band = event->rect().translated(scroll);
    const int width = m_logic.GetScrollWidth();
    // A failure while drawing is reported and does not leave the paint event.
    try {
        CQtTextMetrics canvas(painter);
        // QRect's bottom is inclusive, so bottom + 1 passes an exclusive end.
        m_logic.Draw(m_document.GetReportTables(), canvas, band.top(), band.bottom() + 1);
    } catch (const std::exception& e) {
        ReportPaintFailure(this, GetDocument().GetMessages(), e.what());
    }
    // Drawing can change the scroll width, and the scroll bars are then resized in a later turn of
    // the event loop rather than during the paint.
    if (m_logic.GetScrollWidth() != width)
        QTimer::singleShot(0, this, [this] { UpdateScrollSizes(); });
}

void CTolvanTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
}

// The deltas are ignored: paintEvent reads the scroll bars' values, so a full repaint is enough.
void CTolvanTextView::scrollContentsBy(int, int)
{
    viewport()->update();
}
