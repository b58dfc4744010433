// The scale factor of the primary screen.
#include "gui/shared/DpiScale.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/AppLogicGlobals.h"

double GetDpiScaleFactor()
{
    // Kept in statics after the first call; without a primary screen the 96 dpi baseline is used.
    static double factor = 1.0;
    static bool computed = false;
    if (!computed) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        factor = DpiScaleFactorFromDpi(screen ? screen->logicalDotsPerInchX() : 96.0);
        computed = true;
    }
    return factor;
}
