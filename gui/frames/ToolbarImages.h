// The toolbar's button images, drawn at 16 x 15 or, for large screens, at 32 x 30 pixels.
#pragma once

#include <QIcon>

#include "commands/CommandRecord.h"

// A command's toolbar image; an empty icon for None.
QIcon ToolbarImage(CommandIcon icon, bool large);
