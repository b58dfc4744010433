// Cubic spline of the spline road: tridiagonal solve for the second derivatives with the
// end chords' slopes as end conditions, then one cubic per segment.
#include "model/RoadSpline.h"

#include <algorithm>
#include <cmath>

RoadSpline::RoadSpline(const Polyline& points)
{
    if (!CanFit(points))
        return;
    const std::size_t segments = points.size() - 1;
    std::vector<double> h(segments);
    std::vector<double> d(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        h[i] = points[i + 1].x - points[i].x;
        d[i] = (points[i + 1].y - points[i].y) / h[i];
    }
    SetCoefficients(points, h, d, SolveSecondDerivatives(h, d));
}

bool RoadSpline::CanFit(const Polyline& points)
{
    if (points.size() < 2)
        return false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return false;
        if (i > 0 && !(points[i].x > points[i - 1].x))
            return false;
    }
    return true;
}

// Rows i = 1 .. m-2 of h[i-1] M[i-1] + 2 (h[i-1] + h[i]) M[i] + h[i] M[i+1] = 6 (d[i] - d[i-1]),
// with M[0] = -M[1]/2 and M[m-1] = -M[m-2]/2 folded into the first and last rows.
std::vector<double> RoadSpline::SolveSecondDerivatives(const std::vector<double>& h,
                                                       const std::vector<double>& d)
{
    const std::size_t m = h.size() + 1;
    std::vector<double> M(m, 0.0);
    if (m < 3)
        return M;
    const std::size_t k = m - 2; // unknowns M[1] .. M[m-2] at rows 0 .. k-1
    std::vector<double> diag(k), rhs(k);
    for (std::size_t r = 0; r < k; ++r) {
        diag[r] = 2.0 * (h[r] + h[r + 1]);
        rhs[r] = 6.0 * (d[r + 1] - d[r]);
    }
    diag[0] -= h[0] / 2.0;
    diag[k - 1] -= h[m - 2] / 2.0;
    for (std::size_t r = 1; r < k; ++r) {
        const double factor = h[r] / diag[r - 1]; // sub-diagonal h[r] over the pivot above
        diag[r] -= factor * h[r];                 // super-diagonal of row r - 1 is h[r]
        rhs[r] -= factor * rhs[r - 1];
    }
    M[k] = rhs[k - 1] / diag[k - 1];
    for (std::size_t r = k - 1; r-- > 0;)
        M[r + 1] = (rhs[r] - h[r + 1] * M[r + 2]) / diag[r];
    M[0] = -M[1] / 2.0;
    M[m - 1] = -M[m - 2] / 2.0;
    return M;
}

void RoadSpline::SetCoefficients(const Polyline& points, const std::vector<double>& h,
                                 const std::vector<double>& d, const std::vector<double>& m)
{
    const std::size_t segments = h.size();
    m_x.resize(points.size());
    m_y.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        m_x[i] = points[i].x;
        m_y[i] = points[i].y;
    }
    m_b.resize(segments);
    m_c.resize(segments);
    m_e.resize(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        m_b[i] = d[i] - (2.0 * m[i] + m[i + 1]) * h[i] / 6.0;
        m_c[i] = m[i] / 2.0;
        m_e[i] = (m[i + 1] - m[i]) / (6.0 * h[i]);
    }
}

double RoadSpline::Evaluate(double x) const
{
    if (!IsValid())
        return 0.0;
    x = std::clamp(x, m_x.front(), m_x.back());
    if (x >= m_x.back())
        return Truncate(m_y.back());
    // At a knot the segment starting there: the value is the knot's level without rounding
    // error, which truncation would turn into a millimetre.
    const auto right = std::upper_bound(m_x.begin(), m_x.end(), x);
    const std::size_t i = static_cast<std::size_t>(right - m_x.begin()) - 1;
    const double u = x - m_x[i];
    return Truncate(m_y[i] + u * (m_b[i] + u * (m_c[i] + u * m_e[i])));
}

double RoadSpline::Truncate(double v)
{
    return std::trunc(v) + 0.0; // + 0.0 turns a negative zero into 0
}
