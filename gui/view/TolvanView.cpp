// The graphical view: mapping, scroll sizes, zoom, the paint through the bridge drawing and
// the translation of the window's events for the view's logic.
#include "gui/view/TolvanView.h"

#include <algorithm>
#include <exception>
#include <string>

#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include "document/TolvanDoc.h"
#include "gui/shared/PaintFailure.h"
#include "gui/shared/QtDisplayListPainter.h"
#include "gui/view/ViewDialogFactories.h"
#include "model/Arch.h"
#include "model/Structure.h"
#include "platform/MessageService.h"
#include "platform/Settings.h"
#include "view/ExceptionReport.h"

namespace {

// Only Shift and Control reach the view's logic, in that order; Alt and Meta are dropped.
ViewModifiers Modifiers(Qt::KeyboardModifiers modifiers)
{
    return ViewModifiers{modifiers.testFlag(Qt::ShiftModifier),
                         modifiers.testFlag(Qt::ControlModifier)};
}

ViewMouseEvent MouseEvent(const QMouseEvent& event)
{
    // The position is in viewport pixels, rounded to whole pixels by toPoint.
    const QPoint p = event.position().toPoint();
    return ViewMouseEvent{CPoint{p.x(), p.y()}, Modifiers(event.modifiers())};
}

// Maps Qt keys onto the logic's small key set. Shift+F10 counts as the context-menu key only with
// exactly Shift held, so Ctrl+Shift+F10 gives ViewKey::Other.
ViewKey Key(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Tab: return ViewKey::Tab;
    case Qt::Key_Backtab: return ViewKey::Backtab;
    case Qt::Key_Left: return ViewKey::Left;
    case Qt::Key_Right: return ViewKey::Right;
    case Qt::Key_Escape: return ViewKey::Escape;
    case Qt::Key_Menu: return ViewKey::ContextMenu;
    case Qt::Key_F10:
        return event.modifiers() == Qt::ShiftModifier ? ViewKey::ContextMenu : ViewKey::Other;
    default: return ViewKey::Other;
    }
}

} // namespace

// m_interaction gets this view as its host and m_commands gets m_interaction, so the header must
// keep m_interaction declared before m_commands. Both bars start hidden; ApplyScrollSizes shows a
// bar once its range is above zero.
CTolvanView::CTolvanView(CTolvanDoc& document, ViewDialogFactories dialogs, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_document(document),
      m_dialogs(std::move(dialogs)),
      m_interaction(document, *this),
      m_commands(document, m_interaction)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // OnDraw fills its whole area white itself, so Qt is told not to clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // The view joins the document's views only after every member is built.
    m_document.AddView(this);
}

CTolvanView::~CTolvanView()
{
    // Nothing asks a view in destruction for its states.
    disconnect(this, &CTolvanView::CommandStatesChanged, nullptr, nullptr);
    // Delete removes each dialog at once, unlike Destroy's deferred deletion, because the slots go
    // away with the view.
    for (DialogSlot& slot : m_thrustModifyDlgs)
        slot.Delete();
    for (DialogSlot& slot : m_archModifyDlgs)
        slot.Delete();
    m_structureModifyDlg.Delete();
    m_safetyFactorsModifyDlg.Delete();
    m_autorunResultsDlg.Delete();
    // The report frame belongs to the main frame, which may be deleting its frames in turn.
    if (m_reportWindow)
        m_reportWindow->deleteLater();
    // Leaving the document last means it can reach the view until its dialogs are gone.
    m_document.RemoveView(this);
}

// A repaint and new command states, without recomputing the scroll sizes as OnDocumentUpdate does.
void CTolvanView::InvalidateView()
{
    viewport()->update();
    emit CommandStatesChanged();
}

// The sender and hint are ignored: every update recomputes the scroll ranges, repaints and
// refreshes the command states.
void CTolvanView::OnDocumentUpdate(IDocumentObserver*, int)
{
    UpdateScrollSizes();
    viewport()->update();
    emit CommandStatesChanged();
}

void CTolvanView::OnInitialUpdate()
{
    // Both show flags go back to 1, then the first update runs with no sender and hint 0.
    m_showAbutments = 1;
    m_showPiers = 1;
    OnDocumentUpdate(nullptr, 0);
}

void CTolvanView::OnActivateView(bool activate)
{
    // Only activation writes the zoom text. The enable call runs for both states when the main
    // frame supplied it.
    if (activate)
        UpdateZoomCombo();
    if (m_dialogs.enableZoomBox)
        m_dialogs.enableZoomBox(activate);
}

// ---- mapping ----

ViewSize CTolvanView::ClientSize() const
{
    // The viewport's size, which excludes shown scroll bars.
    return ViewSize{viewport()->width(), viewport()->height()};
}

CViewMapping CTolvanView::OnPrepareDC()
{
    const CStructure& structure = m_document.GetModifiedStructure();
    // Without arch shapes a default mapping is returned and m_visibleRect keeps its last value.
    if (!structure.HasArchShapes())
        return CViewMapping();
    const ViewSize client = ClientSize();
    // The mapping depends on the zoom, the bar values and which bars are shown. Each call also
    // refreshes m_visibleRect, including calls made only to convert a point.
    const CViewMapping mapping = CViewMapping::ForScreen(
        structure.GetExtent(), client, m_zoom, GetScrollPosition(),
        horizontalScrollBar()->maximum() > 0, verticalScrollBar()->maximum() > 0);
    m_visibleRect = mapping.DeviceRectToLogical(CRect{0, 0, client.width, client.height});
    return mapping;
}

CPoint CTolvanView::DeviceToLogical(CPoint point)
{
    // Each conversion builds a fresh mapping, so it follows the latest scroll position and zoom.
    return OnPrepareDC().DeviceToLogical(point);
}

CPoint CTolvanView::LogicalToDevice(CPoint point)
{
    return OnPrepareDC().LogicalToDevice(point);
}

// ---- scroll sizes and zoom ----

void CTolvanView::UpdateScrollSizes()
{
    const DrawingSize size = m_document.GetDrawingSize();
    // Sizes are computed under the mapping with the bars as currently shown, and their total
    // becomes the base device size.
    const ScrollSizes sizes = ComputeScrollSizes(ViewSize{size.width, size.height}, OnPrepareDC());
    m_baseDeviceSize = sizes.total;
    ApplyScrollSizes(sizes);
    viewport()->update();
}

// The bars are shown or hidden here rather than later, so that the client area, and with it
// the mapping, is final when the zoom commands place the scroll position.
void CTolvanView::ApplyScrollSizes(const ScrollSizes& sizes)
{
    const ViewSize client = ClientSize();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // Range is total minus client, never below 0. Example: total 1200 wide, client 800 gives
    // 0..400 and a shown bar; total 700 gives 0..0 and a hidden bar.
    h->setRange(0, std::max(0, sizes.total.width - client.width));
    v->setRange(0, std::max(0, sizes.total.height - client.height));
    // Steps are held at 1 or more so a zero page or line size still scrolls.
    h->setPageStep(std::max(1, sizes.page.width));
    v->setPageStep(std::max(1, sizes.page.height));
    h->setSingleStep(std::max(1, sizes.line.width));
    v->setSingleStep(std::max(1, sizes.line.height));
    setHorizontalScrollBarPolicy(h->maximum() > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v->maximum() > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void CTolvanView::SetZoom(double zoom)
{
    // UpdateScrollSizes follows so the ranges and the repaint match the new zoom; the scroll
    // position is left to the caller.
    m_zoom = ClampZoom(zoom);
    UpdateScrollSizes();
}

void CTolvanView::UpdateZoomCombo()
{
    if (m_dialogs.showZoomText)
        m_dialogs.showZoomText(std::to_string(static_cast<int>(m_zoom * 100 + 0.5)) + "%");
}

CPoint CTolvanView::GetScrollPosition() const
{
    // The bar values, in device pixels.
    return CPoint{horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CTolvanView::SetScrollPosition(CPoint position)
{
    // QScrollBar::setValue clamps to the bar's range, so a point past the end scrolls to the end.
    horizontalScrollBar()->setValue(position.x);
    verticalScrollBar()->setValue(position.y);
    viewport()->update();
}

// ---- drawing ----

std::vector<int> CTolvanView::OpenThrustDialogSpans() const
{
    std::vector<int> spans;
    // Slot indices are span numbers: with three slots and only the second open, the result is {1}.
    for (std::size_t i = 0; i < m_thrustModifyDlgs.size(); ++i)
        if (m_thrustModifyDlgs[i].IsOpen())
            spans.push_back(static_cast<int>(i));
    return spans;
}

BridgeScene CTolvanView::MakeScene() const
{
    // The document's scene gets this view's selection and open thrust dialogs. The int switches
    // become bools, so any nonzero value means shown.
    BridgeScene scene = MakeBridgeScene(m_document);
    scene.selectedLoad = m_interaction.GetSelectedLoad();
    scene.openThrustDialogs = OpenThrustDialogSpans();
    scene.passivePressureShown = m_commands.GetPassivePressureShown() != 0;
    scene.showAbutments = m_showAbutments != 0;
    scene.showPiers = m_showPiers != 0;
    return scene;
}

void CTolvanView::DrawStructure(CDisplayList& out, const DrawDevice& device) const
{
    const BridgeScene scene = MakeScene();
    // The device comes from the caller, so the same layers serve the screen and other targets.
    CBridgeDrawing(scene, device, out).DrawStructure();
}

void CTolvanView::OnDraw(QPainter& painter, const QRect& area)
{
    // The area is painted white even for a structure without arch shapes, which therefore shows
    // blank.
    painter.fillRect(area, Qt::white);
    const CStructure& structure = m_document.GetModifiedStructure();
    if (!structure.HasArchShapes())
        return;
    DrawDevice device;
    device.mapping = OnPrepareDC();
    device.target = DrawTarget::Screen;
    // Falls back to 96 dpi when the painter has no device.
    device.dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    CDisplayList list;
    DrawStructure(list, device);
    painter.setClipRect(area);
    CQtDisplayListPainter::Paint(painter, list);
}

// ---- events ----

// One failure at a time waits for its box, so that a drag that keeps failing does not stack
// boxes up; the box never opens inside a paint or a mouse grab.
void CTolvanView::ReportErrorLater(const std::string& text)
{
    // A failure raised while another already waits is dropped, not queued.
    if (m_errorPending)
        return;
    m_errorPending = true;
    QPointer<CTolvanView> guard(this);
    // The timer's context and the QPointer both keep a deleted view from showing anything.
    QTimer::singleShot(0, this, [guard, text]() {
        if (!guard)
            return;
        // The flag clears before the box opens, so a failure during the box can schedule the next
        // one.
        guard->m_errorPending = false;
        ShowMessage(guard->GetDocument().GetMessages(), text, MessageIcon::Error);
    });
}

void CTolvanView::HandleEvent(const std::function<void()>& handler)
{
    // No exception leaves an event handler into Qt's event loop; its text, or a generic one, is
    // shown later.
    try {
        handler();
    } catch (const std::exception& e) {
        ReportErrorLater(e.what());
    } catch (...) {
        ReportErrorLater("An unexpected error occurred.");
    }
}

void CTolvanView::paintEvent(QPaintEvent* event)
{
    // Only std::exception is caught here, and it goes to the paint-failure report rather than the
    // deferred box.
    QPainter painter(viewport());
    try {
        OnDraw(painter, event->rect());
        if (hasFocus())
            PaintFocusMarks(painter);
    } catch (const std::exception& e) {
        ReportPaintFailure(this, GetDocument().GetMessages(), e.what());
    }
}

// On screen only: a frame round the window, and one round the arch under the keyboard
// cursor while no load is selected.
void CTolvanView::PaintFocusMarks(QPainter& painter)
{
    // Clipping is lifted so the frame covers the whole viewport even when the paint area is
    // smaller; the 1-pixel inset keeps the 2-pixel pen inside.
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), FOCUS_PEN_WIDTH));
    painter.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
    const int arch = m_interaction.GetKeyboardArch();
    // -1 means no keyboard arch; a valid selected load means the load has the focus, so only the
    // frame is drawn.
    if (arch == -1 || m_interaction.GetValidSelection() != -1)
        return;
    CRect r = OnPrepareDC().LogicalRectToDevice(
        m_document.GetModifiedStructure().GetArch(arch)->GetBoundingRect());
    // The logical top is the higher edge, so device top and bottom can come out swapped until
    // normalised.
    r.Normalize();
    painter.setPen(QPen(palette().color(QPalette::Highlight), FOCUS_PEN_WIDTH, Qt::DashLine));
    painter.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom))
                         .adjusted(-FOCUS_MARGIN, -FOCUS_MARGIN, FOCUS_MARGIN, FOCUS_MARGIN));
}

void CTolvanView::focusInEvent(QFocusEvent* event)
{
    viewport()->update();
    QAbstractScrollArea::focusInEvent(event);
}

void CTolvanView::focusOutEvent(QFocusEvent* event)
{
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(event);
}

void CTolvanView::resizeEvent(QResizeEvent* event)
{
    // The ranges are recomputed against the new client size, and a failure is shown after the
    // event.
    HandleEvent([this] { UpdateScrollSizes(); });
    QAbstractScrollArea::resizeEvent(event);
}

void CTolvanView::scrollContentsBy(int, int)
{
    // dx and dy are ignored: the mapping reads the bar values, so a full repaint replaces pixel
    // scrolling.
    viewport()->update();
}

void CTolvanView::mousePressEvent(QMouseEvent* event)
{
    const ViewMouseEvent e = MouseEvent(*event);
    // Only the left and right buttons reach the logic; the lambdas run at once, so capturing e by
    // reference holds.
    if (event->button() == Qt::LeftButton)
        HandleEvent([&] { m_interaction.OnLeftButtonDown(e); });
    else if (event->button() == Qt::RightButton)
        HandleEvent([&] { m_interaction.OnRightButtonDown(e); });
}

void CTolvanView::mouseMoveEvent(QMouseEvent* event)
{
    const ViewMouseEvent e = MouseEvent(*event);
    HandleEvent([&] { m_interaction.OnMouseMove(e); });
}

void CTolvanView::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the left button's release is passed on.
    if (event->button() == Qt::LeftButton)
        m_interaction.OnLeftButtonUp(MouseEvent(*event));
}

// The second press of a double-click arrives here only: it is not a press and drags nothing.
void CTolvanView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const ViewMouseEvent e = MouseEvent(*event);
    if (event->button() == Qt::LeftButton)
        HandleEvent([&] { m_interaction.OnDoubleClick(e); });
}

void CTolvanView::keyPressEvent(QKeyEvent* event)
{
    const ViewKeyEvent e{Key(*event), Modifiers(event->modifiers())};
    bool handled = false;
    // If OnKeyDown throws, handled stays false and the base class gets the key.
    HandleEvent([&] { handled = m_interaction.OnKeyDown(e); });
    if (!handled)
        QAbstractScrollArea::keyPressEvent(event);
}

void CTolvanView::wheelEvent(QWheelEvent* event)
{
    // Some platforms turn a wheel held with Shift into a horizontal one.
    const QPoint p = event->position().toPoint();
    const QPoint turn = event->angleDelta();
    // The vertical turn wins; the horizontal one is used only when vertical is zero, so an
    // angleDelta of (120, 0) gives 120.
    const ViewWheelEvent e{CPoint{p.x(), p.y()}, turn.y() != 0 ? turn.y() : turn.x(),
                           Modifiers(event->modifiers())};
    bool consumed = false;
    HandleEvent([&] { consumed = m_interaction.OnMouseWheel(e); });
    // A wheel the logic declines, or one whose handler threw, scrolls through the base class.
    if (consumed)
        event->accept();
    else
        QAbstractScrollArea::wheelEvent(event);
}

bool CTolvanView::focusNextPrevChild(bool next)
{
    // Returning false keeps Tab out of focus handling, so it reaches keyPressEvent, where Key
    // turns it into ViewKey::Tab.
    if (m_document.HasActiveLoads())
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

// ---- Autorun (here, so that its exception box names the view's own file) ----

void CTolvanView::OnAutorun()
{
    try {
        // A cancelled selection does nothing. The results dialog is in its slot before the run
        // starts, and the run happens only when the factory supplied one.
        if (!m_dialogs.autorunSelection(m_document, this))
            return;
        const AutorunResultsDialog results = m_dialogs.autorunResults(*this);
        ShowInSlot(m_autorunResultsDlg, results);
        if (results.runAutorun)
            results.runAutorun();
    } catch (const std::exception& e) {
        // __LINE__ records the catch site, not the throw.
        ReportAutorunException(e.what(), __LINE__);
    } catch (...) {
        ReportAutorunException("", __LINE__);
    }
}

void CTolvanView::ReportAutorunException(const std::string& error, int line)
{
    // __FILE__ and the build date and time are fixed when this file is compiled; the support
    // address defaults to empty when unset.
    const BuildStamp stamp{__FILE__, line, __DATE__, __TIME__, __TIMESTAMP__};
    const std::string mail = GetDocument().GetServices().settings->ReadString(
        SettingsKeys::ENDPOINTS, SettingsKeys::SUPPORT_MAIL, "");
    ShowMessage(GetDocument().GetMessages(), ExceptionReportText(error, stamp, mail),
                MessageIcon::Warning);
}
