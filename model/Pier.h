// Pier between two neighbouring arches: record, outline and per-level layout, hit polygon,
// and the values its check fills.
#pragma once

#include <array>
#include <vector>

#include "model/Support.h"
#include "platform/Rect.h"

// Values of the pier check that are not per level; 0 until first set.
struct PierCheckValues {
    double deadM = 0.0; // moment of the material above the pier top
    double deadV = 0.0; // weight of the material above the pier top (negative)
    double liveH = 0.0; // sums of the axle load shares on the pier top
    double liveV = 0.0;
    double liveM = 0.0; // about the pier's top centre
};

// Per-level arrays, L + 1 entries each, level 0 at the top.
struct PierLevelValues {
    std::vector<double> level;          // mm
    std::vector<double> width;          // m
    std::vector<double> area;           // m2 per metre width
    std::vector<double> horizontalLoad; // kN, 0
    std::vector<double> weight;         // load added at the level
    std::vector<double> h;              // cumulative forces and moment from the top
    std::vector<double> v;
    std::vector<double> m;
    std::vector<double> eccentricity; // m
    std::vector<double> edgeDistance; // m
};

class CPier : public CSupport {
    TOLVAN_DECLARE_SERIAL(CPier)

public:
    static constexpr int OUTLINE_POINTS = 8;
    static constexpr int HIT_POINTS = 6;
    static constexpr double LEVEL_STEP = 500.0; // mm, nominal height of one level

    // For loading: every value 0, no levels.
    CPier();
    CPier(double baseLevel, double topThickness, int batter, double unitWeight, double strength);
    // Copies the input values and the two top corners; the rest waits for the next rebuild.
    CPier(const CPier& other);
    CPier& operator=(const CPier&) = delete;

    void Serialize(CArchive& ar) override;

    // From the right springing joint of the arch on the left (intrados, extrados) and the
    // left springing joint of the arch on the right.
    void BuildGeometry(const CDoublePoint& leftIntrados, const CDoublePoint& leftExtrados,
                       const CDoublePoint& rightIntrados, const CDoublePoint& rightExtrados);
    // The number of levels BuildGeometry gives the pier between these springing points.
    int LevelsBetween(const CDoublePoint& leftIntrados, const CDoublePoint& rightIntrados) const;
    // Reallocates every per-level array (zeros) when the number of levels changes.
    void SetSegmentCount(int levels);

    int GetBatter() const { return m_batter; }
    void SetBatter(int batter) { m_batter = batter; }
    bool HasSoundNeighbours() const { return m_soundNeighbours != 0; }
    void SetSoundNeighbours(bool sound) { m_soundNeighbours = sound ? 1 : 0; }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    int GetSegmentCount() const { return m_levels; }
    double GetLevelHeight() const { return m_levelHeight; } // m
    const CDoublePoint& GetLeftTopCorner() const { return m_leftTopCorner; }
    const CDoublePoint& GetRightTopCorner() const { return m_rightTopCorner; }
    const CDoublePoint& GetTopCentre() const { return m_topCentre; }
    const std::array<CDoublePoint, OUTLINE_POINTS>& GetOutline() const { return m_outline; }
    const std::array<CPoint, HIT_POINTS>& GetHitPolygon() const { return m_hitPolygon; }
    const CRect& GetExtent() const { return m_extent; }

    // Stepped outline by levels: down the left face, back up the right face (2L + 2 points).
    const std::vector<CDoublePoint>& GetLevelOutline() const { return m_levelOutline; }
    // Edges of the compressed zone per level, laid out like the level outline.
    const std::vector<CDoublePoint>& GetZoneOutline() const { return m_zoneOutline; }
    std::vector<CDoublePoint>& GetZoneOutline() { return m_zoneOutline; }
    const PierLevelValues& GetLevelValues() const { return m_levelValues; }
    PierLevelValues& GetLevelValues() { return m_levelValues; }
    const PierCheckValues& GetCheckValues() const { return m_checkValues; }
    PierCheckValues& GetCheckValues() { return m_checkValues; }

    // Compares unit weight, strength, base level, top thickness and batter.
    bool operator!=(const CPier& other) const;
    bool operator==(const CPier& other) const { return !(*this != other); }

private:
    void BuildOutline(const CDoublePoint& p1, const CDoublePoint& p2, const CDoublePoint& p3,
                      const CDoublePoint& p4, double top);
    void BuildExtent(const CDoublePoint& p2, const CDoublePoint& p3, double top);
    void BuildLevels(double top);
    void BuildHitPolygon();

    int m_batter = 0; // face slope 1 in n; 0 vertical
    int m_soundNeighbours = 0;
    double m_levelHeight = 0.0; // m
    CDoublePoint m_leftTopCorner;
    CDoublePoint m_rightTopCorner;
    CDoublePoint m_topCentre;
    std::array<CDoublePoint, OUTLINE_POINTS> m_outline{};
    PierCheckValues m_checkValues;
    int m_levels = 0;
    PierLevelValues m_levelValues;
    std::vector<CDoublePoint> m_levelOutline;
    std::vector<CDoublePoint> m_zoneOutline;
    std::array<CPoint, HIT_POINTS> m_hitPolygon{};
    CRect m_extent;
    int m_index = 0;
};
