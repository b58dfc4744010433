// A menu item or toolbar button showing its command's state.
#pragma once

#include "commands/CommandRecord.h"

class QAction;

// Enabled as the state says, with a check mark when the state has one.
void ShowCommandState(QAction& action, const CommandState& state);
