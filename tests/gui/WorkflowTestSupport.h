// Helpers of the workflow test: the main window's menus clicked and its keys pressed as a user
// does, the texts the graphical view draws, and the integers of a bridge file's header.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FramesTestSupport.h"
#include "gui/view/TolvanView.h"
#include "view/DisplayList.h"

namespace workflow_test {

inline void Screenshot(QWidget& widget, const QString& name)
{
    widget.grab().save(ScreenshotPath("workflow-" + name + ".png"));
}

// The popup's item of this text (before any tab) clicked; false when it is missing or
// disabled, and the popup is closed then.
inline bool ClickPopupItem(QMenu& menu, const QString& itemText)
{
    if (!QTest::qWaitForWindowExposed(&menu))
        return false;
    for (QAction* item : menu.actions()) {
        if (item->text().section('\t', 0, 0) != itemText)
            continue;
        if (!item->isEnabled())
            break;
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
        return true;
    }
    menu.close();
    return false;
}

// The menu bar's popup of this title opened with a click, then its item clicked.
inline bool ClickMenuItem(CMainFrame& frame, const QString& menuTitle, const QString& itemText)
{
    QMenuBar* bar = frame.menuBar();
    for (QAction* action : bar->actions()) {
        if (action->text() != menuTitle || !action->menu())
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        return ClickPopupItem(*action->menu(), itemText);
    }
    return false;
}

// The item of the view's context menu clicked after a right click at the pixel; false when
// there is no menu or no enabled item of that text.
inline bool ChooseFromContextMenu(CTolvanView& view, const QPoint& at, const QString& item)
{
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, at);
    FramesApp::Settle();
    auto* menu = view.findChild<QMenu*>();
    if (!menu || !ClickPopupItem(*menu, item))
        return false;
    FramesApp::Settle();
    return true;
}

inline void KeyToFrame(CMainFrame& frame, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, key, modifiers);
}

// The document window holding a widget of this kind brought to the front from the Window
// menu's list.
template <class Widget>
bool ActivateWindowFromMenu(CMainFrame& frame)
{
    const QList<QMdiSubWindow*> windows = frame.GetMdiArea()->subWindowList();
    for (int i = 0; i < windows.size(); ++i) {
        if (!windows[i]->findChild<Widget*>())
            continue;
        const QString item = QStringLiteral("&%1 %2").arg(i + 1).arg(windows[i]->windowTitle());
        const bool clicked = ClickMenuItem(frame, "&Window", item);
        FramesApp::Settle();
        return clicked && frame.GetMdiArea()->activeSubWindow() == windows[i];
    }
    return false;
}

// The texts the view draws over the bridge, in drawing order.
inline QStringList ViewTexts(CTolvanView& view)
{
    DrawDevice device;
    device.mapping = view.OnPrepareDC();
    CDisplayList list;
    view.DrawStructure(list, device);
    QStringList texts;
    for (const DlPrimitive& item : list.GetItems())
        if (!item.text.empty())
            texts << QString::fromStdString(item.text);
    return texts;
}

inline int32_t IntAt(const std::vector<uint8_t>& bytes, std::size_t at)
{
    int32_t value = 0;
    if (at + sizeof value <= bytes.size())
        std::memcpy(&value, &bytes[at], sizeof value);
    return value;
}

} // namespace workflow_test
