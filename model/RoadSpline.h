// Cubic spline of the spline road through the engineer's points, with end slopes equal to
// the end chords and values truncated to whole millimetres.
#pragma once

#include <vector>

#include "model/DoublePoint.h"

class RoadSpline {
public:
    // Fits the spline through points with strictly increasing x. With fewer than two points,
    // x not strictly increasing or a value that is not finite the spline is not valid.
    explicit RoadSpline(const Polyline& points);

    bool IsValid() const { return !m_x.empty(); }
    // The value at x held within the points' range, truncated towards zero to a whole mm;
    // 0 for a spline that is not valid.
    double Evaluate(double x) const;

private:
    static bool CanFit(const Polyline& points);
    static double Truncate(double v);
    static std::vector<double> SolveSecondDerivatives(const std::vector<double>& h,
                                                      const std::vector<double>& d);
    void SetCoefficients(const Polyline& points, const std::vector<double>& h,
                         const std::vector<double>& d, const std::vector<double>& m);

    std::vector<double> m_x; // knots; segment i has the coefficients at index i
    std::vector<double> m_y; // levels at the knots, the constant terms of the segments
    std::vector<double> m_b;
    std::vector<double> m_c;
    std::vector<double> m_e;
};
