// The Tab order that follows the layouts.
#include "gui/shared/TabOrder.h"

#include <algorithm>
#include <vector>

#include <QGridLayout>
#include <QLayout>
#include <QRadioButton>
#include <QWidget>

namespace {

// CollectWidget and CollectStops call each other, so this one is declared before both.
void CollectStops(QLayout& layout, std::vector<QWidget*>& stops);

// A widget with a layout of its own holds controls; any other is a control itself.
void CollectWidget(QWidget& widget, std::vector<QWidget*>& stops)
{
    // A child window, such as a dialog or popup, is skipped together with everything inside it.
    if (widget.isWindow())
        return;
    // A Tab stop without a focus proxy is taken whole, and its children are not visited; a widget
    // with a focus proxy is not a stop itself, but its layout is still searched.
    if ((widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy()) {
        stops.push_back(&widget);
        return;
    }
    if (widget.layout())
        CollectStops(*widget.layout(), stops);
}

// A grid's items row by row, each row left to right; other layouts in their own order.
std::vector<int> ReadingOrder(QLayout& layout)
{
    // The order starts as the layout's own, 0 to count - 1, and only a grid changes it.
    std::vector<int> order(static_cast<std::size_t>(layout.count()));
    for (int i = 0; i < layout.count(); ++i)
        order[static_cast<std::size_t>(i)] = i;
    auto* grid = qobject_cast<QGridLayout*>(&layout);
    if (!grid)
        return order;
    // Only the item's top-left cell counts; its row and column spans are read and ignored.
    const auto cell = [grid](int index) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        return std::pair{row, column};
    };
    // Pairs compare row first, then column: items added at (1,0), (0,1), (0,0) give the order 2,
    // 1, 0. The sort is stable, so two items in the same cell keep their layout order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return cell(a) < cell(b); });
    return order;
}

void CollectStops(QLayout& layout, std::vector<QWidget*>& stops)
{
    // Spacers have neither a widget nor a layout and add no stop.
    for (int index : ReadingOrder(layout)) {
        QLayoutItem* item = layout.itemAt(index);
        if (QWidget* widget = item->widget())
            CollectWidget(*widget, stops);
        else if (QLayout* inner = item->layout())
            CollectStops(*inner, stops);
    }
}

} // namespace

void StopTabAtCheckedOnly(QRadioButton& radio)
{
    const auto follow = [&radio](bool checked) {
        // ClickFocus has no TabFocus bit, so Tab passes over the button while it is unchecked, and
        // a click still focuses it.
        radio.setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    };
    follow(radio.isChecked());
    // The button is the connection's context, so the connection ends when the button is deleted.
    QObject::connect(&radio, &QRadioButton::toggled, &radio, follow);
}

QWidget* FirstTabStop(QWidget& root)
{
    // The walk stops when the chain comes back round to root or ends in null; widgets outside root
    // are passed over.
    for (QWidget* w = root.nextInFocusChain(); w && w != &root; w = w->nextInFocusChain()) {
        // Visibility is judged against root's window, so a control in a window that has not been
        // shown yet still counts.
        if (root.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            w->isEnabled() && w->isVisibleTo(root.window()))
            return w;
    }
    return nullptr;
}

void SetTabOrderByLayout(QWidget& root)
{
    // Without a layout, the focus chain is left as it is.
    if (!root.layout())
        return;
    std::vector<QWidget*> stops;
    CollectStops(*root.layout(), stops);
    // Each call links two neighbours, so n stops take n - 1 calls; with fewer than two stops
    // nothing changes.
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}
