// Stateless helpers shared by the model, the engine, the views and the input code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/DoublePoint.h"

double RoundUpToMultiple(int a, int b);
double RoundDownToMultiple(int a, int b);

// Nearest whole number, halves away from zero.
int RoundToInt(double v);
// Whole number towards zero, held within the int range (NaN gives 0).
int TruncateToInt(double v);

bool InterpolateSegment(double x, const CDoublePoint& p1, const CDoublePoint& p2, double& y);
bool Interpolate(double x, const Polyline& points, double& y);
bool InterpolateEx(double x, const Polyline& points, double& y, int& lo, int& hi);
double InterpolateClamped(double x, const Polyline& points);

Polyline ClipPolyline(const Polyline& points, double a, double b);
Polyline GetPolylineBetween(double a, double b, const Polyline& points);

bool IntersectSegments(const CDoublePoint& a1, const CDoublePoint& a2, const CDoublePoint& b1,
                       const CDoublePoint& b2, CDoublePoint& out);
bool IntersectSegmentWithVertical(const CDoublePoint& p1, const CDoublePoint& p2, double x,
                                  CDoublePoint& out);
bool LineIntersection(const CDoublePoint& p1, const CDoublePoint& p2, const CDoublePoint& q1,
                      const CDoublePoint& q2, CDoublePoint& out);
bool IntersectLines(const Polyline& a, int i1, int i2, const Polyline& b, int j1, int j2,
                    CDoublePoint& out);

CDoublePoint CircleCentreThroughPoints(const CDoublePoint& p1, const CDoublePoint& p2,
                                       const CDoublePoint& p3);

double TurnAngle(const CDoublePoint& p1, const CDoublePoint& p2, const CDoublePoint& p3);
// Throws std::invalid_argument("The points p1 and p2 cannot be the same.") when p1 == p2.
CDoublePoint PointAtBearing(const CDoublePoint& p1, const CDoublePoint& p2, double r,
                            double angleDeg);
CDoublePoint BisectorPoint(const CDoublePoint& p1, const CDoublePoint& p2, const CDoublePoint& p3,
                           double r);

Polyline DecimatePoints(const Polyline& points, int n);
Polyline OffsetHalfArchExtrados(const Polyline& points, double thicknessSpringing,
                                double thicknessCrown, int step, const CDoublePoint& direction);
Polyline ProjectJointsOntoExtrados(const Polyline& joints, const Polyline& fine);

std::string IntToString(int32_t v);
// A value as a table cell or an edit shows it: cut to a whole number towards zero.
std::string WholeNumberText(double value);
// The text without leading and trailing white space of the C locale.
std::string TrimWhiteSpace(const std::string& text);
// Keeps the first of each run of consecutive points that round to the same whole millimetres.
Polyline MergeSameMillimetre(const Polyline& points);
bool SplitString(const std::string& text, const std::string& separator,
                 std::vector<std::string>& pieces);
bool ParseInt(const std::string& text, int& out);
bool ParseNonNegativeDouble(const std::string& text, double& out);
