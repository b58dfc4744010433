// Cell drawing of the grid, the arch table's shape column included.
#include "gui/shared/TableCellDelegate.h"

#include <QPainter>
#include <qdrawutil.h>

#include "input/grid/TableGrid.h"

namespace {

// The shape text starts this far in from the cell's left edge.
constexpr int SHAPE_TEXT_INSET = 4;

// The "..." button at the right end of a cell: a square as wide as the row is high.
QRect ShapeButtonRect(const QRect& cell)
{
    return QRect(cell.right() + 1 - cell.height(), cell.top(), cell.height(), cell.height());
}

} // namespace

CTableCellDelegate::CTableCellDelegate(const CTableGrid& grid, QObject* parent)
    : QStyledItemDelegate(parent), m_grid(grid)
{}

void CTableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    if (m_grid.IsShapeColumn(index.column())) {
        PaintShapeCell(painter, option, index);
        return;
    }
    QStyleOptionViewItem plain(option);
    plain.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
    QStyledItemDelegate::paint(painter, plain, index);
}

void CTableCellDelegate::PaintShapeCell(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    painter->save();
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
    QRect textRect = option.rect.adjusted(SHAPE_TEXT_INSET, 0, 0, 0);
    if (m_grid.HasShapeButton(index.row(), index.column())) {
        const QRect button = ShapeButtonRect(option.rect);
        const QBrush face = option.palette.button();
        qDrawWinButton(painter, button, option.palette, false, &face);
        painter->setPen(Qt::black);
        painter->drawText(button, Qt::AlignCenter, QStringLiteral("..."));
        textRect.setRight(button.left() - 1);
    }
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    painter->setFont(option.font);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    painter->restore();
}
