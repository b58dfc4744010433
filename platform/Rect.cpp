// Rectangle operations of whole millimetres or device pixels.
#include "platform/Rect.h"

#include <algorithm>
#include <utility>

bool CRect::IsEmpty() const
{
    return right <= left || bottom <= top;
}

void CRect::Normalize()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

bool CRect::PtInRect(CPoint p) const
{
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
}

void CRect::UnionWith(const CRect& other)
{
    if (other.IsEmpty())
        return;
    if (IsEmpty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}
