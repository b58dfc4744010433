// Lock keys read from the X11 display's keyboard extension.
#include "gui/shared/KeyLockState.h"

#include <QGuiApplication>

// After Qt: the X11 headers define macros (None, Bool, Status) that Qt's headers use as names.
#include <X11/XKBlib.h>

namespace {

Display* X11Display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The names the keyboard extension gives the keys' indicators.
const char* IndicatorName(LockKey key)
{
    switch (key) {
    case LockKey::Caps: return "Caps Lock";
    case LockKey::Num: return "Num Lock";
    case LockKey::Scroll: break;
    }
    return "Scroll Lock";
}

} // namespace

bool CanReadLockKeys()
{
    Display* display = X11Display();
    if (!display)
        return false;
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    return XkbQueryExtension(display, &opcode, &event, &error, &major, &minor);
}

std::optional<bool> ReadLockKey(LockKey key)
{
    Display* display = X11Display();
    if (!display)
        return std::nullopt;
    const Atom name = XInternAtom(display, IndicatorName(key), False);
    Bool on = False;
    if (!XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on != False;
}
