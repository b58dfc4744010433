// Natural cubic spline: second derivatives from a tridiagonal system solved by the Thomas
// algorithm, arc length by Gauss-Legendre quadrature, inverted by safeguarded Newton steps.
#include "platform/NaturalSpline.h"

#include <algorithm>
#include <cmath>

namespace {

// Integration steps per spline segment for the arc-length table.
constexpr int kStepsPerSegment = 8;
constexpr int kMaxNewtonSteps = 60;

// Five-point Gauss-Legendre rule on [-1, 1].
constexpr double kGaussNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0,
                                   0.5384693101056831, 0.9061798459386640};
constexpr double kGaussWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                     0.4786286704993665, 0.2369268850561891};

bool IsFinite(const CNaturalSpline::Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool SamePoint(const CNaturalSpline::Point& p, const CNaturalSpline::Point& q)
{
    return p.x == q.x && p.y == q.y;
}

} // namespace

bool CNaturalSpline::Build(const std::vector<Point>& points)
{
    *this = CNaturalSpline();
    std::vector<Point> kept;
    for (const Point& p : points) {
        if (!IsFinite(p))
            return false;
        if (kept.empty() || !SamePoint(kept.back(), p))
            kept.push_back(p);
    }
    if (kept.size() < 2)
        return false;

    std::vector<double> t(kept.size(), 0.0);
    std::vector<double> xs(kept.size());
    std::vector<double> ys(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            t[i] = t[i - 1] + std::hypot(kept[i].x - kept[i - 1].x, kept[i].y - kept[i - 1].y);
        xs[i] = kept[i].x;
        ys[i] = kept[i].y;
    }
    if (!std::isfinite(t.back()))
        return false;

    m_x = FitCoordinate(t, xs);
    m_y = FitCoordinate(t, ys);
    m_knots = std::move(t);
    m_points = std::move(kept);
    BuildArcLengthTable();
    return true;
}

// Natural cubic through (t[i], v[i]). The second derivatives M[i] satisfy, for the interior
// knots, h[i-1] M[i-1] + 2 (h[i-1] + h[i]) M[i] + h[i] M[i+1]
//   = 6 ((v[i+1] - v[i]) / h[i] - (v[i] - v[i-1]) / h[i-1]), with M[0] = M[n] = 0.
// The system is strictly diagonally dominant, so the Thomas algorithm needs no pivoting.
std::vector<CNaturalSpline::Cubic> CNaturalSpline::FitCoordinate(const std::vector<double>& t,
                                                                 const std::vector<double>& v)
{
    const std::size_t n = t.size() - 1;
    std::vector<double> h(n);
    for (std::size_t i = 0; i < n; ++i)
        h[i] = t[i + 1] - t[i];

    std::vector<double> M(n + 1, 0.0);
    std::vector<double> upper(n + 1, 0.0);
    std::vector<double> rhs(n + 1, 0.0);
    for (std::size_t i = 1; i < n; ++i) {
        const double r = 6.0 * ((v[i + 1] - v[i]) / h[i] - (v[i] - v[i - 1]) / h[i - 1]);
        const double pivot = 2.0 * (h[i - 1] + h[i]) - h[i - 1] * upper[i - 1];
        upper[i] = h[i] / pivot;
        rhs[i] = (r - h[i - 1] * rhs[i - 1]) / pivot;
    }
    for (std::size_t i = n - 1; i >= 1; --i)
        M[i] = rhs[i] - upper[i] * M[i + 1];

    std::vector<Cubic> cubics(n);
    for (std::size_t i = 0; i < n; ++i) {
        cubics[i].a = v[i];
        cubics[i].b = (v[i + 1] - v[i]) / h[i] - h[i] * (2.0 * M[i] + M[i + 1]) / 6.0;
        cubics[i].c = M[i] / 2.0;
        cubics[i].d = (M[i + 1] - M[i]) / (6.0 * h[i]);
    }
    return cubics;
}

double CNaturalSpline::ParameterLength() const
{
    return m_knots.empty() ? 0.0 : m_knots.back();
}

int CNaturalSpline::SegmentAt(double t) const
{
    const auto it = std::upper_bound(m_knots.begin(), m_knots.end(), t);
    const int i = static_cast<int>(it - m_knots.begin()) - 1;
    return std::clamp(i, 0, static_cast<int>(m_x.size()) - 1);
}

CNaturalSpline::Point CNaturalSpline::Evaluate(double t) const
{
    if (!IsValid())
        return Point();
    if (t <= 0.0)
        return m_points.front();
    if (t >= m_knots.back())
        return m_points.back();
    const int i = SegmentAt(t);
    const double u = t - m_knots[i];
    return Point{m_x[i].Value(u), m_y[i].Value(u)};
}

double CNaturalSpline::Speed(double t) const
{
    const int i = SegmentAt(t);
    const double u = t - m_knots[i];
    return std::hypot(m_x[i].Slope(u), m_y[i].Slope(u));
}

// Length along the curve from t0 to t1; both lie in one integration step.
double CNaturalSpline::LengthBetween(double t0, double t1) const
{
    const double half = 0.5 * (t1 - t0);
    const double mid = 0.5 * (t0 + t1);
    double sum = 0.0;
    for (int k = 0; k < 5; ++k)
        sum += kGaussWeights[k] * Speed(mid + half * kGaussNodes[k]);
    return sum * half;
}

void CNaturalSpline::BuildArcLengthTable()
{
    m_tableT.assign(1, 0.0);
    m_tableS.assign(1, 0.0);
    for (std::size_t i = 0; i + 1 < m_knots.size(); ++i) {
        const double step = (m_knots[i + 1] - m_knots[i]) / kStepsPerSegment;
        for (int k = 1; k <= kStepsPerSegment; ++k) {
            const double t1 = k == kStepsPerSegment ? m_knots[i + 1] : m_knots[i] + k * step;
            m_tableS.push_back(m_tableS.back() + LengthBetween(m_tableT.back(), t1));
            m_tableT.push_back(t1);
        }
    }
}

double CNaturalSpline::ArcLength() const
{
    return IsValid() ? m_tableS.back() : 0.0;
}

// Parameter at which the length along the curve equals s: Newton steps on the length
// function inside the integration step that holds s, falling back to bisection whenever a
// step would leave the bracket.
double CNaturalSpline::ParameterAtLength(double s) const
{
    const auto it = std::upper_bound(m_tableS.begin(), m_tableS.end(), s);
    const std::size_t k =
        std::clamp<std::size_t>(it - m_tableS.begin(), 1, m_tableS.size() - 1) - 1;
    const double t0 = m_tableT[k];
    const double s0 = m_tableS[k];
    double lo = t0;
    double hi = m_tableT[k + 1];
    const double ds = m_tableS[k + 1] - s0;
    double t = ds > 0.0 ? t0 + (s - s0) / ds * (hi - lo) : t0;
    const double tolerance = 1e-13 * std::max(1.0, m_tableS.back());
    for (int iter = 0; iter < kMaxNewtonSteps; ++iter) {
        const double f = s0 + LengthBetween(t0, t) - s;
        if (std::fabs(f) <= tolerance)
            break;
        (f > 0.0 ? hi : lo) = t;
        const double speed = Speed(t);
        double next = speed > 0.0 ? t - f / speed : lo;
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        t = next;
    }
    return t;
}

bool CNaturalSpline::SampleEvenly(int m, std::vector<Point>& out) const
{
    out.clear();
    if (!IsValid() || m < 2)
        return false;
    out.reserve(m);
    out.push_back(m_points.front());
    const double total = ArcLength();
    for (int k = 1; k < m - 1; ++k)
        out.push_back(Evaluate(ParameterAtLength(total * k / (m - 1))));
    out.push_back(m_points.back());
    return true;
}
