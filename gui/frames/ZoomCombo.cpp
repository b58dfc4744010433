// The toolbar's zoom box.
#include "gui/frames/ZoomCombo.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <utility>

#include "document/TolvanDoc.h"
#include "gui/view/TolvanView.h"
#include "view/ZoomText.h"

CZoomCombo::CZoomCombo(std::function<CTolvanView*()> activeView, QWidget* parent)
    : QComboBox(parent), m_activeView(std::move(activeView))
{
    setEditable(true);
    // Typed text never becomes a new list item; it is only applied.
    setInsertPolicy(QComboBox::NoInsert);
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    addItems({QStringLiteral("100%"), QStringLiteral("120%"), QStringLiteral("150%"),
              QStringLiteral("200%"), QStringLiteral("300%"), QStringLiteral("400%")});
    setCurrentIndex(0);
    // The filter sees Enter in the edit before the combo box handles it.
    lineEdit()->installEventFilter(this);
    // activated fires only on a user's choice, so setCurrentIndex above applies nothing.
    connect(this, &QComboBox::activated, this,
            [this](int index) { ApplyZoomText(itemText(index)); });
    // Stays disabled until enabled from outside this class.
    setEnabled(false);
}

void CZoomCombo::ApplyZoomText(const QString& text)
{
    // With no active graphical view, the text is ignored.
    CTolvanView* view = m_activeView();
    if (!view)
        return;
    ::ApplyZoomText(view->GetDocument().GetMessages(), text.toStdString(),
                    [view](double zoom) { view->SetZoom(zoom); });
}

bool CZoomCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ApplyZoomText(lineEdit()->text());
            // Consuming the key stops the combo box's own Enter handling from also running.
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CZoomCombo::focusOutEvent(QFocusEvent* event)
{
    // The edit's signals are blocked only while the base handler runs. The blocker lifts them
    // again when it goes out of scope.
    const QSignalBlocker quiet(lineEdit());
    QComboBox::focusOutEvent(event);
}
