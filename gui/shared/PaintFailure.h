// Reporting a failure met while a widget paints.
#pragma once

#include <string>

class IMessageService;
class QWidget;

// Shows what through the service once the paint has ended, so that the box does not
// paint over a half-finished window; nothing when the widget is gone by then.
void ReportPaintFailure(QWidget* widget, IMessageService& messages, const std::string& what);
