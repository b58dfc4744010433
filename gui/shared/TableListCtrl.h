// The editable table of the input pages and dialogs: a table view over a grid core (which it
// owns) that hosts the core's in-place editors and turns clicks, keys and the wheel into the
// core's events; Tab and Shift+Tab on the table go to the dialog's other controls. Owners work on Grid() and hear their notifications through ITableOwner.
#pragma once

#include <QPointer>
#include <QTableView>

#include "gui/shared/InPlaceHost.h"
#include "input/grid/TableGrid.h"
#include "input/grid/TableGridView.h"

class CCtrlListHeaderEx;
class CMyInPlaceEdit;
class CTableGridModel;
class IMessageService;

class CTableListCtrl : public QTableView, public ITableGridView, public IInPlaceHost {
    Q_OBJECT

public:
    explicit CTableListCtrl(IMessageService& messages, QWidget* parent = nullptr);
    ~CTableListCtrl() override;

    CTableGrid& Grid() override { return m_grid; }
    const CTableGrid& Grid() const { return m_grid; }

    // The whole table on the clipboard as tab-separated text.
    void CopyToClipboard() const;
    // The row under a point of the viewport (-1 when none) and its column.
    int HitTestCell(const QPoint& point, int& column) const;

    // ---- IInPlaceHost ----
    QAbstractScrollArea& Table() override { return *this; }
    void CloseEditor(CMyInPlaceEdit* editor) override;
    void LeaveForNextControl(bool forward) override;

    // ---- ITableGridView ----
    void BeginInsertRow(int row) override;
    void EndInsertRow() override;
    void BeginRemoveRow(int row) override;
    void EndRemoveRow() override;
    void BeginReset() override;
    void EndReset() override;
    void Redraw() override;
    void HeaderChanged() override;
    void EditCell(int row, int column) override;
    bool ShowInPlaceList(int row, int column, const std::vector<std::string>& items,
                         int initial) override;
    void EndEditing() override;
    void ShowRow(int row) override;
    void TakeFocus() override;

signals:
    void RowDoubleClicked(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CGridViewport Viewport() const;
    int RowHeight() const;
    int PageRows() const;
    // Shows the row (partly is enough) and scrolls to the column's left edge when that is off
    // the window; the cell's rectangle, or an empty one when the column is narrower than
    // minimumWidth or the cell is missing.
    QRect PrepareCell(int row, int column, int minimumWidth);
    // Closes the editors without handing on their edits: their cells are about to move.
    void DiscardEditors();
    void ApplyFont();
    void ApplyPalette();

    CTableGrid m_grid;
    CTableGridModel* m_model;    // owned through the Qt parent
    CCtrlListHeaderEx* m_header; // owned through the Qt parent
    QPointer<CMyInPlaceEdit> m_editor;
};
