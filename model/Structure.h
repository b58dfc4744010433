// The whole bridge: bridge details, structure-wide settings and the owned members (arches,
// abutments, piers, fill, road), their rebuild, drawing extent and file record.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/Abutment.h"
#include "model/Arch.h"
#include "model/DistributionParameters.h"
#include "model/DoublePoint.h"
#include "model/Fill.h"
#include "model/ModelTypes.h"
#include "model/Pier.h"
#include "model/Road.h"
#include "model/TrueShapeData.h"
#include "platform/Archive.h"
#include "platform/Rect.h"

// Raised by a loader that has already shown its own message for the fault or left it among
// the archive's notices: whoever catches it shows no second message.
class CReportedArchiveException : public CArchiveException {
public:
    explicit CReportedArchiveException(const std::string& what)
        : CArchiveException(ArchiveError::Format, what)
    {}
};

// The eight texts of the bridge details.
struct BridgeDetails {
    std::string bridgeNumber;
    std::string creatorName;
    std::string checkerName;
    std::string reviserName;
    std::string date;
    std::string bridgeName;
    std::string bridgeLocation;
    std::string companyName;
    friend bool operator==(const BridgeDetails&, const BridgeDetails&) = default;
};

// Arches are listed left to right; pier i stands between arch i and arch i + 1; abutment 0 is
// the left one, 1 the right one. Backing k belongs to arch k / 2, left side when k is even.
// Index arguments out of range throw std::invalid_argument.
class CStructure : public CObject {
    TOLVAN_DECLARE_SERIAL(CStructure)

public:
    static constexpr int DEFAULT_SEGMENTS = 40;
    // What a bridge file may hold, so that the largest bridge opens and recomputes within
    // about 1 GiB and a few seconds: at most MAX_ARCHES arches with MAX_RING_SEGMENTS ring
    // segments, piers of MAX_PIER_LEVELS levels (200 km of pier) and MAX_MEASURED_POINTS
    // measured intrados points in all.
    static constexpr int MAX_ARCHES = 1000;
    static constexpr int64_t MAX_RING_SEGMENTS = 200000;
    static constexpr int64_t MAX_PIER_LEVELS = 400000;
    static constexpr int64_t MAX_MEASURED_POINTS = 100000;

    // Defaults, two default abutments, no arches, piers, fill or road.
    CStructure();
    // A deep copy, as operator=; the new-bridge flag keeps its default.
    CStructure(const CStructure& other);
    // Deep copy of everything but the new-bridge flag; members' geometry waits for the next
    // rebuild. A road or fill absent in other is absent here afterwards.
    CStructure& operator=(const CStructure& other);
    ~CStructure() override;

    // Whether the document counts as modified: input values only (not the passive switch, the
    // distribution parameters, the flags, the extent or the force scale).
    bool operator==(const CStructure& other) const;
    bool operator!=(const CStructure& other) const { return !(*this == other); }

    // ---- bridge details and structure-wide settings ----
    const BridgeDetails& GetDetails() const { return m_details; }
    void SetDetails(const BridgeDetails& details) { m_details = details; }
    bool GetSameBackingForAll() const { return m_sameBackingForAll; }
    void SetSameBackingForAll(bool same) { m_sameBackingForAll = same; }
    bool GetSameBaseLevelForAll() const { return m_sameBaseLevelForAll; }
    void SetSameBaseLevelForAll(bool same) { m_sameBaseLevelForAll = same; }
    bool GetSameBatterForAll() const { return m_sameBatterForAll; }
    void SetSameBatterForAll(bool same) { m_sameBatterForAll = same; }

    int GetSkewAngle() const { return m_skewAngle; }
    SkewMode GetSkewMode() const { return m_skewMode; }
    // Stores the skew and gives it to every arch.
    void SetSkew(int angle, SkewMode mode);
    int GetAvailableWidth() const { return m_availableWidth; } // mm
    void SetAvailableWidth(int width) { m_availableWidth = width; }
    DistributionMode GetDistributionMode() const { return m_distributionMode; }
    void SetDistributionMode(DistributionMode mode) { m_distributionMode = mode; }
    LiveLoadPressure GetLiveLoadPressure() const { return m_liveLoadPressure; }
    void SetLiveLoadPressure(LiveLoadPressure pressure) { m_liveLoadPressure = pressure; }
    const CDistributionParameters& GetDistributionParameters() const { return m_parameters; }
    CDistributionParameters& GetDistributionParameters() { return m_parameters; }
    void SetDistributionParameters(const CDistributionParameters& p) { m_parameters = p; }

    // The structure's own switch, whatever the number of arches.
    bool GetPassivePressureSwitch() const { return m_passivePressure; }
    // Two or more arches: the structure's switch; one arch: that arch's switch; none: throws.
    bool IsPassivePressureOn() const;
    // Stores the switch and gives it to every arch.
    void SetPassivePressure(bool on);
    // The passive-pressure proportion of every arch; added, inserted and appended arches take
    // it too. Not stored in the file and not compared.
    double GetPassivePressureLimit() const { return m_passiveLimit; }
    // Stores the proportion and gives it to every arch.
    void SetPassivePressureLimit(double proportion);

    int GetSegmentCount() const { return m_segments; }
    // Stores n and gives it to every arch (a changed count reallocates and regenerates it).
    void SetSegmentCount(int n);

    bool IsNewBridge() const { return m_newBridge; }
    void SetNewBridge(bool isNew) { m_newBridge = isNew; }
    // Left, low edge (top), right, high edge (bottom) in mm; see ComputeExtent.
    const CRect& GetExtent() const { return m_extent; }
    double GetForceScale() const { return m_forceScale; }
    void SetForceScale(double scale) { m_forceScale = scale; }

    // ---- arches ----
    int GetArchCount() const { return static_cast<int>(m_arches.size()); }
    // Null when there are no arches.
    CArch* GetArch(int i);
    const CArch* GetArch(int i) const;
    // True when there is an arch and none has the unset shape.
    bool HasArchShapes() const;
    // Arch shapes set, a pier wherever two arches meet, a fill and a road.
    bool IsComplete() const;
    void SetThrustAdjustment(int i, int active, double hFactor, double vFactor, double position);
    // Every arch's thrust adjustment inactive (H and V factors 0, position 1).
    void ClearThrustAdjustments();
    // Appends a circular arch with zero dimensions, strength 5.0 MPa and unit weight 20.0.
    void AddArch();
    // A new arch with the structure's segment count and a copy of trueShape (the caller keeps
    // its own), placed at i when before is set, else at i + 1.
    void InsertArch(int i, bool before, const ArchInputs& inputs,
                    const CTrueShapeData* trueShape = nullptr);
    // Takes arch i off the list; the caller owns it.
    std::unique_ptr<CArch> RemoveArch(int i);
    void AppendArch(std::unique_ptr<CArch> arch);
    // Every arch's extrados joint points (n + 1 each), arch after arch; arches without
    // geometry add none.
    Polyline GetExtradosPoints() const;

    // ---- supports ----
    CAbutment& GetAbutment(int i);
    const CAbutment& GetAbutment(int i) const;
    const std::array<CDoublePoint, CAbutment::OUTLINE_POINTS>& GetAbutmentOutline(int i) const;
    void SetAbutment(int i, bool exists, double baseLevel, double thickness, double unitWeight,
                     double strength);
    void SetAbutmentExists(int i, bool exists);
    int GetPierCount() const { return static_cast<int>(m_piers.size()); }
    CPier& GetPier(int i);
    const CPier& GetPier(int i) const;
    void InsertPier(int i, bool before, double baseLevel, double topThickness, int batter,
                    double unitWeight, double strength);
    // Takes pier i off the list; the caller owns it.
    std::unique_ptr<CPier> RemovePier(int i);
    void AppendPier(std::unique_ptr<CPier> pier);
    // The support at the left of arch k: 0 the left abutment, the arch count the right one,
    // otherwise pier k - 1.
    CSupport& GetSupport(int k);
    const CSupport& GetSupport(int k) const;

    // ---- backings ----
    // Left and right backing of arch 0, then of arch 1, ...; an arch lacking a backing gives
    // a null entry.
    std::vector<CBacking*> GetBackings();
    std::vector<const CBacking*> GetBackings() const;
    // Polygon of backing k; empty when that backing is missing.
    Polyline GetBackingPolygon(int k) const;
    // Replaces backing k by a new one with these values.
    void SetBacking(int k, BackingType type, double width, double height, double unitWeight);

    // ---- fill and road (either may be absent) ----
    CFill* GetFill() { return m_fill.get(); }
    const CFill* GetFill() const { return m_fill.get(); }
    // A new fill; the angle is kept in whole degrees.
    void SetFill(double unitWeight, double angle);
    CRoad* GetRoad() { return m_road.get(); }
    const CRoad* GetRoad() const { return m_road.get(); }
    // A new road with these values (overlay-as-track cleared), then ComputeExtent.
    void SetRoad(RoadMethod method, const Polyline& points, int count, double surfacingDepth,
                 double surfacingUnitWeight, double overlayDepth, double overlayUnitWeight);
    // The road's overlay-as-railway-track flag; false without a road.
    bool GetOverlayAsTrack() const;
    // Sets the road's flag; nothing without a road.
    void SetOverlayAsTrack(bool onTrack);

    // ---- top outlines ----
    // Backing corners and extrados outline points over arch i, base corners when withBase.
    Polyline GetArchProfile(int i, bool withBase) const;
    // The same over all arches, with the outer base corners only.
    Polyline GetBridgeProfile() const;

    // ---- rebuild, in this order ----
    void RebuildArches();
    void RebuildSupports();
    void RebuildBackings();
    void RebuildRoad();
    void RebuildFill();
    void ComputeExtent();
    // All six steps above.
    void RebuildGeometry();
    // Levels RebuildSupports gives the piers from the arches' current geometry.
    int64_t CountPierLevels() const;
    // Points of every arch's measured shape.
    int64_t CountMeasuredPoints() const;
    // Throws CArchiveException(ArchiveError::Format) naming the count when the bridge holds
    // more than a bridge file may (arches, ring segments, road points, and the pier levels
    // of the current geometry). Storing checks first, so no file is written that would not
    // open again.
    void CheckFileLimits() const;
    // Outline of the fill from the arches' extrados and the road's lowest line, whole mm;
    // empty without a road line or an arch with geometry.
    std::vector<CPoint> BuildFillOutline() const;

    // The structure record of the bridge file, written inline by the document after its
    // header. Loading replaces the record's content and keeps the header's fields (skew,
    // available width, codes) already set; it throws CArchiveException(ArchiveError::Format)
    // for a malformed record and CReportedArchiveException after a notice of a null arch. It
    // shows nothing: its notices are left on the archive. A structure whose load failed holds
    // part of the record and is to be discarded.
    void Serialize(CArchive& ar) override;

private:
    void CopyMembers(const CStructure& other);
    bool MembersEqual(const CStructure& other) const;
    void CheckArchIndex(int i) const;
    void CheckPierIndex(int i) const;
    void CheckAbutmentIndex(int i) const;
    void CheckBackingIndex(int k) const;
    static std::size_t InsertPosition(int i, bool before, std::size_t size);
    bool SupportHasGeometry(int k) const;
    CDoublePoint BackingBasePoint(int i, int side) const;
    void AppendArchProfile(const CArch& arch, bool leftBase, bool rightBase,
                           Polyline& profile) const;
    std::vector<int> ArchesWithGeometry() const;
    int LowestCrownLevel() const;

    void Store(CArchive& ar);
    void Load(CArchive& ar);
    void StoreMembers(CArchive& ar);
    void LoadTexts(CArchive& ar);
    void LoadRoad(CArchive& ar);
    void LoadFill(CArchive& ar);
    void LoadExtent(CArchive& ar);
    void LoadArches(CArchive& ar, int count);
    void LoadAbutments(CArchive& ar);
    void LoadPiers(CArchive& ar, int count);
    void LoadBackings(CArchive& ar);

    bool m_sameBackingForAll = true;
    bool m_sameBaseLevelForAll = true;
    bool m_sameBatterForAll = true;
    BridgeDetails m_details;
    int m_skewAngle = 0; // degrees
    SkewMode m_skewMode = SkewMode::CentresOnSquare;
    int m_availableWidth = 0; // mm
    DistributionMode m_distributionMode = DistributionMode::CS454;
    LiveLoadPressure m_liveLoadPressure = LiveLoadPressure::Active;
    bool m_passivePressure = false;
    double m_passiveLimit = CArch::DEFAULT_PASSIVE_LIMIT;
    CDistributionParameters m_parameters;
    int m_segments = DEFAULT_SEGMENTS;
    std::vector<std::unique_ptr<CArch>> m_arches;
    std::array<std::unique_ptr<CAbutment>, 2> m_abutments;
    std::vector<std::unique_ptr<CPier>> m_piers;
    std::unique_ptr<CFill> m_fill;
    std::unique_ptr<CRoad> m_road;
    bool m_newBridge = true;
    CRect m_extent;
    double m_forceScale = 0.0;
};
