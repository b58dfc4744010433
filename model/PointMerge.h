// Merging two point lists so that each has a point at every x of the other, as the road's
// lines and the bridge profile are merged.
#pragma once

#include "model/DoublePoint.h"

// The list with a point inserted at the x of every point, in their order: each goes in after
// every point whose x is not right of it, at the level of the segment between its neighbours
// then, or beyond the first or last point along startSlope or endSlope.
Polyline WithPointsAt(const Polyline& list, const Polyline& points, double startSlope,
                      double endSlope);
