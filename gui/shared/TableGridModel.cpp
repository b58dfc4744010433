// Cells and headings of a grid core as a Qt item model.
#include "gui/shared/TableGridModel.h"

#include <QColor>
#include <QFont>

#include "input/grid/TableGrid.h"

namespace {

QColor ToQColor(COLORREF colour)
{
    // Red is the low byte, green the next and blue the third: 0x00FF8000 gives red 0x00, green
    // 0x80 and blue 0xFF, and the top byte is dropped.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

CTableGridModel::CTableGridModel(CTableGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid)
{}

int CTableGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent would mean a child level, which this flat table does not have.
    return parent.isValid() ? 0 : m_grid.GetRowCount();
}

int CTableGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid.GetColumnCount();
}

QVariant CTableGridModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(m_grid.GetFullCellText(row, column));
    case Qt::BackgroundRole: return ToQColor(m_grid.OnGetCellBkColor(row, column));
    case Qt::ForegroundRole: return ToQColor(m_grid.OnGetCellTextColor(row, column));
    case Qt::FontRole:
        // The font has only its weight set; cells that are not bold return no font, and the view's
        // own font applies to them.
        if (m_grid.OnGetCellFont(row, column) == GridFont::Bold) {
            QFont bold;
            bold.setWeight(QFont::Bold);
            return bold;
        }
        break;
    default: break;
    }
    // Every other role, and the font of a cell that is not bold, returns an empty variant, which
    // leaves the view's default in place.
    return QVariant();
}

QVariant CTableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows have no headings, and columns give only their display text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return QString::fromStdString(m_grid.GetColumnHeading(section));
}
