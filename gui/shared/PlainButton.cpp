// Push buttons that Enter never presses.
#include "gui/shared/PlainButton.h"

QPushButton* NewPlainButton(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Without auto-default, a focused button does not become the Enter target, so Enter keeps
    // reaching the dialog's default button.
    button->setAutoDefault(false);
    return button;
}
