// The Qt builders of the menus, the toolbar and the shortcuts from the command records.
#include "gui/frames/ActionTable.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>

#include "commands/CommandIds.h"
#include "gui/frames/ToolbarImages.h"

using namespace CommandIds;

namespace {

// The dynamic property under which each action carries its command id.
const char* const COMMAND_ID_PROPERTY = "tolvanCommandId";

} // namespace

QAction* CActionTable::MakeAction(const QString& text, unsigned id, QObject* parent,
                                  const CommandHandler& handler)
{
    auto* action = new QAction(text, parent);
    // The id is stored in a QVariant; CommandId reads it back with toUInt.
    action->setProperty(COMMAND_ID_PROPERTY, id);
    action->setStatusTip(QString::fromStdString(CommandStatusText(id)));
    // The action is the connection's context, so the connection ends with the action; handler is
    // copied into the lambda and does not depend on the caller's reference.
    QObject::connect(action, &QAction::triggered, action, [action, id, handler] {
        // The check mark shows the state before the command, as its handler reads it.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        handler(id);
    });
    return action;
}

unsigned CActionTable::CommandId(const QAction* action)
{
    // For null, or for an action without the property, the result is 0, since an invalid QVariant
    // converts to 0.
    return action ? action->property(COMMAND_ID_PROPERTY).toUInt() : 0;
}

void CActionTable::AddItems(QMenu& menu, const PopupMenu& popup, const CommandHandler& handler)
{
    for (const MenuItem& item : popup.items) {
        // The SEPARATOR id marks a separator, not a command.
        if (item.id == SEPARATOR)
            menu.addSeparator();
        else
            menu.addAction(
                MakeAction(QString::fromStdString(MenuItemText(item)), item.id, &menu, handler));
    }
}

std::vector<QMenu*> CActionTable::BuildMenus(const MenuSet& set, QWidget* parent,
                                             const CommandHandler& handler)
{
    std::vector<QMenu*> menus;
    for (const PopupMenu& popup : set.popups) {
        auto* menu = new QMenu(QString::fromLatin1(popup.title), parent);
        AddItems(*menu, popup, handler);
        // Each menu is owned by parent; the vector keeps the order of the popups.
        menus.push_back(menu);
    }
    return menus;
}

void CActionTable::BuildToolBar(QToolBar& toolbar, bool largeImages, QWidget* placeholder,
                                const CommandHandler& handler)
{
    // ToolbarButtons gives the order of the buttons; when placeholder is null, the zoom box's
    // place is simply skipped.
    for (unsigned id : ToolbarButtons()) {
        if (id == SEPARATOR) {
            toolbar.addSeparator();
        } else if (id == ZOOM_COMBO) {
            if (placeholder)
                toolbar.addWidget(placeholder);
        } else {
            // An id with no record still gets an action, but with empty text and the None image.
            const CommandRecord* command = FindCommand(id);
            const std::string text = command ? command->MenuText() : std::string();
            QAction* action = MakeAction(QString::fromStdString(text), id, &toolbar, handler);
            action->setIcon(ToolbarImage(command ? command->icon : CommandIcon::None, largeImages));
            action->setToolTip(QString::fromStdString(CommandToolTip(id)));
            toolbar.addAction(action);
        }
    }
}

std::vector<QAction*> CActionTable::InstallAccelerators(QWidget& window,
                                                        const CommandHandler& handler)
{
    std::vector<QAction*> actions;
    for (const CommandRecord& command : CommandRecords()) {
        // One action per key string: a record with two keys gets two actions, and a record with no
        // keys gets none; each action's text is the key string itself.
        for (const char* keys : command.keys) {
            QAction* action = MakeAction(QString::fromLatin1(keys), command.id, &window, handler);
            action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
            // WindowShortcut makes the key work anywhere within the window.
            action->setShortcutContext(Qt::WindowShortcut);
            window.addAction(action);
            actions.push_back(action);
        }
    }
    return actions;
}
