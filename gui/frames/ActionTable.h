// The Qt builders of the command records: the menus, the toolbar and the shortcuts; each
// action carries its command id.
#pragma once

#include <functional>
#include <vector>

#include "commands/CommandRecord.h"
#include "commands/MenuLayout.h"

class QAction;
class QMenu;
class QObject;
class QString;
class QToolBar;
class QWidget;

class CActionTable {
public:
    using CommandHandler = std::function<void(unsigned id)>;

    // Every action made here carries its command id (CommandId) and runs handler with it.
    // The popups of a set in order, each with its title and owned by parent; a menu bar shows
    // them through their menu actions.
    static std::vector<QMenu*> BuildMenus(const MenuSet& set, QWidget* parent,
                                          const CommandHandler& handler);
    // The toolbar's buttons with their images; the zoom box's place gets placeholder.
    static void BuildToolBar(QToolBar& toolbar, bool largeImages, QWidget* placeholder,
                             const CommandHandler& handler);
    // One window-wide shortcut per key of every record, in the records' order, on window.
    static std::vector<QAction*> InstallAccelerators(QWidget& window,
                                                     const CommandHandler& handler);
    // The command id an action of these builders carries; 0 for any other action.
    static unsigned CommandId(const QAction* action);
    // An action of command id with its status text; triggering it runs handler with the id.
    static QAction* MakeAction(const QString& text, unsigned id, QObject* parent,
                               const CommandHandler& handler);

private:
    static void AddItems(QMenu& menu, const PopupMenu& popup, const CommandHandler& handler);
};
