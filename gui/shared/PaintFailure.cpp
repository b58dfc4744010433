// Reporting a failure met while a widget paints.
#include "gui/shared/PaintFailure.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/MessageService.h"

void ReportPaintFailure(QWidget* widget, const std::string& what)
{
    QPointer<QWidget> guard(widget);
    QTimer::singleShot(0, widget, [guard, what]() {
        if (guard)
            ShowMessage(what, MessageIcon::Error);
    });
}
