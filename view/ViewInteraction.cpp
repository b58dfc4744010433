// Mouse, keys, wheel and zoom of the graphical view.
#include "view/ViewInteraction.h"

#include <algorithm>
#include <exception>

#include "assessment/Axle.h"
#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "view/StructureHitTests.h"
#include "view/ViewHost.h"

namespace {

// The property-sheet page that edits a member.
int PageOf(ViewHit hit)
{
    // Abutment, fill and pier hits share the piers page, and Load and Nothing would land there
    // too, but the double-click handler never passes those two.
    switch (hit) {
    case ViewHit::Road: return PROPERTY_PAGE_ROAD;
    case ViewHit::Backing: return PROPERTY_PAGE_BACKING;
    case ViewHit::Arch: return PROPERTY_PAGE_ARCHES;
    default: return PROPERTY_PAGE_PIERS; // abutment, fill and pier
    }
}

// Where the load's axles are hit.
CRect HitRect(const CLoad& load)
{
    // A load with no axles returns this default rectangle unchanged.
    CRect all;
    for (int i = 0; i < load.GetAxleCount(); ++i)
        all.UnionWith(load.GetAxle(i).GetHitRect());
    return all;
}

} // namespace

bool CViewInteraction::InExtent(CPoint logical) const
{
    // Only the bridge's extent is tested here, not the loads, so a load drawn outside it does not
    // count.
    return HitTestExtent(m_document.GetModifiedStructure(), logical.x, logical.y);
}

// Both references are held, so the document and the host must outlive this object.
CViewInteraction::CViewInteraction(CTolvanDoc& document, IViewHost& host)
    : m_document(document), m_host(host)
{}

CPoint CViewInteraction::ToLogical(CPoint client)
{
    // The mapping is fetched from the host on every call, so each conversion uses the current zoom
    // and scroll position.
    return m_host.GetScreenMapping().DeviceToLogical(client);
}

// ---- mouse ----

void CViewInteraction::OnLeftButtonDown(const ViewMouseEvent& event)
{
    const CPoint point = ToLogical(event.point);
    m_dragging = false;
    // These are working copies that are written back only on a hit, so a click that misses keeps
    // the current selection and axle.
    int selected = m_selectedLoad;
    int axle = m_hitAxle;
    if (m_document.HitTestActiveLoads(point, selected, axle)) {
        m_selectedLoad = selected;
        m_hitAxle = axle;
        m_dragging = true;
        m_host.InvalidateView();
    }
    // Capture is taken even when no load was hit, so the button-up still clears it, and moves
    // without a drag return early.
    m_capture = true;
    m_dragStart = point;
}

void CViewInteraction::OnMouseMove(const ViewMouseEvent& event)
{
    if (!m_capture)
        return;
    const CPoint point = ToLogical(event.point);
    if (!m_dragging || m_selectedLoad == -1)
        return;
    try {
        // The move is relative: the x motion since the last event is added to the load's position,
        // truncated to whole millimetres. For example, position 5000 with anchor x 1200 and
        // pointer x 1350 gives 5150.
        const int position =
            static_cast<int>(m_document.GetActiveLoad(m_selectedLoad).GetPosition());
        MoveLoad(m_selectedLoad, position + point.x - m_dragStart.x);
    } catch (const std::exception& e) {
        m_host.ReportErrorLater(e.what());
    }
    // The anchor moves on even after a failed step, so the next step adds only the new motion
    // instead of repeating this one.
    m_dragStart = point;
}

void CViewInteraction::OnLeftButtonUp(const ViewMouseEvent&)
{
    // A button-up without a preceding press in the view changes nothing.
    if (!m_capture)
        return;
    m_capture = false;
    m_dragging = false;
}

// The window delivers a double-click's second press first; that press drags nothing.
void CViewInteraction::OnDoubleClick(const ViewMouseEvent& event)
{
    // The first press of the pair has already set capture and perhaps a drag, and both are cleared
    // so the second click leaves no drag running.
    m_dragging = false;
    m_capture = false;
    const CPoint point = ToLogical(event.point);
    if (!InExtent(point))
        return;
    // False keeps the selection as it is, because a double-click only picks an action.
    const ViewHit hit = HitTest(point, false);
    if (hit == ViewHit::Load)
        m_host.AddLoad();
    else if (hit != ViewHit::Nothing)
        m_host.EditStructure(PageOf(hit));
}

void CViewInteraction::OnRightButtonDown(const ViewMouseEvent& event)
{
    // The hit is found in logical units, but the menu opens at the untouched client point.
    const ViewHit hit = HitTest(ToLogical(event.point), true);
    m_host.ShowContextMenu(hit, event.point);
}

ViewHit CViewInteraction::HitTest(CPoint logical, bool updateSelection)
{
    // Without updateSelection the document's search starts from -1 and its results are thrown
    // away, so the view's selection and axle stay as they were.
    int selected = updateSelection ? m_selectedLoad : -1;
    int axle = -1;
    if (m_document.HitTestActiveLoads(logical, selected, axle)) {
        if (updateSelection) {
            m_selectedLoad = selected;
            m_hitAxle = axle;
            m_host.InvalidateView();
        }
        return ViewHit::Load;
    }
    return HitTestMembers(logical);
}

ViewHit CViewInteraction::HitTestMembers(CPoint p)
{
    const CStructure& s = m_document.GetModifiedStructure();
    // This is scratch space shared by the tests. The abutment index is discarded, and a miss
    // leaves the stored backing, arch and pier indices as they were.
    int index = 0;
    // The order decides overlaps: the first member that claims the point wins, so a point in both
    // the fill and an arch reports Fill.
    if (HitTestRoad(s, p.x, p.y))
        return ViewHit::Road;
    if (HitTestAbutments(s, p.x, p.y, index))
        return ViewHit::Abutment;
    if (HitTestBackings(s, p.x, p.y, index)) {
        m_hitBacking = index;
        return ViewHit::Backing;
    }
    if (HitTestFill(s, p.x, p.y))
        return ViewHit::Fill;
    if (HitTestArches(s, p.x, p.y, index)) {
        m_hitArch = index;
        return ViewHit::Arch;
    }
    if (HitTestPiers(s, p.x, p.y, index)) {
        m_hitPier = index;
        return ViewHit::Pier;
    }
    return ViewHit::Nothing;
}

// ---- keys and wheel ----

bool CViewInteraction::OnKeyDown(const ViewKeyEvent& event)
{
    switch (event.key) {
    case ViewKey::Tab:
    case ViewKey::Backtab:
        // NextLoad takes the remainder by the load count, so it must not run with no loads. The
        // key is still consumed.
        if (m_document.HasActiveLoads()) {
            m_selectedLoad = NextLoad(event.key == ViewKey::Tab ? 1 : -1);
            m_host.InvalidateView();
        }
        return true;
    case ViewKey::Left:
    case ViewKey::Right: {
        const int direction = event.key == ViewKey::Left ? -1 : 1;
        // With no valid selection the arrows move the keyboard cursor over the arches; otherwise
        // they move the load by 100 mm, or 1000 mm with Shift.
        if (GetValidSelection() == -1)
            MoveKeyboardArch(direction);
        else
            MoveSelectedBy(direction * (event.modifiers.shift ? SHIFT_KEY_STEP : KEY_STEP));
        return true;
    }
    case ViewKey::Escape:
        // Returning false with nothing selected lets the platform handle Escape.
        if (GetValidSelection() == -1)
            return false;
        m_selectedLoad = -1;
        m_host.InvalidateView();
        return true;
    case ViewKey::ContextMenu: OnContextMenuKey(); return true;
    default: return false;
    }
}

int CViewInteraction::GetKeyboardArch() const
{
    const CStructure& s = m_document.GetModifiedStructure();
    if (!s.HasArchShapes())
        return -1;
    // The stored cursor may be past the current arches, for example after arches were removed, so
    // it is pulled back: cursor 4 with 3 arches gives 2. -1 passes through unchanged.
    return std::min(m_keyboardArch, s.GetArchCount() - 1);
}

// From the first arch the cursor steps off the arches to the whole view.
void CViewInteraction::MoveKeyboardArch(int step)
{
    // With no arches the range is -1..-1, so the cursor stays on the whole view. Stepping left
    // from arch 0 gives -1, and stepping right from -1 gives 0.
    const int last = m_document.GetModifiedStructure().HasArchShapes()
                         ? m_document.GetModifiedStructure().GetArchCount() - 1
                         : -1;
    m_keyboardArch = std::clamp(GetKeyboardArch() + step, -1, last);
    m_host.InvalidateView();
}

CPoint CViewInteraction::ToClient(CPoint logical)
{
    return m_host.GetScreenMapping().LogicalToDevice(logical);
}

// The menu opens at the middle of the load, on top of the arch, or in the middle of the bridge.
void CViewInteraction::OnContextMenuKey()
{
    const CStructure& s = m_document.GetModifiedStructure();
    const int selected = GetValidSelection();
    if (selected != -1) {
        // The menu is for the load as a whole, so no axle is marked.
        m_hitAxle = -1;
        const CRect r = HitRect(m_document.GetActiveLoad(selected));
        m_host.ShowContextMenu(ViewHit::Load,
                               ToClient(CPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
    } else if (const int arch = GetKeyboardArch(); arch != -1) {
        m_hitArch = arch;
        // The index is valid because GetKeyboardArch holds it to at most the last arch.
        const CRect r = s.GetArch(arch)->GetBoundingRect();
        m_host.ShowContextMenu(ViewHit::Arch, ToClient(CPoint{(r.left + r.right) / 2, r.bottom}));
    } else {
        const CRect& r = s.GetExtent();
        m_host.ShowContextMenu(ViewHit::Nothing,
                               ToClient(CPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
    }
}

// Backwards from no selection (or one past the end) is the last load.
int CViewInteraction::NextLoad(int step) const
{
    const int count = m_document.GetActiveLoadCount();
    // Backwards with no valid selection starts from count, so the step lands on count - 1.
    // Forwards from -1 gives 0.
    const int from = step < 0 && GetValidSelection() == -1 ? count : m_selectedLoad;
    // The extra + count keeps the result non-negative: with count 3, from 0 and step -1, -1 % 3 is
    // -1 and (-1 + 3) % 3 is 2. From 2 with step 1 wraps to 0.
    return ((from + step) % count + count) % count;
}

void CViewInteraction::MoveSelectedBy(int step)
{
    const int selected = GetValidSelection();
    if (selected == -1)
        return;
    // The step is in millimetres and is added to the unrounded position.
    MoveLoad(selected, m_document.GetActiveLoad(selected).GetPosition() + step);
}

bool CViewInteraction::OnMouseWheel(const ViewWheelEvent& event)
{
    // A plain wheel returns false so the platform scrolls. A zero delta with a modifier is
    // consumed without zooming.
    if (!event.modifiers.shift && !event.modifiers.control)
        return false;
    if (event.delta < 0)
        ZoomOut(event.point);
    else if (event.delta > 0)
        ZoomIn(event.point);
    return true;
}

// ---- zoom ----

void CViewInteraction::ZoomIn(CPoint client)
{
    const double zoom = m_host.GetZoom();
    // ZoomIn returns at the maximum. Otherwise the step is capped, so 9.95 becomes 10.0.
    if (zoom < CViewMapping::MAX_ZOOM)
        Zoom(client, std::min(zoom + ZOOM_STEP, CViewMapping::MAX_ZOOM));
}

void CViewInteraction::ZoomOut(CPoint client)
{
    // ZoomOut, unlike ZoomIn, still calls Zoom at the minimum, which re-applies the minimum and
    // re-sets the scroll position.
    Zoom(client, std::max(m_host.GetZoom() - ZOOM_STEP, CViewMapping::MIN_ZOOM));
}

// The logical point under the client point stays there.
void CViewInteraction::Zoom(CPoint client, double zoom)
{
    // The logical point must be read with the old mapping, before SetZoom changes it.
    const CPoint logical = ToLogical(client);
    m_host.SetZoom(zoom);
    m_host.UpdateZoomCombo();
    // The new device point includes -scroll in its origin, so device + scroll is its place in the
    // unscrolled drawing. Scrolling by that place minus the client point brings it back under the
    // cursor: device 330 with scroll 0 at client 300 gives scroll 30.
    const CPoint device = m_host.GetScreenMapping().LogicalToDevice(logical);
    const CPoint scroll = m_host.GetScrollPosition();
    m_host.SetScrollPosition(CPoint{std::max(0, device.x + scroll.x - client.x),
                                    std::max(0, device.y + scroll.y - client.y)});
}

// ---- loads ----

void CViewInteraction::MoveLoad(int i, double x)
{
    m_document.PlaceActiveLoad(i, x);
}

int CViewInteraction::GetValidSelection() const
{
    // The stored index can go stale when loads are removed or set through SetSelectedLoad, so it
    // is checked against the current count on every use.
    return m_selectedLoad >= 0 && m_selectedLoad < m_document.GetActiveLoadCount() ? m_selectedLoad
                                                                                   : -1;
}
