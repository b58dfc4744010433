// Generators of the arch ring by shape: intrados and extrados points of joints 0..N-1,
// from the left springing to the right springing.
#pragma once

#include <vector>

#include "model/ArchInputs.h"
#include "model/DoublePoint.h"
#include "model/ModelTypes.h"

// Each generator resizes intrados and extrados to N points (N = n + 1, n even) and fills them
// from the arch's springing point, span, rise, quarter rise (three-centred and pointed), ring
// thicknesses and skew (the flat arch takes neither rise nor skew and the crown thickness
// throughout; the pointed arch takes no skew). It returns false, leaving both arrays empty,
// when no arch can be built from the values (a zero rise, a quarter rise outside the shape's
// range, a joint normal that misses the extrados, or any point that is not finite).
bool MakeCircularArch(const ArchInputs& arch, int N, Polyline& intrados, Polyline& extrados);
bool MakeEllipticArch(const ArchInputs& arch, int N, Polyline& intrados, Polyline& extrados);
bool MakeThreeCentredArch(const ArchInputs& arch, int N, Polyline& intrados, Polyline& extrados);
bool MakePointedArch(const ArchInputs& arch, int N, Polyline& intrados, Polyline& extrados);
bool MakeFlatArch(const ArchInputs& arch, int N, Polyline& intrados, Polyline& extrados);

// The level, rounded, of the circle through both springings and the crown at the quarter point
// (span / 4 cut to whole millimetres): below it a three-centred arch has no springing circle,
// and a pointed arch of that rise no point.
int CircleQuarterLevel(double span, double rise);

// Stretch of the span by the skew: 1/cos for CentresOnSquare, cos for CentresOnSkew.
double SkewFactor(SkewMode skewMode, int skewAngle);

// Quarter ellipse from (0, 0) to the crown (a, b), centre (a, -c); m points equally spaced
// in the parameter; d receives the outward unit normal at the springing.
Polyline MakeQuarterEllipse(double a, double b, int m, double c, CDoublePoint& d);
CDoublePoint EllipsePoint(double A, double B, double theta, double k);
// Two-circle half arch of m points from (0, 0) to the crown (S/2, H); empty when the values
// give no pair of circles (or m < 2).
Polyline MakeThreeCentredHalfArch(double S, double H, double Q, int m);
