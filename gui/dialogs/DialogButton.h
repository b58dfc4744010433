// A push button of the load dialogs that Enter does not press.
#pragma once

#include <QPushButton>

inline QPushButton* MakeDialogButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}
