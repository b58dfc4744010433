// Integer point and rectangle of whole millimetres (or device pixels).
#pragma once

#include <cstdint>

struct CPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

// Edges left, top, right, bottom. In the model "top" holds the low edge (y grows upwards);
// a normalised rectangle has left <= right and top <= bottom.
struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const; // no area: width or height <= 0
    void Normalize();     // swaps reversed edges
    // Left and top edges inside, right and bottom edges outside.
    bool PtInRect(CPoint p) const;
    // Union of two rectangles; an empty one does not contribute.
    void UnionWith(const CRect& other);
    friend bool operator==(const CRect&, const CRect&) = default;
};
