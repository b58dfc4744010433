// Keeping top-level windows on the screen.
#include "gui/shared/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// From the low end of the range, so that a window wider than the area shows its left side.
int IntoRange(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

void MoveOntoScreen(QWidget& window, const QPoint& topLeft)
{
    const QScreen* screen = QGuiApplication::screenAt(topLeft);
    if (!screen)
        screen = window.screen();
    if (!screen) {
        window.move(topLeft);
        return;
    }
    const QRect area = screen->availableGeometry();
    // A window not sized yet takes its size when first shown.
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize room = area.size() - frame;
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room));
    const QSize outer = window.size() + frame;
    window.move(IntoRange(topLeft.x(), area.left(), area.right() + 1 - outer.width()),
                IntoRange(topLeft.y(), area.top(), area.bottom() + 1 - outer.height()));
}

void KeepOnScreen(QWidget& window)
{
    MoveOntoScreen(window, window.frameGeometry().topLeft());
}
