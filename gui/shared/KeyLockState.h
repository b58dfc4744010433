// The state of the lock keys as the window system reports it. Qt has no call for it; an X11
// display tells it through its keyboard extension, while Wayland and the offscreen platform
// give a program no way to read it.
#pragma once

#include <optional>

enum class LockKey { Caps, Num, Scroll };

// True when the running window system reports the lock keys.
bool CanReadLockKeys();
// Whether the key's lock is on; nothing when it cannot be read.
std::optional<bool> ReadLockKey(LockKey key);
