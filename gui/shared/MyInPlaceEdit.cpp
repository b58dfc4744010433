// The text editor over a grid cell.
#include "gui/shared/MyInPlaceEdit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

#include "gui/shared/InPlaceHost.h"
#include "gui/shared/InPlaceKeys.h"
#include "input/grid/TableGrid.h"

namespace {

// Room kept right of the text when the editor widens.
constexpr int TEXT_MARGIN = 5;

} // namespace

CMyInPlaceEdit::CMyInPlaceEdit(IInPlaceHost& grid, int row, int column, const QString& text)
    : QLineEdit(text, grid.Table().viewport()),
      m_grid(grid),
      m_row(row),
      m_column(column),
      m_textBefore(text)
{
    setFont(grid.Table().font());
    // Tab from the table never lands on an editor that stays open over its cell.
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QLineEdit::textEdited, this, &CMyInPlaceEdit::OnTextEdited);
}

bool CMyInPlaceEdit::event(QEvent* event)
{
    return FilterInPlaceEvent(event, [this](QKeyEvent* key) { keyPressEvent(key); }) ||
           QLineEdit::event(event);
}

void CMyInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    if (HandleInPlaceKey(m_grid, *event, true, m_cancelled))
        event->accept();
    else
        QLineEdit::keyPressEvent(event);
}

// The focus goes to the grid rather than to the dialog's next control.
void CMyInPlaceEdit::Discard()
{
    m_discarded = true;
    if (window()->focusWidget() == this)
        m_grid.Table().setFocus();
    hide();
    deleteLater();
}

// A context menu takes the focus for a moment without ending the edit.
void CMyInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_discarded || event->reason() == Qt::PopupFocusReason || QApplication::activePopupWidget())
        return;
    CTableGrid& grid = m_grid.Grid();
    const AfterEdit after = m_cancelled
                                ? grid.OnCancelEdit(m_row, m_column, m_textBefore.toStdString())
                                : grid.OnEndEdit(m_row, m_column, text().toStdString());
    if (after == AfterEdit::CloseEditor)
        m_grid.CloseEditor(this);
}

void CMyInPlaceEdit::OnTextEdited(const QString& text)
{
    WidenToText();
    m_grid.Grid().OnEditorChanged(m_row, m_column, text.toStdString());
}

void CMyInPlaceEdit::WidenToText()
{
    const int wanted = fontMetrics().horizontalAdvance(text()) + TEXT_MARGIN;
    if (wanted <= width())
        return;
    const int room = m_grid.Table().viewport()->width() - x();
    resize(std::min(wanted, std::max(room, width())), height());
}
