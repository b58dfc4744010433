// Reporting a failure met while a widget paints.
#include "gui/shared/PaintFailure.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/MessageService.h"

void ReportPaintFailure(QWidget* widget, IMessageService& messages, const std::string& what)
{
    QPointer<QWidget> guard(widget);
    // The zero-delay timer fires from the event loop after the paint has returned. Because the
    // widget is the timer's context, deleting it drops the call, and guard checks the widget
    // again.
    QTimer::singleShot(0, widget, [guard, &messages, what]() {
        if (guard)
            ShowMessage(messages, what, MessageIcon::Error);
    });
}
