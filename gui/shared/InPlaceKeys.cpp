// Key handling of the grid's in-place editors.
#include "gui/shared/InPlaceKeys.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <optional>

#include "gui/shared/InPlaceHost.h"
#include "input/grid/TableGrid.h"

namespace {

// Up and Down reach the grid only with withUpAndDown; the drop-down list passes false so that they
// move in its items.
std::optional<GridKey> GridKeyOf(const QKeyEvent& event, bool withUpAndDown)
{
    switch (event.key()) {
    case Qt::Key_Tab: return GridKey::Tab;
    case Qt::Key_Backtab: return GridKey::Backtab;
    case Qt::Key_Left: return GridKey::Left;
    case Qt::Key_Right: return GridKey::Right;
    case Qt::Key_F2: return GridKey::F2;
    case Qt::Key_Up: return withUpAndDown ? std::optional(GridKey::Up) : std::nullopt;
    case Qt::Key_Down: return withUpAndDown ? std::optional(GridKey::Down) : std::nullopt;
    default: return std::nullopt;
    }
}

bool IsTab(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
}

// Tab would move the focus, Enter and Esc press the dialog's buttons.
bool IsKeptFromTheDialog(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete: return true;
    default: return event.modifiers().testFlag(Qt::ControlModifier);
    }
}

} // namespace

bool HandleInPlaceKey(IInPlaceHost& grid, const QKeyEvent& event, bool withUpAndDown,
                      bool& cancelled)
{
    if (const std::optional<GridKey> key = GridKeyOf(event, withUpAndDown)) {
        // When the grid cannot take the key, as for Tab past the last cell, the focus leaves the
        // grid; Tab goes forward, and every other key goes backward.
        if (!grid.Grid().OnKeyDown(*key))
            grid.LeaveForNextControl(*key == GridKey::Tab);
        return true;
    }
    // Esc marks the edit cancelled and then, like Enter, moves the focus; any other key is left to
    // the editor.
    if (event.key() == Qt::Key_Escape)
        cancelled = true;
    else if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // The focus leaving the editor is what ends its edit.
    grid.Table().setFocus();
    return true;
}

bool FilterInPlaceEvent(QEvent* event, const std::function<void(QKeyEvent*)>& keyPress)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // An accepted ShortcutOverride sends the key to the editor as a key press instead of starting
    // a dialog shortcut.
    if (event->type() == QEvent::ShortcutOverride && IsKeptFromTheDialog(*key)) {
        event->accept();
        return true;
    }
    // Tab presses are handed over here, because QWidget::event would otherwise use them to move
    // the focus.
    if (event->type() == QEvent::KeyPress && IsTab(*key)) {
        keyPress(key);
        return true;
    }
    return false;
}
