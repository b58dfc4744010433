// What a point of the graphical view lies on.
#pragma once

// In the order the view tests them.
enum class ViewHit { Load, Road, Abutment, Backing, Fill, Arch, Pier, Nothing };
