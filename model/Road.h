// The road over the bridge: its level lines above the structure's profile, the road region
// for drawing and hit tests, level look-ups for the loads and the road record.
#pragma once

#include <memory>
#include <vector>

#include "model/DoublePoint.h"
#include "model/ModelTypes.h"
#include "platform/Archive.h"
#include "platform/Rect.h"

class CRoad : public CObject {
    TOLVAN_DECLARE_SERIAL(CRoad)

public:
    // Largest number of road points accepted from a file.
    static constexpr int MAX_POINTS = 100000;

    CRoad() = default;
    // Copies the first count points (count is held within the list); the overlay-as-track flag
    // starts cleared and the lines stay empty until BuildLines.
    CRoad(RoadMethod method, const Polyline& points, int count, double surfacingDepth,
          double surfacingUnitWeight, double overlayDepth, double overlayUnitWeight);
    // Copies the input values; lines, polygon and rectangle wait for the next BuildLines.
    CRoad(const CRoad& other);
    CRoad& operator=(const CRoad&) = delete;

    // A one-point road has its point's x set to 0 before it is written.
    void Serialize(CArchive& ar) override;

    // Rebuilds the three lines, the rectangle and the polygon over the structure's top
    // profile, which is extended in place by 100 mm at each end. firstExtrados and
    // lastExtrados are the end points of the arches' extrados (copied, so they may be
    // points of the profile); segmentsPerArch sets the
    // sampling of the circular and spline roads. An empty profile, or too few usable points
    // for the method, leaves the lines empty.
    void BuildLines(Polyline& profile, CDoublePoint firstExtrados, CDoublePoint lastExtrados,
                    int segmentsPerArch);

    // Levels at x, interpolated and extended beyond the ends; at a vertical step the later
    // point's level. An empty line has level 0.
    double GetSurfaceLevel(double x) const;
    double GetOverlayBaseLevel(double x) const;
    double GetSurfacingBaseLevel(double x) const;
    // Level of the line the loads run on: the overlay base line when the overlay is taken as
    // railway track, else the surface line. 0 when that line is empty.
    double GetRunningLevel(double x) const;
    // (x, running level at x + offset); offset is the wheel radius in mm.
    CDoublePoint GetPointAt(double x, int offset) const;

    // The part of a line from x = a to x = b with both ends on it (extended beyond its ends);
    // empty when the line has fewer than two points.
    Polyline GetSurfaceLineBetween(double a, double b) const;
    Polyline GetOverlayBaseLineBetween(double a, double b) const;
    Polyline GetLowestLineBetween(double a, double b) const;

    bool GetOverlayAsTrack() const { return m_overlayAsTrack; }
    void SetOverlayAsTrack(bool onTrack) { m_overlayAsTrack = onTrack; }
    // Number of arches written into the record; set by the structure before storing.
    void SetArchCount(int count) { m_archCount = count; }

    RoadMethod GetMethod() const { return m_method; }
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    const Polyline& GetPoints() const { return m_points; }
    double GetSurfacingDepth() const { return m_surfacingDepth; }
    double GetSurfacingUnitWeight() const { return m_surfacingUnitWeight; }
    double GetOverlayDepth() const { return m_overlayDepth; }
    double GetOverlayUnitWeight() const { return m_overlayUnitWeight; }
    bool HasOverlay() const { return m_overlayDepth > 0.0; }

    // Top of the overlay, top of the surfacing (the road level line), base of the surfacing.
    const Polyline& GetSurfaceLine() const { return m_surfaceLine; }
    const Polyline& GetOverlayBaseLine() const { return m_overlayBaseLine; }
    const Polyline& GetLowestLine() const { return m_lowestLine; }
    // Surface line left to right, then the lowest line right to left, in whole mm.
    const std::vector<CPoint>& GetPolygon() const { return m_polygon; }
    // left, low edge (top), right, high edge (bottom); whole mm cut towards zero.
    const CRect& GetRect() const { return m_rect; }
    // Working values of the three-point road.
    const CDoublePoint& GetCircleCentre() const { return m_circleCentre; }
    double GetCircleRadius() const { return m_circleRadius; }

    // Compares method, flag, the layer values and the points (for the one-point road only
    // the first point's level). Doubles are compared exactly.
    bool operator!=(const CRoad& other) const;
    bool operator==(const CRoad& other) const { return !(*this != other); }

private:
    void BuildByMethod(const Polyline& profile, const CDoublePoint& a, const CDoublePoint& b,
                       int segmentsPerArch);
    void BuildStraightLines(const CDoublePoint& p1, const CDoublePoint& p2, const Polyline& profile,
                            const CDoublePoint& a, const CDoublePoint& b);
    void BuildCircularLines(const Polyline& profile, const CDoublePoint& a, const CDoublePoint& b,
                            int segmentsPerArch);
    void BuildSplineLines(const Polyline& profile, const CDoublePoint& a, const CDoublePoint& b,
                          int segmentsPerArch);
    void BuildLinesFromPolyline(const Polyline& profile, const Polyline& road,
                                const CDoublePoint& a, const CDoublePoint& b);
    void SetLayerLines(const Polyline& level);
    void RaiseLinesAboveProfile(const Polyline& profile);
    void ExtendLinesAtEnds(const CDoublePoint& a, const CDoublePoint& b);
    void ClearLines();
    void ComputeRect();
    void BuildPolygon();
    void Store(CArchive& ar);
    void Load(CArchive& ar);
    void SkipLegacyGroups(CArchive& ar, int32_t groups);

    std::vector<CPoint> m_polygon;
    RoadMethod m_method = RoadMethod::OnePoint;
    double m_surfacingDepth = 0.0;      // mm below the road level line
    double m_surfacingUnitWeight = 0.0; // kN/m3
    double m_overlayDepth = 0.0;        // mm above the road level line
    double m_overlayUnitWeight = 0.0;   // kN/m3
    Polyline m_points;                  // the engineer's points, sorted by x
    bool m_overlayAsTrack = false;      // kept in the document header, not in the record
    CRect m_rect;
    Polyline m_surfaceLine;
    Polyline m_overlayBaseLine;
    Polyline m_lowestLine;
    double m_circleRadius = 0.0;
    CDoublePoint m_circleCentre;
    int m_archCount = 0;
};

// Reads a road object reference (null or a CRoad record).
CArchive& operator>>(CArchive& ar, std::unique_ptr<CRoad>& road);
