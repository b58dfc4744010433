// The sliders and value boxes of the modification dialogs.
#include "gui/dialogs/ModifySlider.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

constexpr int kBarWidth = 220;    // pixels
constexpr int kBoxCharacters = 8; // wide enough for "-1234.56"

ScrollCode CodeOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return ScrollCode::LineRight;
    case QAbstractSlider::SliderSingleStepSub: return ScrollCode::LineLeft;
    case QAbstractSlider::SliderPageStepAdd: return ScrollCode::PageRight;
    case QAbstractSlider::SliderPageStepSub: return ScrollCode::PageLeft;
    case QAbstractSlider::SliderToMinimum: return ScrollCode::ToStart;
    case QAbstractSlider::SliderToMaximum: return ScrollCode::ToEnd;
    case QAbstractSlider::SliderMove: return ScrollCode::Track;
    default: return ScrollCode::Other;
    }
}

// A scroll bar that shows the focus: the style draws none on a scroll bar.
class FocusScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusPenWidth));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }

private:
    static constexpr int kFocusPenWidth = 2; // pixels
};

} // namespace

CModifySlider::CModifySlider(QWidget* parent, const char* name)
    : m_minLabel(new QLabel(parent)),
      m_bar(new FocusScrollBar(Qt::Horizontal, parent)),
      m_maxLabel(new QLabel(parent))
{
    const QString base = QString::fromLatin1(name);
    m_bar->setObjectName(base);
    m_minLabel->setObjectName(base + QStringLiteral("Min"));
    m_maxLabel->setObjectName(base + QStringLiteral("Max"));
    m_minLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_bar->setMinimumWidth(kBarWidth);
    // A scroll bar takes no focus by default; these are moved with the keyboard too, Right,
    // Up and Page Up towards the maximum (a scroll bar's inverted controls turn them round).
    m_bar->setFocusPolicy(Qt::StrongFocus);
    m_bar->setInvertedControls(false);
    QObject::connect(m_bar, &QAbstractSlider::actionTriggered, m_bar,
                     [this](int action) { OnAction(action); });
}

void CModifySlider::Place(QGridLayout& grid, int row, int column) const
{
    grid.addWidget(m_minLabel, row, column);
    grid.addWidget(m_bar, row, column + 1);
    grid.addWidget(m_maxLabel, row, column + 2);
}

void CModifySlider::Show(const SliderView& view)
{
    const QSignalBlocker blocker(m_bar);
    m_bar->setRange(view.range.min, view.range.max);
    m_bar->setValue(view.range.Clamp(view.position));
    m_minLabel->setText(QString::fromStdString(view.minLabel));
    m_maxLabel->setText(QString::fromStdString(view.maxLabel));
}

void CModifySlider::SetEnabled(bool enabled)
{
    m_bar->setEnabled(enabled);
}

// The bar has moved its thumb by the action already; the handler decides where it stands.
void CModifySlider::OnAction(int action)
{
    if (m_handler)
        m_handler(CodeOf(action), m_bar->sliderPosition());
}

QLineEdit* MakeValueBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFocusPolicy(Qt::NoFocus);
    const QFontMetrics metrics(box->font());
    box->setFixedWidth(metrics.horizontalAdvance(QLatin1Char('0')) * kBoxCharacters + 12);
    return box;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const char* name)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}
