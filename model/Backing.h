// Backing behind an arch springing: record, geometry from the arch and its support, queries.
#pragma once

#include <vector>

#include "model/DoublePoint.h"
#include "model/ModelTypes.h"
#include "platform/Archive.h"

class IArchRing;

class CBacking : public CObject {
    TOLVAN_DECLARE_SERIAL(CBacking)

public:
    // For loading: every value 0, type None, no polygon.
    CBacking();
    CBacking(BackingType type, double width, double height, double unitWeight);
    // Copies the input values, touch joint, touch point and polygon; the rest is rebuilt.
    CBacking(const CBacking& other);
    CBacking& operator=(const CBacking&) = delete;

    void Serialize(CArchive& ar) override;

    // side 0: left springing of the arch, 1: right. The base point comes from the support.
    void BuildGeometry(const IArchRing& arch, const CDoublePoint& basePoint, int side,
                       bool supportIsAbutment);
    // Replaces the polygon by k points at the origin when k differs from its count.
    void SetPointCount(int k);
    // Level of the top line at x; false when x lies outside it.
    bool GetTopLevel(double x, double& level) const;
    // Height of the top line above `level` at x; 0 outside the top line.
    double GetHeightAbove(double x, double level, bool allowNegative) const;

    BackingType GetType() const { return m_type; }
    double GetWidth() const { return m_width; }   // mm; below 0.5 means half the span
    double GetHeight() const { return m_height; } // mm above the springing level
    double GetUnitWeight() const { return m_unitWeight; }
    void SetType(BackingType type) { m_type = type; }
    void SetHeight(double height) { m_height = height; }
    void SetUnitWeight(double unitWeight) { m_unitWeight = unitWeight; }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    double GetTopLevel() const { return m_topLevel; }
    int GetTouchJoint() const { return m_touchJoint; }
    int GetOutlineCount() const { return m_outlineCount; }
    CDoublePoint GetTouchPoint() const { return m_touchPoint; }
    const CDoublePoint& GetBackCorner() const { return m_backCorner; }
    const CDoublePoint& GetFrontCorner() const { return m_frontCorner; }
    const CDoublePoint& GetBaseCorner() const { return m_baseCorner; }
    const CDoublePoint& GetSpringingCorner() const { return m_springingCorner; }
    const std::vector<CDoublePoint>& GetPolygon() const { return m_polygon; }
    int GetPointCount() const { return static_cast<int>(m_polygon.size()); }

    // Compares type, width, height and unit weight.
    bool operator!=(const CBacking& other) const;
    bool operator==(const CBacking& other) const { return !(*this != other); }

private:
    struct Walk;
    Walk MakeWalk(const IArchRing& arch, const CDoublePoint& basePoint, int side) const;
    void BuildNone(const Walk& w);
    void BuildFlatTop(const Walk& w);
    CDoublePoint FlatTopTouchPoint(const Walk& w, int i, bool onWidth, double f) const;
    void BuildTangential(const Walk& w);
    CDoublePoint TangentialBackCorner(const Walk& w);
    void BuildPolygon(const Walk& w);
    // Ends of the top line: the one with the smaller x first.
    void TopLineEnds(CDoublePoint& a, CDoublePoint& z) const;

    BackingType m_type = BackingType::None;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_unitWeight = 0.0;
    int m_index = 0;
    double m_topLevel = 0.0;
    int m_touchJoint = 0;
    int m_outlineCount = 0;
    CDoublePoint m_touchPoint;
    CDoublePoint m_backCorner;
    CDoublePoint m_frontCorner;
    CDoublePoint m_baseCorner;
    CDoublePoint m_springingCorner;
    std::vector<CDoublePoint> m_polygon;
};
