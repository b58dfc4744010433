// Draws the grid's cells: every cell with the colours and font of its model, without a focus
// frame or selection, and the arch table's shape cells with their "..." button.
#pragma once

#include <QStyledItemDelegate>

class CTableGrid;

class CTableCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    CTableCellDelegate(const CTableGrid& grid, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    void PaintShapeCell(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const;

    const CTableGrid& m_grid;
};
