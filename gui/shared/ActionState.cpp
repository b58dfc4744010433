// A menu item or toolbar button showing its command's state.
#include "gui/shared/ActionState.h"

#include <QAction>

void ShowCommandState(QAction& action, const CommandState& state)
{
    action.setEnabled(state.enabled);
    action.setCheckable(state.check >= 0);
    action.setChecked(state.check == 1);
}
