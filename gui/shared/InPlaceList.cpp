// The drop-down list over a grid cell.
#include "gui/shared/InPlaceList.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "gui/shared/InPlaceHost.h"
#include "gui/shared/InPlaceKeys.h"
#include "input/grid/TableGrid.h"

CInPlaceList::CInPlaceList(IInPlaceHost& grid, int row, int column,
                           const std::vector<std::string>& items, int initial,
                           const QString& cellText)
    : QComboBox(grid.Table().viewport()),
      m_grid(grid),
      m_row(row),
      m_column(column),
      m_textBefore(cellText)
{
    setFont(grid.Table().font());
    setFocusPolicy(Qt::ClickFocus);
    for (const std::string& item : items)
        addItem(QString::fromStdString(item));
    setCurrentIndex(initial);
    const int match = findText(cellText, Qt::MatchStartsWith);
    if (match >= 0)
        setCurrentIndex(match);
}

// Closing the dropped list gives the focus to the grid, which ends the edit. The list closes
// before it tells which item was chosen, so the focus moves once that is done.
void CInPlaceList::hidePopup()
{
    const bool shown = view()->isVisible();
    QComboBox::hidePopup();
    if (shown && !m_finished)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_finished)
                    m_grid.Table().setFocus();
            },
            Qt::QueuedConnection);
}

bool CInPlaceList::event(QEvent* event)
{
    return FilterInPlaceEvent(event, [this](QKeyEvent* key) { keyPressEvent(key); }) ||
           QComboBox::event(event);
}

void CInPlaceList::keyPressEvent(QKeyEvent* event)
{
    if (HandleInPlaceKey(m_grid, *event, false, m_cancelled))
        event->accept();
    else
        QComboBox::keyPressEvent(event);
}

// The focus goes to the grid rather than to the dialog's next control.
void CInPlaceList::Discard()
{
    m_finished = true;
    if (window()->focusWidget() == this)
        m_grid.Table().setFocus();
    hide();
    deleteLater();
}

// The dropped list takes the focus while it is open without ending the edit.
void CInPlaceList::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && !QApplication::activePopupWidget())
        Finish();
}

// The edit is handed on once, whatever focus changes follow (a dialog that the owner opens
// while handling it takes the focus and gives it back).
void CInPlaceList::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (window()->focusWidget() == this)
        m_grid.Table().setFocus();
    hide();
    if (m_cancelled)
        m_grid.Grid().OnCancelEdit(m_row, m_column, m_textBefore.toStdString());
    else
        m_grid.Grid().OnEndEdit(m_row, m_column, currentText().toStdString());
    deleteLater();
}
