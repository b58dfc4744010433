// Area, weight and centroid of a polygon summed as a fan of triangles from a fixed anchor.
#pragma once

#include "model/DoublePoint.h"

class CentroidAccumulator {
public:
    // a: the anchor, b: the first point (mm); unitWeight in kN/m^3.
    CentroidAccumulator(const CDoublePoint& a, const CDoublePoint& b, double unitWeight);

    // Adds the triangle anchor, previous point, p; p becomes the previous point.
    void AddTriangle(const CDoublePoint& p);

    double Area() const { return m_area; }                      // m^2, signed
    double Weight() const { return m_weight; }                  // kN per m width
    const CDoublePoint& Centroid() const { return m_centroid; } // m

private:
    CDoublePoint m_anchor;
    CDoublePoint m_previous;
    double m_unitWeight;
    double m_area = 0.0;
    double m_weight = 0.0;
    CDoublePoint m_centroid;
};
