// Where a road as the engineer entered it runs below the extrados of an arch: the road page
// refuses a bridge whose road surface lies inside the masonry.
#pragma once

#include <optional>

class CRoad;
class CStructure;

// A place where the road's surface lies below an arch's extrados (levels in mm).
struct RoadBelowExtrados {
    int arch = 0;   // index
    int point = -1; // index of the road point there, or -1 between the points
    double x = 0.0;
    double surface = 0.0;
    double extrados = 0.0;
};

// The first road point from the left whose surface lies below an arch's extrados, else the
// place where the surface runs deepest below one; none when the road clears every arch.
// The road's lines are built here, not lifted above the bridge as the assessment lifts them.
std::optional<RoadBelowExtrados> FindRoadBelowExtrados(const CStructure& structure,
                                                       const CRoad& road);
