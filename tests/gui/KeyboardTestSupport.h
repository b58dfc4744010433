// Helpers of the keyboard tests: every key goes to the widget that has the focus, as a user's
// keys do; the focus is walked with Tab, grids are typed cell by cell.
#pragma once

#include <QApplication>
#include <QtTest>

#include "gui/shared/MyInPlaceEdit.h"
#include "gui/shared/TableListCtrl.h"

namespace keyboard_test {

// Tab presses from one control to the next never go round the dialog more often than this.
constexpr int MAX_TABS = 30;

inline QWidget* Focus()
{
    return QApplication::focusWidget();
}

inline QString FocusName()
{
    return Focus() ? Focus()->objectName() : QStringLiteral("(nothing)");
}

// A key pressed where the focus is.
inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QVERIFY2(Focus(), "a key with no widget to take it");
    QTest::keyClick(Focus(), key, modifiers);
}

// Typed where the focus is, over the selected text.
inline void Type(const QString& text)
{
    QVERIFY2(Focus(), qPrintable(text));
    QTest::keyClicks(Focus(), text);
}

// Tab pressed until the named control has the focus.
inline void TabTo(const QString& name)
{
    for (int tabs = 0; tabs < MAX_TABS && FocusName() != name; ++tabs)
        Key(Qt::Key_Tab);
    QVERIFY2(FocusName() == name,
             qPrintable("Tab never reached " + name + ", stuck at " + FocusName()));
}

// In a grid's open editor: each text typed over the cell's text, Tab after each.
inline void TypeCells(const QStringList& texts)
{
    for (const QString& text : texts) {
        QVERIFY2(qobject_cast<CMyInPlaceEdit*>(Focus()), qPrintable(text + " in " + FocusName()));
        Type(text);
        Key(Qt::Key_Tab);
    }
}

inline CTableListCtrl* FocusedGrid()
{
    return qobject_cast<CTableListCtrl*>(Focus());
}

} // namespace keyboard_test
