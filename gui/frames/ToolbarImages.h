// The toolbar's button images, drawn at 16 x 15 or, for large screens, at 32 x 30 pixels.
#pragma once

#include <QIcon>

// The image of a toolbar command; an empty icon for a command without one.
QIcon ToolbarImage(unsigned commandId, bool large);
