// The Qt item model over a grid core: texts, colours and the bold font of every cell, and the
// headings. The grid announces its row and column changes through the view, which passes them on.
#pragma once

#include <QAbstractTableModel>

class CTableGrid;

class CTableGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    CTableGridModel(CTableGrid& grid, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void BeginInsertRow(int row) { beginInsertRows(QModelIndex(), row, row); }
    void EndInsertRow() { endInsertRows(); }
    void BeginRemoveRow(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void EndRemoveRow() { endRemoveRows(); }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void HeadingsChanged()
    {
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

private:
    CTableGrid& m_grid;
};
