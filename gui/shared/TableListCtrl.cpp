// The grid widget: a table view over its grid core, hosting the in-place editors.
#include "gui/shared/TableListCtrl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <optional>

#include "gui/shared/CtrlListHeaderEx.h"
#include "gui/shared/InPlaceList.h"
#include "gui/shared/MyInPlaceEdit.h"
#include "gui/shared/TableCellDelegate.h"
#include "gui/shared/TableGridModel.h"

namespace {

// Pixels of a row beyond its text's height.
constexpr int ROW_PADDING = 5;
// The narrowest columns that take a text editor and a list.
constexpr int EDITOR_MIN_WIDTH = 5;
constexpr int LIST_MIN_WIDTH = 10;
// The frame of the current cell while the table has the focus.
constexpr int CURRENT_CELL_FRAME = 2;

COLORREF ToColorRef(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

// The keys that the grid handles itself when it has the focus.
std::optional<GridKey> GridOwnKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Up: return GridKey::Up;
    case Qt::Key_Down: return GridKey::Down;
    case Qt::Key_Left: return GridKey::Left;
    case Qt::Key_Right: return GridKey::Right;
    case Qt::Key_F2: return GridKey::F2;
    case Qt::Key_Delete: return GridKey::Delete;
    default: return std::nullopt;
    }
}

} // namespace

CTableListCtrl::CTableListCtrl(IMessageService& messages, QWidget* parent)
    : QTableView(parent),
      m_grid(messages),
      m_model(new CTableGridModel(m_grid, this)),
      m_header(new CCtrlListHeaderEx(this))
{
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(new CTableCellDelegate(m_grid, this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    m_grid.SetView(this);
    m_grid.SetTextWidthMeasure([this](const std::string& text) {
        return fontMetrics().horizontalAdvance(QString::fromStdString(text));
    });
    ApplyFont();
    ApplyPalette();
    connect(m_header, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { m_grid.OnColumnResized(column, width); });
    // A scroll to the side takes the focus, which ends an open edit.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] {
        if (!hasFocus())
            setFocus();
    });
}

// The owner may be gone already, so the last edit is not handed on; the editors go first, while
// the grid core they report to still exists.
CTableListCtrl::~CTableListCtrl()
{
    m_grid.SetOwner(nullptr);
    m_grid.SetView(nullptr);
    qDeleteAll(viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    setModel(nullptr);
}

void CTableListCtrl::CopyToClipboard() const
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(m_grid.GetClipboardText()));
}

int CTableListCtrl::HitTestCell(const QPoint& point, int& column) const
{
    return m_grid.HitTestCell(point.x(), point.y(), Viewport(), column);
}

// ---- geometry ----

int CTableListCtrl::RowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

int CTableListCtrl::PageRows() const
{
    return std::max(1, viewport()->height() / RowHeight());
}

CGridViewport CTableListCtrl::Viewport() const
{
    CGridViewport viewport;
    viewport.originX = -horizontalOffset();
    viewport.topRow = std::max(0, rowAt(0));
    viewport.firstRowTop = m_grid.GetRowCount() > 0 ? rowViewportPosition(viewport.topRow) : 0;
    viewport.rowHeight = RowHeight();
    viewport.pageRows = PageRows();
    return viewport;
}

QRect CTableListCtrl::PrepareCell(int row, int column, int minimumWidth)
{
    if (!m_grid.IsCell(row, column) || columnWidth(column) < minimumWidth)
        return QRect();
    const int top = rowViewportPosition(row);
    if (top + RowHeight() <= 0 || top >= viewport()->height())
        ShowRow(row);
    const int left = columnViewportPosition(column);
    if (left < 0 || left > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left);
    return visualRect(m_model->index(row, column));
}

void CTableListCtrl::ApplyFont()
{
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + ROW_PADDING);
}

void CTableListCtrl::ApplyPalette()
{
    const QPalette& colours = palette();
    m_grid.SetPalette({ToColorRef(colours.color(QPalette::Base)),
                       ToColorRef(colours.color(QPalette::Text)),
                       ToColorRef(colours.color(QPalette::Disabled, QPalette::Text))});
}

// ---- ITableGridView ----

void CTableListCtrl::BeginInsertRow(int row)
{
    DiscardEditors();
    m_model->BeginInsertRow(row);
}

void CTableListCtrl::EndInsertRow()
{
    m_model->EndInsertRow();
}

void CTableListCtrl::BeginRemoveRow(int row)
{
    DiscardEditors();
    m_model->BeginRemoveRow(row);
}

void CTableListCtrl::EndRemoveRow()
{
    m_model->EndRemoveRow();
}

void CTableListCtrl::BeginReset()
{
    DiscardEditors();
    m_model->BeginReset();
}

// A reset gives the header sections default sizes: the grid's widths are set again.
void CTableListCtrl::EndReset()
{
    m_model->EndReset();
    HeaderChanged();
}

void CTableListCtrl::Redraw()
{
    viewport()->update();
}

void CTableListCtrl::HeaderChanged()
{
    for (int column = 0; column < m_grid.GetColumnCount(); ++column)
        m_header->resizeSection(column, m_grid.GetColumnWidth(column));
    m_header->SetTall(m_grid.IsTallHeader());
    m_model->HeadingsChanged();
    updateGeometries();
}

void CTableListCtrl::EditCell(int row, int column)
{
    if (PrepareCell(row, column, EDITOR_MIN_WIDTH).isEmpty())
        return;
    m_grid.SetCurrentCell(CCellID(row, column));
    EndEditing();
    // Ending the last edit ran its owner's handler, which may have moved the rows or opened an
    // editor of its own.
    const QRect cell = PrepareCell(row, column, EDITOR_MIN_WIDTH);
    if (m_editor || cell.isEmpty())
        return;
    const int left = cell.left() + 1;
    const int right = std::min(left + cell.width() - 4, viewport()->width());
    auto* editor = new CMyInPlaceEdit(*this, row, column,
                                      QString::fromStdString(m_grid.GetFullCellText(row, column)));
    editor->setGeometry(left, cell.top(), right - left, cell.height());
    m_editor = editor;
    editor->show();
    editor->setFocus();
    editor->selectAll();
}

bool CTableListCtrl::ShowInPlaceList(int row, int column, const std::vector<std::string>& items,
                                     int initial)
{
    const QRect cell = PrepareCell(row, column, LIST_MIN_WIDTH);
    if (cell.isEmpty() || items.empty())
        return false;
    const QString text = QString::fromStdString(m_grid.GetFullCellText(row, column));
    // A measured-shape cell keeps its "..." button visible.
    int right = cell.left() + cell.width();
    if (text == QLatin1String(CTableGrid::TRUE_SHAPE))
        right -= cell.height();
    right = std::min(right, viewport()->width());
    auto* list = new CInPlaceList(*this, row, column, items, initial, text);
    list->setGeometry(cell.left(), cell.top(), right - cell.left(), cell.height());
    list->show();
    list->setFocus();
    return true;
}

// An editor that still has the focus hands its edit to the grid as it loses it; the grid's
// handling of that edit may already have closed it.
void CTableListCtrl::EndEditing()
{
    CMyInPlaceEdit* editor = m_editor;
    if (!editor)
        return;
    if (editor->hasFocus() || window()->focusWidget() == editor)
        setFocus();
    CloseEditor(editor);
}

void CTableListCtrl::CloseEditor(CMyInPlaceEdit* editor)
{
    if (!editor || editor != m_editor)
        return;
    m_editor = nullptr;
    editor->hide();
    editor->deleteLater();
}

// The edit's owner may refuse it and open the editor again: then the focus stays there.
void CTableListCtrl::LeaveForNextControl(bool forward)
{
    setFocus();
    if (hasFocus())
        focusNextPrevChild(forward);
}

// The keystrokes of a text editor are in its cell already; only the end of the edit is lost.
void CTableListCtrl::DiscardEditors()
{
    m_editor = nullptr;
    const QList<QWidget*> editors = viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* editor : editors) {
        if (editor->isHidden())
            continue;
        if (auto* text = qobject_cast<CMyInPlaceEdit*>(editor))
            text->Discard();
        else if (auto* list = qobject_cast<CInPlaceList*>(editor))
            list->Discard();
    }
}

void CTableListCtrl::ShowRow(int row)
{
    QScrollBar* bar = verticalScrollBar();
    if (row < bar->value())
        bar->setValue(row);
    else if (row >= bar->value() + PageRows())
        bar->setValue(row - PageRows() + 1);
}

void CTableListCtrl::TakeFocus()
{
    setFocus();
}

// ---- events ----

// The view's own selection and label editing are not used.
void CTableListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        m_grid.OnLeftButtonDown(point.x(), point.y(), Viewport());
    }
    event->accept();
}

void CTableListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    int column = 0;
    const int row = HitTestCell(event->position().toPoint(), column);
    if (event->button() == Qt::LeftButton && row >= 0)
        emit RowDoubleClicked(row);
    event->accept();
}

void CTableListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (const std::optional<GridKey> key = GridOwnKey(*event)) {
        m_grid.OnKeyDown(*key);
        event->accept();
        return;
    }
    // Typed characters do nothing (no search by the first letter).
    if (!event->text().isEmpty() && event->text().front().isPrint()) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// A turn of the wheel over a table that can scroll ends the edit.
void CTableListCtrl::wheelEvent(QWheelEvent* event)
{
    if (verticalScrollBar()->isVisible() && verticalScrollBar()->isEnabled())
        EndEditing();
    QTableView::wheelEvent(event);
}

void CTableListCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        ApplyFont();
    else if (event->type() == QEvent::PaletteChange)
        ApplyPalette();
    QTableView::changeEvent(event);
}

// A table that gets the focus by other means than a click (which makes its cell current)
// shows where it is.
void CTableListCtrl::focusInEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::MouseFocusReason)
        m_grid.EnsureCurrentCell();
    QTableView::focusInEvent(event);
    viewport()->update();
}

void CTableListCtrl::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void CTableListCtrl::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    const CCellID current = m_grid.GetCurrentCell();
    if (!hasFocus() || !m_grid.IsCell(current.row, current.col))
        return;
    QPainter painter(viewport());
    QPen pen(palette().color(QPalette::Highlight), CURRENT_CELL_FRAME);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const int inset = CURRENT_CELL_FRAME / 2;
    painter.drawRect(visualRect(m_model->index(current.row, current.col))
                         .adjusted(inset, inset, -inset, -inset));
}
