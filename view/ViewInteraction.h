// The graphical view's handling of the mouse, the keys and the wheel: selecting and dragging a
// load, double-click and right-click on a member, moving the selected load with the arrows,
// and zooming around the cursor. It holds the view's selection and hit state.
#pragma once

#include "platform/Rect.h"
#include "view/ViewEvents.h"
#include "view/ViewHit.h"

class CTolvanDoc;
class IViewHost;

class CViewInteraction {
public:
    static constexpr double ZOOM_STEP = 0.1;
    static constexpr int KEY_STEP = 100;        // mm
    static constexpr int SHIFT_KEY_STEP = 1000; // mm

    CViewInteraction(CTolvanDoc& document, IViewHost& host);

    // ---- mouse ----
    // A load under the point becomes the selected one and starts a drag.
    void OnLeftButtonDown(const ViewMouseEvent& event);
    // While the button is held: the dragged load follows the pointer; every step reassesses
    // without restarting the envelopes. A failed step is reported later; the drag goes on.
    void OnMouseMove(const ViewMouseEvent& event);
    void OnLeftButtonUp(const ViewMouseEvent& event);
    // Inside the bridge's extent: the add-load command on a load, else the property sheet at
    // the page of the member hit. Never starts a drag.
    void OnDoubleClick(const ViewMouseEvent& event);
    // The context menu of the member hit; a load hit becomes the selected one.
    void OnRightButtonDown(const ViewMouseEvent& event);

    // ---- keys and wheel ----
    // False for a key the platform should handle. Without a selected load the arrows move
    // the keyboard cursor over the arches and off them to the whole view; Escape drops the
    // selection; the context-menu key opens the menu of the selected load, else of the arch
    // under the keyboard cursor, else of the view, at that item.
    bool OnKeyDown(const ViewKeyEvent& event);
    // False when the platform should scroll.
    bool OnMouseWheel(const ViewWheelEvent& event);

    // ---- zoom around a client point ----
    // Nothing at the largest zoom.
    void ZoomIn(CPoint client);
    void ZoomOut(CPoint client);

    // ---- loads ----
    // Places active load i at x (mm) and reassesses the live loads without restarting the
    // envelopes; throws std::invalid_argument for any other i.
    void MoveLoad(int i, double x);
    // The selected load's index when it is one of the active loads, else -1.
    int GetValidSelection() const;

    // ---- state ----
    int GetSelectedLoad() const { return m_selectedLoad; }
    void SetSelectedLoad(int index) { m_selectedLoad = index; }
    int GetHitAxle() const { return m_hitAxle; }
    int GetHitArch() const { return m_hitArch; }
    int GetHitPier() const { return m_hitPier; }
    int GetHitBacking() const { return m_hitBacking; }
    // The arch under the keyboard cursor, -1 for the whole view.
    int GetKeyboardArch() const;
    bool IsDragging() const { return m_dragging; }
    bool HasCapture() const { return m_capture; }

private:
    CPoint ToLogical(CPoint client);
    bool InExtent(CPoint logical) const;
    // The first member under a logical point, loads first; updateSelection makes a load hit
    // the selected one. Backing, arch and pier hits store their index.
    ViewHit HitTest(CPoint logical, bool updateSelection);
    ViewHit HitTestMembers(CPoint logical);
    void Zoom(CPoint client, double zoom);
    void MoveSelectedBy(int step);
    void MoveKeyboardArch(int step);
    void OnContextMenuKey();
    // The client point of a logical one.
    CPoint ToClient(CPoint logical);
    // The load that Tab (step 1) or Shift+Tab (step -1) selects, walking round the active loads.
    int NextLoad(int step) const;

    CTolvanDoc& m_document;
    IViewHost& m_host;
    int m_selectedLoad = -1;
    int m_hitAxle = -1;
    int m_hitArch = 0;
    int m_hitPier = 0;
    int m_hitBacking = 0;
    int m_keyboardArch = 0;
    bool m_dragging = false;
    bool m_capture = false;
    CPoint m_dragStart{};
};
