// Area, weight and centroid of a polygon summed triangle by triangle from a fixed anchor.
#include "model/CentroidAccumulator.h"

CentroidAccumulator::CentroidAccumulator(const CDoublePoint& a, const CDoublePoint& b,
                                         double unitWeight)
    : m_anchor(a), m_previous(b), m_unitWeight(unitWeight)
{}

void CentroidAccumulator::AddTriangle(const CDoublePoint& p)
{
    const CDoublePoint& A = m_anchor;
    const CDoublePoint& B = m_previous;
    // Half the cross product, mm^2 to m^2.
    const double area = ((p.y - A.y) * (B.x - A.x) - (B.y - A.y) * (p.x - A.x)) / 2000000.0;
    m_weight += area * m_unitWeight;
    const CDoublePoint triangleCentroid((A.x + B.x + p.x) / 3000.0, (A.y + B.y + p.y) / 3000.0);
    const double newArea = m_area + area;
    if (newArea != 0.0) {
        m_centroid = CDoublePoint((m_centroid.x * m_area + triangleCentroid.x * area) / newArea,
                                  (m_centroid.y * m_area + triangleCentroid.y * area) / newArea);
    } else {
        m_centroid = CDoublePoint();
    }
    m_area = newArea;
    m_previous = p;
}
