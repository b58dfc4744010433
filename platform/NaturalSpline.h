// Natural cubic spline through points in the plane, with sampling at even distances along
// the curve.
#pragma once

#include <vector>

// Parametric curve (x(t), y(t)) through points P0..Pn in order. The parameter is the
// cumulative chord length: t0 = 0, t(i+1) = t(i) + |P(i+1) - P(i)|. x(t) and y(t) are each a
// cubic on every [t(i), t(i+1)], twice continuously differentiable, with second derivative 0
// at t0 and tn (natural end conditions). Two points give the straight line between them.
class CNaturalSpline {
public:
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };

    // Builds the curve; a point equal to its predecessor is merged with it. False, leaving no
    // curve, when fewer than two distinct points remain or a coordinate is not finite.
    bool Build(const std::vector<Point>& points);

    bool IsValid() const { return !m_knots.empty(); }
    // Parameter of the last point (the sum of the chord lengths); 0 without a curve.
    double ParameterLength() const;
    // Point at parameter t, clamped to [0, ParameterLength()]; (0, 0) without a curve.
    Point Evaluate(double t) const;
    // Length measured along the curve; 0 without a curve.
    double ArcLength() const;
    // m points at equal distances along the curve, the first and last being the first and
    // last points given. False, with out empty, without a curve or when m < 2.
    bool SampleEvenly(int m, std::vector<Point>& out) const;

private:
    // x(t) = a + b*u + c*u^2 + d*u^3 with u = t - t(i) on segment i; likewise y.
    struct Cubic {
        double a = 0.0;
        double b = 0.0;
        double c = 0.0;
        double d = 0.0;
        double Value(double u) const { return a + u * (b + u * (c + u * d)); }
        double Slope(double u) const { return b + u * (2.0 * c + u * 3.0 * d); }
    };

    static std::vector<Cubic> FitCoordinate(const std::vector<double>& t,
                                            const std::vector<double>& v);
    void BuildArcLengthTable();
    int SegmentAt(double t) const;
    double Speed(double t) const;
    double LengthBetween(double t0, double t1) const;
    double ParameterAtLength(double s) const;

    std::vector<double> m_knots;
    std::vector<Point> m_points;
    std::vector<Cubic> m_x;
    std::vector<Cubic> m_y;
    // Parameter and length along the curve at the ends of the integration steps.
    std::vector<double> m_tableT;
    std::vector<double> m_tableS;
};
