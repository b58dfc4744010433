// Push buttons beside a table or an edit that Enter never presses: Enter stays with the dialog's
// default button. Each carries an object name for the tests.
#pragma once

#include <QPushButton>

QPushButton* NewPlainButton(const char* text, const char* name, QWidget* parent = nullptr);

// The same button, its clicks connected to the owner's slot.
template <class Owner>
QPushButton* NewPlainButton(const char* text, const char* name, Owner* owner, void (Owner::*slot)())
{
    QPushButton* button = NewPlainButton(text, name);
    QObject::connect(button, &QPushButton::clicked, owner, slot);
    return button;
}
