// One arch span of the bridge: the engineer's values, the ring geometry generated from them,
// the join with its neighbours and the results that the assessment fills.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/ArchInputs.h"
#include "model/ArchResults.h"
#include "model/ArchRing.h"
#include "model/Backing.h"
#include "model/DoublePoint.h"
#include "model/ModelTypes.h"
#include "model/TrueShapeData.h"
#include "platform/Archive.h"
#include "platform/Rect.h"

// The user's adjustment of the final thrust (factors of the crown thrust, position 0..1).
struct ThrustAdjustment {
    int32_t active = 0;
    double hFactor = 0.0;
    double vFactor = 0.0;
    double position = 1.0;
    friend bool operator==(const ThrustAdjustment&, const ThrustAdjustment&) = default;
};

// Joints 0..n run from the left springing, the crown at n/2; segment j lies between joints j
// and j + 1. Side 0 is the left springing, any other side the right one. Millimetres, y up.
class CArch final : public CObject, public IArchRing {
    TOLVAN_DECLARE_SERIAL(CArch)

public:
    static constexpr int HINGE_COUNT = ArchResults::HINGE_COUNT;
    // The passive-pressure proportion of a new arch.
    static constexpr double DEFAULT_PASSIVE_LIMIT = 0.3;

    // Defaults only: no arrays, no backings, no measured shape.
    CArch();
    // Takes the measured shape (may be null); creates two None backings of the unit weight.
    CArch(int segments, const ArchInputs& inputs,
          std::unique_ptr<CTrueShapeData> trueShape = nullptr);
    // Copies the input values, backings, measured shape, segment count, thrust adjustment,
    // passive switch and proportion; skew, geometry and results start afresh (regenerate
    // before use).
    CArch(const CArch& other);
    CArch& operator=(const CArch&) = delete;
    ~CArch() override;

    // The arch record of the bridge file. Loading throws CArchiveException(Format) for a shape
    // code out of range, a bad segment count, a value outside its range (FileLimits.h; values
    // the shape computes need only be finite) or a measured-shape arch without its shape. A
    // springing thinner than the crown is made as thick, with a notice on the archive.
    void Serialize(CArchive& ar) override;

    // Input values only; doubles compared exactly.
    bool operator==(const CArch& other) const;
    bool operator!=(const CArch& other) const { return !(*this == other); }

    // ---- geometry ----
    // Replaces every array, the thrust lines, hinges and envelope for the current count.
    void AllocateArrays();
    // Builds the ring for the shape. False when the shape's values give no arch (also a ring
    // reaching beyond 10^12 mm, or a span, rise or quarter rise from it that is not finite):
    // the arch then has no geometry (HasGeometry) and its point arrays hold zeros.
    bool GenerateGeometry();
    // Whether the point arrays hold a generated ring.
    bool HasGeometry() const override { return m_hasGeometry; }
    // Called on the left arch of a pair over a pier: cuts both rings where their extrados cross.
    ArchJoinResult JoinNextArch(CArch& right);
    // Stores one corner and its segment, then ClipJointsAtCorners.
    bool SetCorner(int joint, const CDoublePoint& point, int side);
    // Cuts the joints beyond the corners at the corners' verticals and fills the outline;
    // false when a joint that must be cut misses its corner's vertical.
    bool ClipJointsAtCorners();
    void ComputeEffectiveIntrados();
    void ComputeSegmentAreas();

    // ---- queries ----
    // Effective intrados point of joint i + t × (extrados − effective intrados).
    CDoublePoint PointOnJoint(int i, double t) const override;
    // Effective intrados to extrados (cut) of joint i, in metres.
    double GetJointLength(int i) const;
    // Effective intrados to generated extrados of joint i, in metres.
    double GetGeneratedJointLength(int i) const;
    double GetExtradosLevelAt(double x) const;
    double GetExtradosTop() const;
    CRect GetBoundingRect() const;
    double GetIntradosSpan() const override;
    std::string GetShapeName() const;
    static std::string GetShapeName(ArchShape shape);

    // ---- input values ----
    const ArchInputs& GetInputs() const { return m_inputs; }
    ArchShape GetShape() const { return m_inputs.shape; }
    CDoublePoint GetLHS() const { return m_inputs.lhs; }
    // The left springing (side 0), or the last intrados point (side 1) once the ring is built.
    CDoublePoint GetSpringing(int side) const
    {
        return side == 0 || m_intrados.empty() ? m_inputs.lhs : m_intrados.back();
    }
    double GetSpan() const { return m_inputs.span; }
    double GetRise() const { return m_inputs.rise; }
    double GetQuarterRise() const { return m_inputs.quarterRise; }
    double GetCrownThickness() const { return m_inputs.crownThickness; }
    double GetSpringingThickness() const { return m_inputs.springingThickness; }
    double GetStrength() const { return m_inputs.strength; }     // MPa
    double GetUnitWeight() const { return m_inputs.unitWeight; } // kN/m³
    double GetMortarLoss() const { return m_inputs.mortarLoss; }
    int GetSegmentCount() const override { return m_segments; }
    int GetSkewAngle() const { return m_inputs.skewAngle; }
    SkewMode GetSkewMode() const { return m_inputs.skewMode; }
    int GetIndex() const { return m_index; }
    const CTrueShapeData* GetTrueShapeData() const { return m_trueShape.get(); }

    void SetShape(ArchShape shape) { m_inputs.shape = shape; }
    void SetLHS(const CDoublePoint& lhs) { m_inputs.lhs = lhs; }
    void SetSpan(double span) { m_inputs.span = span; }
    void SetRise(double rise) { m_inputs.rise = rise; }
    void SetQuarterRise(double quarterRise) { m_inputs.quarterRise = quarterRise; }
    void SetCrownThickness(double t) { m_inputs.crownThickness = t; }
    void SetSpringingThickness(double t) { m_inputs.springingThickness = t; }
    void SetStrength(double strength) { m_inputs.strength = strength; }
    void SetUnitWeight(double unitWeight) { m_inputs.unitWeight = unitWeight; }
    void SetMortarLoss(double mortarLoss) { m_inputs.mortarLoss = mortarLoss; }
    void SetIndex(int index) { m_index = index; }
    // A different count reallocates and regenerates; the same count changes nothing.
    void SetSegmentCount(int n);
    void SetSkew(int angle, SkewMode mode);
    // Keeps a copy of data (none for null).
    void SetTrueShapeData(const CTrueShapeData* data);

    // The backing of a side, which may be none; the arch owns it.
    CBacking* GetBacking(int side);
    const CBacking* GetBacking(int side) const;
    void SetBacking(int side, std::unique_ptr<CBacking> backing);
    void SetBackings(std::unique_ptr<CBacking> left, std::unique_ptr<CBacking> right);

    // ---- ring geometry (n + 1 joint points each unless noted) ----
    const Polyline& GetIntrados() const override { return m_intrados; }
    const Polyline& GetEffectiveIntrados() const override { return m_effectiveIntrados; }
    // Extrados cut at the corners.
    const Polyline& GetExtrados() const override { return m_extrados; }
    const Polyline& GetGeneratedExtrados() const { return m_generatedExtrados; }
    // The ring's horizontal width at the left (side 0) or right springing joint; 0 without a ring.
    double GetSpringingWidth(int side) const;
    // n + 3 points: the extrados with the left corner after the left corner joint and the
    // right corner after the right corner joint.
    const Polyline& GetExtradosOutline() const override { return m_extradosOutline; }
    CDoublePoint GetCorner(int side) const override;
    // Segment holding the corner: −1 (left) and n (right) when the ring is not cut.
    int GetCornerJoint(int side) const;
    // n values: area of segment j (m²).
    const std::vector<double>& GetSegmentAreas() const { return m_segmentAreas; }
    // Centroid of segment j relative to the effective intrados point of joint j (m).
    const Polyline& GetSegmentCentroids() const { return m_segmentCentroids; }

    // ---- assessment settings and results ----
    double GetPassivePressureLimit() const { return m_passiveProportion; }
    void SetPassivePressureLimit(double proportion) { m_passiveProportion = proportion; }
    int GetPassivePressure() const { return m_passiveOn; }
    // Switching off also clears both passive-active flags.
    void SetPassivePressure(int on);
    int GetPassiveActive(int side) const;
    void SetPassiveActive(int side, int active);
    double GetPassiveMultiplier(int side) const;
    void SetPassiveMultiplier(int side, double multiplier);

    const ThrustAdjustment& GetThrustAdjustment() const { return m_adjustment; }
    void SetThrustAdjustment(int active, double hFactor, double vFactor, double position);
    const ThrustAdjustment& GetSavedThrustAdjustment() const { return m_savedAdjustment; }
    void SetSavedThrustAdjustment(const ThrustAdjustment& saved) { m_savedAdjustment = saved; }

    // The results, written only through the key that the engine alone can make.
    ArchResults& GetResults(ResultsKey) { return m_results; }
    const ArchLoads& GetLoads() const { return m_results.loads; }
    const ThrustSolution& GetWorking() const { return m_results.working; }
    const ThrustSolution& GetFinal() const { return m_results.final; }
    // 0 left springing, 1 crown, 2 right springing, 3 right backing, 4 left backing.
    const CHinge& GetHinge(int i) const;
    const CEnvelope& GetEnvelope() const { return m_results.envelope; }
    // (n + 1) × 4 points: one stress-block quadrilateral per joint.
    const std::vector<CPoint>& GetStressBlocks() const { return m_results.stressBlocks; }

private:
    bool GenerateRing();
    bool FitTrueShape(Polyline& intrados, Polyline& extrados) const;
    void ComputeDimensions(const Polyline& intrados, double& span, double& rise,
                           double& quarterRise) const;
    void FinishGeometry();
    void ClearGeometry();
    void ResetCorner(int side);
    bool CutJoint(int i, double probeX, double probeLow, double probeHigh);
    ArchJoinResult CutAtCrossing(CArch& right, int t, int kMax);
    void ComputeSegmentArea(int j);
    void WriteRecord(CArchive& ar) const;
    void ReadRecord(CArchive& ar);
    void RepairThickness(CArchive& ar);

    double m_passiveProportion = DEFAULT_PASSIVE_LIMIT;
    std::array<int32_t, 2> m_passiveActive{};
    int32_t m_passiveOn = 0;
    std::array<double, 2> m_passiveMultiplier{};
    ThrustAdjustment m_adjustment;
    ThrustAdjustment m_savedAdjustment;
    ArchInputs m_inputs;
    std::unique_ptr<CBacking> m_leftBacking;
    std::unique_ptr<CBacking> m_rightBacking;
    Polyline m_segmentCentroids;
    std::vector<double> m_segmentAreas;
    std::unique_ptr<CTrueShapeData> m_trueShape;
    ArchResults m_results;
    int32_t m_segments = 0;
    Polyline m_effectiveIntrados;
    Polyline m_intrados;
    Polyline m_extrados;
    Polyline m_generatedExtrados;
    Polyline m_extradosOutline;
    std::array<CDoublePoint, 2> m_corners{};
    std::array<int32_t, 2> m_cornerJoints{};
    int32_t m_index = 0;
    bool m_arraysAllocated = false;
    bool m_hasGeometry = false;
};

// Quarter rise of an intrados polyline: its height above points[0] a quarter of the x range in.
double ComputeQuarterRise(int count, const Polyline& points);
// Span from the measured shape's first and last stored points; rise from the intrados.
void GetTrueShapeSpanAndRise(const CTrueShapeData& trueShape, int count, const Polyline& intrados,
                             double& span, double& rise);

// Reads an arch through its object reference (null for the null object).
CArchive& operator>>(CArchive& ar, std::unique_ptr<CArch>& arch);
