// Column headings drawn as push buttons, in one line or two.
#include "gui/shared/CtrlListHeaderEx.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

// Space above and below the heading's lines.
constexpr int VERTICAL_PADDING = 3;

} // namespace

CCtrlListHeaderEx::CCtrlListHeaderEx(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setMinimumSectionSize(0);
    setSectionResizeMode(QHeaderView::Interactive);
}

void CCtrlListHeaderEx::SetTall(bool tall)
{
    if (tall == m_tall)
        return;
    m_tall = tall;
    // The header keeps its size until told that its headings changed.
    if (count() > 0)
        headerDataChanged(orientation(), 0, count() - 1);
    updateGeometry();
    viewport()->update();
}

// One line: the line feeds become blanks.
QString CCtrlListHeaderEx::HeadingText(int logicalIndex) const
{
    QString text =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    if (!m_tall)
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void CCtrlListHeaderEx::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    const QBrush face = palette().button();
    qDrawWinButton(painter, rect, palette(), false, &face);
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->setFont(font());
    painter->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignCenter, HeadingText(logicalIndex));
}

QSize CCtrlListHeaderEx::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    const int lines = m_tall ? 2 : 1;
    size.setHeight(lines * fontMetrics().lineSpacing() + 2 * VERTICAL_PADDING);
    return size;
}
