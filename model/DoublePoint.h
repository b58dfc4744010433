// Two-dimensional point of millimetres (x to the right, y the level, upwards).
#pragma once

#include <vector>

#include "platform/Rect.h"

class CArchive;

struct CDoublePoint {
    double x = 0.0;
    double y = 0.0;

    CDoublePoint() = default;
    CDoublePoint(double px, double py) : x(px), y(py) {}
    explicit CDoublePoint(CPoint p) : x(p.x), y(p.y) {}

    // Writes or reads x then y (16 bytes) according to the archive's direction.
    void Serialize(CArchive& ar);
    friend bool operator==(const CDoublePoint&, const CDoublePoint&) = default;
};

// Raise the archive's wrong-direction error on an archive of the other direction.
CArchive& operator<<(CArchive& ar, const CDoublePoint& p);
CArchive& operator>>(CArchive& ar, CDoublePoint& p);
// Reads x then y, each finite and within -limit .. limit; otherwise a format error that names
// the field.
CDoublePoint ReadPoint(CArchive& ar, const char* field, double limit);

using Polyline = std::vector<CDoublePoint>;
