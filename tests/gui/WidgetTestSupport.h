// Helpers of the widget tests that click and type as a user does: a grid's cells and its open
// in-place editor, the property sheet's tabs, edits and error labels, check boxes and radio
// buttons by their indicator, and the sliders and boxes of the modification dialogs.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>
#include <string>

#include "gui/shared/BasePropertyPage.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/TableListCtrl.h"

namespace widget_test {

// The named child of a widget; null, with a warning, when there is none.
template <typename T>
T* Child(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qWarning("no child %s", name);
    return child;
}

inline void ClickCell(CTableListCtrl& grid, int row, int column)
{
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

// The grid's visible in-place editor of this kind, or null.
template <class Editor>
Editor* OpenEditor(CTableListCtrl& grid)
{
    for (Editor* editor : grid.viewport()->findChildren<Editor*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// A click on the property sheet's tab.
inline void ClickTab(QWidget& sheet, int index)
{
    auto* tabs = sheet.findChild<QTabBar*>(QStringLiteral("pageTabs"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// The edit's text deleted and the new one typed.
inline void TypeInto(QLineEdit& edit, const QString& text)
{
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

// The window shown; false when it was never exposed.
inline bool Shown(QWidget& window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// The label in which a page of the sheet shows its error.
inline QLabel* ErrorLabel(CMultiPropSheet& sheet, int page)
{
    return sheet.GetPage(page)->findChild<QLabel*>(QStringLiteral("errorLabel"));
}

// The pages' documentation links open nothing.
inline bool IgnoreAddress(const std::string&)
{
    return true;
}

// A click on the indicator of a check box or radio button.
inline void ClickIndicator(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The named slider of a window; null when either is missing.
inline QScrollBar* Bar(QWidget* window, const QString& name)
{
    return window ? window->findChild<QScrollBar*>(name) : nullptr;
}

inline QScrollBar* Bar(QWidget& window, const QString& name)
{
    return Bar(&window, name);
}

// The text of the named edit of a window, or a note that it is missing.
inline QString Box(QWidget* window, const QString& name)
{
    const auto* box = window ? window->findChild<QLineEdit*>(name) : nullptr;
    return box ? box->text() : QStringLiteral("(no box %1)").arg(name);
}

inline QString Box(QWidget& window, const QString& name)
{
    return Box(&window, name);
}

// Key presses on a slider, as the user makes them with the slider focused.
inline void Press(QWidget* window, const QString& slider, Qt::Key key, int times = 1)
{
    QScrollBar* bar = Bar(window, slider);
    QVERIFY2(bar, qPrintable(slider));
    bar->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < times; ++i)
        QTest::keyClick(bar, key);
}

inline void Press(QWidget& window, const QString& slider, Qt::Key key, int times = 1)
{
    Press(&window, slider, key, times);
}

} // namespace widget_test
