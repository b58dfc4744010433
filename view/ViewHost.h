// What the graphical view's logic needs of its window: the mapping, repaints, the scroll
// position and zoom, the context menu, the property sheet and adding a load.
#pragma once

#include <string>

#include "platform/Rect.h"
#include "view/PropertyPages.h"
#include "view/ViewHit.h"
#include "view/ViewMapping.h"

class IViewHost {
public:
    virtual ~IViewHost() = default;
    // The screen mapping as the window stands now.
    virtual CViewMapping GetScreenMapping() = 0;
    // Repaints the whole client area without erasing it.
    virtual void InvalidateView() = 0;
    virtual CPoint GetScrollPosition() const = 0;
    // Moves the scroll bars (held inside their ranges) and repaints.
    virtual void SetScrollPosition(CPoint position) = 0;
    virtual double GetZoom() const = 0;
    virtual void SetZoom(double zoom) = 0;
    virtual void UpdateZoomCombo() = 0;
    // Shows the context menu of a kind of hit at a client point.
    virtual void ShowContextMenu(ViewHit hit, CPoint client) = 0;
    // The property sheet at a page (0 bridge details .. 4 road).
    virtual void EditStructure(int page) = 0;
    // Adds a load case, as the Loads menu does.
    virtual void AddLoad() = 0;
    // Shows an error once the current event has been handled.
    virtual void ReportErrorLater(const std::string& text) = 0;
};
