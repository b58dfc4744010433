// Arch span: construction and copy, ring generation by shape, joins with the neighbours,
// segment areas, queries and the arch record.
#include "model/Arch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "model/ArchShapes.h"
#include "model/FileLimits.h"
#include "model/Geometry.h"

TOLVAN_IMPLEMENT_SERIAL(CArch);

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;

// Added as a loading notice by RepairThickness when a record's springing thickness is below its
// crown thickness.
const char* const kThicknessRepairText =
    "Data in .brg file has ring thickness at springing less than that at crown. "
    "Setting to equal.";

// Negative counts size arrays as empty: ArraySize(-3) is 0, so a segment count of -3 still gives
// one joint.
std::size_t ArraySize(int count)
{
    return static_cast<std::size_t>(std::max(count, 0));
}

// Only 0 names the left side; 1, 2 or -1 all select the right.
int SideIndex(int side)
{
    return side == 0 ? kLeft : kRight;
}

// Generated points farther out than a million kilometres mean that the shape could not be
// built from its values; keeping them out keeps everything derived from a ring finite.
constexpr double kRingReach = 1.0e12; // mm

bool WithinReach(const Polyline& points)
{
    return std::all_of(points.begin(), points.end(), [](const CDoublePoint& p) {
        return std::abs(p.x) <= kRingReach && std::abs(p.y) <= kRingReach;
    });
}

// Truncates toward zero and clamps to the int32_t range: 3.9 gives 3, -3.9 gives -3, 1e10 gives
// the maximum, and NaN fails the first test and gives the minimum.
int32_t TruncToInt(double v)
{
    const double t = std::trunc(v);
    if (!(t > std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (t >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(t);
}

double HighestLevel(const Polyline& points)
{
    double top = -std::numeric_limits<double>::infinity();
    for (const CDoublePoint& p : points)
        top = std::max(top, p.y);
    return points.empty() ? 0.0 : top;
}

// Area (m², positive clockwise) of the triangle p, a, b and its centroid relative to p (mm).
struct Triangle {
    double area;
    CDoublePoint centroid;
};

Triangle MakeTriangle(const CDoublePoint& p, const CDoublePoint& a, const CDoublePoint& b)
{
    // Half the cross product, divided by 1e6 to turn mm² into m²: p (0,0), a (0,1000), b (1000,0)
    // gives 1000000 / 2 / 1e6 = 0.5 m², positive as p, a, b turn clockwise, with centroid (333.3,
    // 333.3).
    const double area = ((a.y - p.y) * (b.x - p.x) - (b.y - p.y) * (a.x - p.x)) / 2.0 / 1.0e6;
    return {area, CDoublePoint((a.x - p.x + b.x - p.x) / 3.0, (a.y - p.y + b.y - p.y) / 3.0)};
}

void Zero(std::vector<double>& values, std::size_t size)
{
    values.assign(size, 0.0);
}

// Every per-joint array gets segments + 1 zeros; ring weight and force vector ends get one entry
// per segment.
void AllocateLoads(ArchLoads& loads, std::size_t segments)
{
    const std::size_t joints = segments + 1;
    for (std::vector<double>* a : {&loads.verticalPressure,
                                   &loads.fillH,
                                   &loads.fillV,
                                   &loads.fillM,
                                   &loads.deadH,
                                   &loads.deadV,
                                   &loads.deadM,
                                   &loads.liveH,
                                   &loads.liveV,
                                   &loads.liveM,
                                   &loads.passiveH,
                                   &loads.passiveM,
                                   &loads.cumulativeDeadH,
                                   &loads.cumulativeDeadV,
                                   &loads.cumulativeDeadM,
                                   &loads.cumulativeLiveH,
                                   &loads.cumulativeLiveV,
                                   &loads.cumulativeLiveM,
                                   &loads.cumulativePassiveH,
                                   &loads.cumulativePassiveM,
                                   &loads.totalH,
                                   &loads.totalV,
                                   &loads.totalM})
        Zero(*a, joints);
    Zero(loads.ringWeight, segments);
    loads.forceVectorEnds.assign(segments, CDoublePoint());
}

void AllocateSolution(ThrustSolution& solution, int segments)
{
    const std::size_t joints = ArraySize(segments) + 1;
    solution.line = CThrustLine(segments);
    Zero(solution.jointH, joints);
    Zero(solution.jointV, joints);
    Zero(solution.jointM, joints);
}

[[noreturn]] void FailFormat(const char* what)
{
    throw CArchiveException(ArchiveError::Format, what);
}

// The generator of shapes 0 to 4.
bool GenerateByFormula(const CArch& arch, Polyline& intrados, Polyline& extrados)
{
    const ArchInputs& inputs = arch.GetInputs();
    const int N = arch.GetSegmentCount() + 1;
    switch (inputs.shape) {
    case ArchShape::Circular: return MakeCircularArch(inputs, N, intrados, extrados);
    case ArchShape::Elliptic: return MakeEllipticArch(inputs, N, intrados, extrados);
    case ArchShape::ThreeCentred: return MakeThreeCentredArch(inputs, N, intrados, extrados);
    case ArchShape::Pointed: return MakePointedArch(inputs, N, intrados, extrados);
    case ArchShape::Flat: return MakeFlatArch(inputs, N, intrados, extrados);
    default: return false;
    }
}

// The values of an arch record as read (the skew is not stored).
struct StoredArch {
    ArchInputs inputs;
    int32_t segments = 0;
    std::unique_ptr<CTrueShapeData> trueShape;
};

// Span, rise and quarter rise are input values unless the shape computes them (the measured
// points give all three, circular, elliptic and flat arches their quarter rise); computed ones
// are rebuilt with the geometry and only need to be finite.
void ReadDimensions(CArchive& ar, ArchInputs& inputs)
{
    const bool measured = inputs.shape == ArchShape::TrueShape;
    const bool quarterRiseIsInput = IsQuarterRiseInput(inputs.shape);
    const auto size = [&ar](const char* field, bool computed) {
        return computed ? ar.ReadFiniteDouble(field) : ar.ReadDouble(field, 0.0, FILE_MAX_LENGTH);
    };
    inputs.span = size("arch span", measured);
    inputs.rise = size("arch rise", measured);
    inputs.quarterRise = size("arch quarter rise", !quarterRiseIsInput);
    inputs.crownThickness = size("arch ring thickness at the crown", false);
    inputs.springingThickness = size("arch ring thickness at the springing", false);
    inputs.strength = ar.ReadFiniteDouble("arch masonry strength");
    inputs.unitWeight = ar.ReadFiniteDouble("arch masonry unit weight");
}

// Reads the record in its field order; the constants, index, name and last point are skipped.
StoredArch ReadStoredArch(CArchive& ar)
{
    StoredArch stored;
    const int32_t shape = ar.ReadInt();
    // A shape code outside Unset..TrueShape throws before any other field is read.
    if (!IsCodeInRange(shape, ArchShape::Unset, ArchShape::TrueShape))
        FailFormat("arch shape code out of range");
    stored.inputs.shape = static_cast<ArchShape>(shape);
    // Skips the constant 0 that WriteRecord stores after the shape.
    ar.ReadInt();
    stored.inputs.lhs = ReadPoint(ar, "arch springing point", FILE_MAX_COORDINATE);
    // The index and shape name are read and dropped; the arch keeps its own index.
    ar.ReadInt();
    ar.ReadString();
    ReadDimensions(ar, stored.inputs);
    // The constant 3 that WriteRecord stores before the segment count.
    ar.ReadInt();
    stored.segments = ar.ReadInt();
    ar.CheckCount(stored.segments, FILE_MAX_ARCH_SEGMENTS, 0);
    stored.inputs.mortarLoss = ar.ReadDouble("arch mortar loss", 0.0, FILE_MAX_LENGTH);
    stored.trueShape = ar.ReadObject<CTrueShapeData>();
    CDoublePoint unused;
    ar >> unused;
    // A measured-shape arch cannot be generated without its points, so such a record fails the
    // load.
    if (stored.inputs.shape == ArchShape::TrueShape && !stored.trueShape)
        FailFormat("measured-shape arch without its measured shape");
    return stored;
}

// The box around the points first..last of one array; two boxes further apart than a
// micrometre hold no crossing.
struct Box {
    double left, right, bottom, top;

    // Both ends are included: a run from point k to point last boxes last - k segments.
    static Box Of(const CDoublePoint* first, const CDoublePoint* last)
    {
        Box box{first->x, first->x, first->y, first->y};
        for (const CDoublePoint* p = first + 1; p <= last; ++p)
            box = Box{std::min(box.left, p->x), std::max(box.right, p->x),
                      std::min(box.bottom, p->y), std::max(box.top, p->y)};
        return box;
    }
    bool IsApart(const Box& o) const
    {
        // Boxes that touch, overlap or miss by up to 0.001 mm are not apart, so a crossing at a
        // shared end is still tested.
        constexpr double slack = 1e-3;
        return right + slack < o.left || o.right + slack < left || top + slack < o.bottom ||
               o.top + slack < bottom;
    }
};

// The right ring's first segments in runs of this many, each with its box, so that the crossing
// test of a long ring skips the runs that lie apart from a segment.
constexpr int kRunLength = 32;

// Run k covers points k to min(k + 32, segments), so neighbouring runs share an end point; with 70
// segments the runs are 0-32, 32-64 and 64-70.
std::vector<Box> RunBoxes(const Polyline& ring, int segments)
{
    std::vector<Box> boxes;
    for (int k = 0; k < segments; k += kRunLength) {
        const int last = std::min(k + kRunLength, segments);
        boxes.push_back(Box::Of(&ring[ArraySize(k)], &ring[ArraySize(last)]));
    }
    return boxes;
}

// The first of the ring's segments first..end-1 that crosses a1-a2, with the crossing; -1 when
// none does.
int FirstCrossing(const CDoublePoint& a1, const CDoublePoint& a2, const Polyline& ring, int first,
                  int end, CDoublePoint& crossing)
{
    // The box test skips ring segments that cannot meet a1-a2 before IntersectSegments is called.
    const Box segment = Box::Of(&a1, &a2);
    for (int k = first; k < end; ++k) {
        const CDoublePoint& b1 = ring[ArraySize(k)];
        const CDoublePoint& b2 = ring[ArraySize(k + 1)];
        if (!segment.IsApart(Box::Of(&b1, &b2)) && IntersectSegments(a1, a2, b1, b2, crossing))
            return k;
    }
    return -1;
}

} // namespace

// ---- construction ----

CArch::CArch() = default;

// Both backings start as type None with zero values and the arch's masonry unit weight; the
// constructor allocates no arrays.
CArch::CArch(int segments, const ArchInputs& inputs, std::unique_ptr<CTrueShapeData> trueShape)
    : m_inputs(inputs),
      m_leftBacking(std::make_unique<CBacking>(BackingType::None, 0.0, 0.0, inputs.unitWeight)),
      m_rightBacking(std::make_unique<CBacking>(BackingType::None, 0.0, 0.0, inputs.unitWeight)),
      m_trueShape(std::move(trueShape)),
      m_segments(segments)
{}

// Copies inputs, segment count, passive switch and proportion and the thrust adjustment; skew is
// reset to zero, centres on square. Measured shape and backings are deep copies. Arrays are
// allocated fresh, zeroed and without geometry, so the copy has no ring until GenerateGeometry
// runs.
CArch::CArch(const CArch& other)
    : CObject(),
      m_passiveProportion(other.m_passiveProportion),
      m_passiveOn(other.m_passiveOn),
      m_adjustment(other.m_adjustment),
      m_inputs(other.m_inputs),
      m_segments(other.m_segments)
{
    m_inputs.skewAngle = 0;
    m_inputs.skewMode = SkewMode::CentresOnSquare;
    if (other.m_trueShape)
        m_trueShape = std::make_unique<CTrueShapeData>(*other.m_trueShape);
    if (other.m_leftBacking)
        m_leftBacking = std::make_unique<CBacking>(*other.m_leftBacking);
    if (other.m_rightBacking)
        m_rightBacking = std::make_unique<CBacking>(*other.m_rightBacking);
    AllocateArrays();
}

CArch::~CArch() = default;

// Quarter rise counts only when it is an input; a measured shape compares its data, not its
// computed span and rise. Measured data and backings are compared only when both arches have them;
// segment count and passive settings take no part.
bool CArch::operator==(const CArch& other) const
{
    const ArchInputs& a = m_inputs;
    const ArchInputs& b = other.m_inputs;
    if (a.shape != b.shape || a.lhs != b.lhs || a.crownThickness != b.crownThickness ||
        a.springingThickness != b.springingThickness || a.strength != b.strength ||
        a.unitWeight != b.unitWeight || a.mortarLoss != b.mortarLoss ||
        a.skewAngle != b.skewAngle || a.skewMode != b.skewMode)
        return false;
    if (IsQuarterRiseInput(a.shape) && a.quarterRise != b.quarterRise)
        return false;
    if (a.shape == ArchShape::TrueShape) {
        if (m_trueShape && other.m_trueShape && *m_trueShape != *other.m_trueShape)
            return false;
    } else if (a.span != b.span || a.rise != b.rise) {
        return false;
    }
    if (m_leftBacking && other.m_leftBacking && *m_leftBacking != *other.m_leftBacking)
        return false;
    return !(m_rightBacking && other.m_rightBacking && *m_rightBacking != *other.m_rightBacking);
}

// ---- arrays and generation ----

void CArch::AllocateArrays()
{
    const std::size_t segments = ArraySize(m_segments);
    const std::size_t joints = segments + 1;
    for (Polyline* points : {&m_effectiveIntrados, &m_intrados, &m_extrados, &m_generatedExtrados})
        points->assign(joints, CDoublePoint());
    m_extradosOutline.assign(joints + 2, CDoublePoint());
    m_corners = {};
    m_cornerJoints = {};
    Zero(m_segmentAreas, segments);
    m_segmentCentroids.assign(joints, CDoublePoint());
    AllocateLoads(m_results.loads, segments);
    AllocateSolution(m_results.working, m_segments);
    AllocateSolution(m_results.final, m_segments);
    m_results.hinges = {};
    m_results.envelope = CEnvelope();
    m_results.stressBlocks.assign(joints * 4, CPoint());
    m_arraysAllocated = true;
    m_hasGeometry = false;
}

bool CArch::GenerateGeometry()
{
    if (!m_arraysAllocated)
        AllocateArrays();
    // Live loads are cleared on every regeneration; the other load arrays keep their values.
    std::fill(m_results.loads.liveH.begin(), m_results.loads.liveH.end(), 0.0);
    std::fill(m_results.loads.liveV.begin(), m_results.loads.liveV.end(), 0.0);
    std::fill(m_results.loads.liveM.begin(), m_results.loads.liveM.end(), 0.0);
    for (CHinge& hinge : m_results.hinges)
        hinge.SetRadius(m_inputs.crownThickness / 4.0);
    if (IsCodeInRange(static_cast<int32_t>(m_inputs.shape), ArchShape::Circular,
                      ArchShape::TrueShape)) {
        // Shapes Circular to TrueShape are built; zero or fewer segments or a failed build zero
        // every point array and return false.
        m_hasGeometry = m_segments > 0 && GenerateRing();
        if (!m_hasGeometry) {
            ClearGeometry();
            return false;
        }
    }
    // Any other shape generates nothing: the previous ring, if any, stays.
    if (m_hasGeometry)
        FinishGeometry();
    return true;
}

bool CArch::GenerateRing()
{
    // The new ring is built in locals and checked, N points per line, within reach and with finite
    // dimensions, before any member changes, so a refused ring leaves the members untouched.
    const int N = m_segments + 1;
    Polyline intrados;
    Polyline extrados;
    const bool ok = m_inputs.shape == ArchShape::TrueShape
                        ? FitTrueShape(intrados, extrados)
                        : GenerateByFormula(*this, intrados, extrados);
    const std::size_t joints = static_cast<std::size_t>(N);
    if (!ok || intrados.size() != joints || extrados.size() != joints || !WithinReach(intrados) ||
        !WithinReach(extrados))
        return false;
    double span = m_inputs.span;
    double rise = m_inputs.rise;
    double quarterRise = m_inputs.quarterRise;
    ComputeDimensions(intrados, span, rise, quarterRise);
    if (!std::isfinite(span) || !std::isfinite(rise) || !std::isfinite(quarterRise))
        return false;
    m_intrados = std::move(intrados);
    m_generatedExtrados = std::move(extrados);
    m_inputs.span = span;
    m_inputs.rise = rise;
    m_inputs.quarterRise = quarterRise;
    return true;
}

bool CArch::FitTrueShape(Polyline& intrados, Polyline& extrados) const
{
    if (!m_trueShape)
        return false;
    const Polyline* points = &m_trueShape->GetPoints();
    Polyline converted;
    // Tape measurements are first turned into x,z points using the springing level and the
    // reference point's level; the fitted spline then gives N points per line.
    if (m_trueShape->GetMethod() == TrueShapeMethod::TwoTapes) {
        if (!CTrueShapeData::TapesToXZ(m_inputs.lhs.y, m_trueShape->GetReferencePoint().y, *points,
                                       converted))
            return false;
        points = &converted;
    }
    bool xCorrected = false;
    return CTrueShapeData::FitSpline(m_inputs, *points, m_segments + 1, intrados, extrados,
                                     xCorrected);
}

// Span, rise and quarter rise that the shape computes from its intrados rather than takes
// as input; the others keep their values.
void CArch::ComputeDimensions(const Polyline& intrados, double& span, double& rise,
                              double& quarterRise) const
{
    const int joints = m_segments + 1;
    // Only the TrueShape case dereferences m_trueShape; GenerateRing reaches this only after
    // FitTrueShape succeeded, which requires it.
    if (m_inputs.shape == ArchShape::TrueShape)
        GetTrueShapeSpanAndRise(*m_trueShape, joints, intrados, span, rise);
    if (!IsQuarterRiseInput(m_inputs.shape))
        quarterRise = ComputeQuarterRise(joints, intrados);
}

// Extrados, uncut corners, outline, effective intrados and the backing hinges.
void CArch::FinishGeometry()
{
    const int n = m_segments;
    m_extrados = m_generatedExtrados;
    // Corner joints -1 and n mean no joint is cut: the corners are the uncut extrados ends.
    m_cornerJoints = {-1, n};
    m_corners = {m_extrados[0], m_extrados[ArraySize(n)]};
    ClipJointsAtCorners();
    ComputeEffectiveIntrados();
    // Hinge 3 goes to the last joint and hinge 4 to joint 0, each numbered after its slot.
    m_results.hinges[3].SetPosition(n, 1.0, *this);
    m_results.hinges[3].SetNumber(3);
    m_results.hinges[4].SetPosition(0, 1.0, *this);
    m_results.hinges[4].SetNumber(4);
}

// No ring: every point array holds zeros, nothing is cut and no segment has an area.
void CArch::ClearGeometry()
{
    for (Polyline* points : {&m_effectiveIntrados, &m_intrados, &m_extrados, &m_generatedExtrados,
                             &m_extradosOutline, &m_segmentCentroids})
        std::fill(points->begin(), points->end(), CDoublePoint());
    std::fill(m_segmentAreas.begin(), m_segmentAreas.end(), 0.0);
    m_corners = {};
    // Corner joints -1 and m_segments mark the uncut state, as FinishGeometry sets it.
    m_cornerJoints = {-1, m_segments};
    m_hasGeometry = false;
}

void CArch::ComputeEffectiveIntrados()
{
    // d moves each intrados point toward the extrados. Flat arches measure d vertically: I (0,0),
    // E (100,400), d 20 gives (5,20). Other shapes measure it along the joint: I (0,0), E
    // (300,400), length 500, d 20 gives (12,16). A level flat joint, a zero-length joint or d 0
    // leave the point as it is.
    const double d = m_inputs.mortarLoss;
    for (std::size_t i = 0; i < m_intrados.size() && i < m_extrados.size(); ++i) {
        const CDoublePoint& I = m_intrados[i];
        const CDoublePoint& E = m_extrados[i];
        CDoublePoint effective = I;
        if (d != 0.0 && m_inputs.shape == ArchShape::Flat && E.y != I.y) {
            // Moved along the joint by d measured vertically.
            effective = CDoublePoint(I.x + (E.x - I.x) / (E.y - I.y) * d, I.y + d);
        } else if (d != 0.0 && m_inputs.shape != ArchShape::Flat) {
            const double length = std::hypot(E.x - I.x, E.y - I.y);
            if (length > 0.0)
                effective =
                    CDoublePoint(I.x + (E.x - I.x) * d / length, I.y + (E.y - I.y) * d / length);
        }
        m_effectiveIntrados[i] = effective;
    }
}

// ---- corners and joins ----

bool CArch::SetCorner(int joint, const CDoublePoint& point, int side)
{
    // Every cut is recomputed from the generated extrados after the new corner is set, so setting
    // one side keeps the other side's cut.
    m_corners[SideIndex(side)] = point;
    m_cornerJoints[SideIndex(side)] = joint;
    return ClipJointsAtCorners();
}

void CArch::ResetCorner(int side)
{
    // Restores the uncut end: left corner joint -1 at the first generated extrados point, right
    // corner joint n at the last.
    if (SideIndex(side) == kLeft)
        SetCorner(-1, m_generatedExtrados.front(), kLeft);
    else
        SetCorner(m_segments, m_generatedExtrados[ArraySize(m_segments)], kRight);
}

// Corner joint a cuts joints 0..a at the left corner's x, corner joint b cuts joints b+1..n at the
// right corner's x; the rest keep their generated point. False without geometry, with a corner
// joint outside -1..n, or when a probe misses a joint.
bool CArch::ClipJointsAtCorners()
{
    const int n = m_segments;
    const int a = m_cornerJoints[kLeft];
    const int b = m_cornerJoints[kRight];
    if (!m_hasGeometry || a < -1 || a > n || b < -1 || b > n)
        return false;
    // The outline is the extrados with the corners inserted, left after joint a and right after
    // joint b: with n 4, a 1, b 3 it holds joints 0, 1, left corner, joints 2, 3, right corner,
    // joint 4, seven points.
    m_extradosOutline[ArraySize(a + 1)] = m_corners[kLeft];
    m_extradosOutline[ArraySize(b + 2)] = m_corners[kRight];
    // The probe reaches above every generated extrados point, so above any crossing.
    const double probeLow = std::min(m_intrados.front().y, m_intrados.back().y) - 10.0;
    const double probeHigh = HighestLevel(m_generatedExtrados) + 20.0;
    for (int i = 0; i <= n; ++i) {
        const std::size_t k = ArraySize(i);
        m_extrados[k] = m_generatedExtrados[k];
        const bool cut = i <= a || i > b;
        const double probeX = i <= a ? m_corners[kLeft].x : m_corners[kRight].x;
        if (cut && !CutJoint(i, probeX, probeLow, probeHigh))
            return false;
        m_extradosOutline[k + (i > a ? 1 : 0) + (i > b ? 1 : 0)] = m_extrados[k];
    }
    return true;
}

bool CArch::CutJoint(int i, double probeX, double probeLow, double probeHigh)
{
    const std::size_t k = ArraySize(i);
    CDoublePoint crossing;
    // The joint runs from the effective intrados to the generated extrados and the probe is the
    // vertical line at probeX; their crossing becomes the joint's cut extrados point.
    if (!IntersectSegments(m_effectiveIntrados[k], m_generatedExtrados[k],
                           CDoublePoint(probeX, probeLow), CDoublePoint(probeX, probeHigh),
                           crossing))
        return false;
    m_extrados[k] = crossing;
    return true;
}

ArchJoinResult CArch::JoinNextArch(CArch& right)
{
    // Called on the left arch with its right neighbour. Both facing corners are reset first, so an
    // earlier cut is undone before searching; when either ring is missing, only the other's facing
    // corner is reset.
    CArch& left = *this;
    if (!left.m_hasGeometry || !right.m_hasGeometry) {
        if (right.m_hasGeometry)
            right.ResetCorner(kLeft);
        if (left.m_hasGeometry)
            left.ResetCorner(kRight);
        return ArchJoinResult::Apart;
    }
    right.ResetCorner(kLeft);
    left.ResetCorner(kRight);
    const Polyline& GL = left.m_generatedExtrados;
    const Polyline& GR = right.m_generatedExtrados;
    const int m = left.m_segments;
    const double a = GL[ArraySize(m)].x;
    const double b = GR.front().x;
    // a is the left ring's right extrados end and b the right ring's left end; b >= a, e.g. a
    // 10000 and b 10500, means the rings share no x range.
    if (b >= a)
        return ArchJoinResult::Apart;
    // t ends at the last left joint whose x is at most b, or at 0; only left segments to the right
    // of t can reach the right ring.
    int t = m;
    while (t > 0 && GL[ArraySize(t)].x > b)
        --t;
    int kMax = right.m_segments;
    // kMax is the first right joint at or beyond a, so only right segments 0..kMax-1 are searched;
    // if no joint reaches a, all are.
    for (int k = 0; k <= right.m_segments; ++k) {
        if (GR[ArraySize(k)].x >= a) {
            kMax = k;
            break;
        }
    }
    return left.CutAtCrossing(right, t, kMax);
}

// Searches L's extrados segments from the springing down to joint t against R's first kMax
// segments and cuts both rings at the first crossing.
ArchJoinResult CArch::CutAtCrossing(CArch& right, int t, int kMax)
{
    const Polyline& GL = m_generatedExtrados;
    const Polyline& GR = right.m_generatedExtrados;
    const std::vector<Box> runs = RunBoxes(GR, kMax);
    // Left segments are taken from the right springing inward, each against the right ring's runs
    // from its left springing onward; the first crossing found in this order is used.
    for (int i = m_segments; i > t; --i) {
        const CDoublePoint& a1 = GL[ArraySize(i - 1)];
        const CDoublePoint& a2 = GL[ArraySize(i)];
        const Box segment = Box::Of(&a1, &a2);
        for (std::size_t run = 0; run < runs.size(); ++run) {
            const int first = static_cast<int>(run) * kRunLength;
            CDoublePoint crossing;
            const int k = segment.IsApart(runs[run])
                              ? -1
                              : FirstCrossing(a1, a2, GR, first, std::min(first + kRunLength, kMax),
                                              crossing);
            if (k < 0)
                continue;
            // The left arch's right corner goes to joint i - 1, so joints i..n are cut; the right
            // arch's left corner goes to joint k, so joints 0..k are cut. Both cuts run, and a
            // failure of either gives CornerFailed.
            const bool leftCut = SetCorner(i - 1, crossing, kRight);
            const bool rightCut = right.SetCorner(k, crossing, kLeft);
            return leftCut && rightCut ? ArchJoinResult::Overlapping : ArchJoinResult::CornerFailed;
        }
    }
    return ArchJoinResult::NoIntersection;
}

// ---- segment areas ----

void CArch::ComputeSegmentAreas()
{
    // Cleared first, so without geometry every area and centroid is zero.
    std::fill(m_segmentAreas.begin(), m_segmentAreas.end(), 0.0);
    std::fill(m_segmentCentroids.begin(), m_segmentCentroids.end(), CDoublePoint());
    if (!m_hasGeometry)
        return;
    for (int j = 0; j < m_segments; ++j)
        ComputeSegmentArea(j);
}

// Segment j lies between joints j and j+1 and is split into a fan of three triangles from intrados
// point P: to E0 and Q, to Q and E1, to E1 and the next intrados point; Q is the corner when the
// segment holds one, else E0, which empties the first triangle.
void CArch::ComputeSegmentArea(int j)
{
    const std::size_t k = ArraySize(j);
    const CDoublePoint& P = m_intrados[k];
    const CDoublePoint& E0 = m_extrados[k];
    const CDoublePoint& E1 = m_extrados[k + 1];
    CDoublePoint Q = E0;
    // Left corner joint a is the segment between cut joint a and uncut joint a+1, right corner
    // joint b the one between uncut b and cut b+1; -1 and n match no segment.
    if (j == m_cornerJoints[kLeft])
        Q = m_corners[kLeft];
    else if (j == m_cornerJoints[kRight])
        Q = m_corners[kRight];
    const Triangle parts[] = {MakeTriangle(P, E0, Q), MakeTriangle(P, Q, E1),
                              MakeTriangle(P, E1, m_intrados[k + 1])};
    double area = 0.0;
    CDoublePoint weighted;
    for (const Triangle& part : parts) {
        area += part.area;
        weighted.x += part.centroid.x * part.area;
        weighted.y += part.centroid.y * part.area;
    }
    const CDoublePoint centroid =
        area != 0.0 ? CDoublePoint(weighted.x / area, weighted.y / area) : CDoublePoint();
    const CDoublePoint& base = m_effectiveIntrados[k];
    m_segmentAreas[k] = area;
    // The centroid is made relative to the effective intrados point and converted from mm to m: P
    // (1000,0), base (1005,20), centroid (300,200) gives (0.295, 0.18).
    m_segmentCentroids[k] =
        CDoublePoint((P.x - base.x + centroid.x) / 1000.0, (P.y - base.y + centroid.y) / 1000.0);
}

// ---- queries ----

CDoublePoint CArch::PointOnJoint(int i, double t) const
{
    // t 0 gives the effective intrados point and t 1 the cut extrados point; values outside 0..1
    // extend the joint line. A joint outside either array throws.
    if (i < 0 || ArraySize(i) >= m_extrados.size() || ArraySize(i) >= m_effectiveIntrados.size())
        throw std::invalid_argument("joint index out of range");
    const CDoublePoint& I = m_effectiveIntrados[ArraySize(i)];
    const CDoublePoint& E = m_extrados[ArraySize(i)];
    return CDoublePoint(I.x + t * (E.x - I.x), I.y + t * (E.y - I.y));
}

// Length in metres of the joint as cut; GetGeneratedJointLength measures it to the uncut extrados
// instead.
double CArch::GetJointLength(int i) const
{
    const CDoublePoint d = PointOnJoint(i, 1.0);
    const CDoublePoint& I = m_effectiveIntrados[ArraySize(i)];
    return std::hypot(d.x - I.x, d.y - I.y) / 1000.0;
}

double CArch::GetGeneratedJointLength(int i) const
{
    if (i < 0 || ArraySize(i) >= m_generatedExtrados.size() ||
        ArraySize(i) >= m_effectiveIntrados.size())
        throw std::invalid_argument("joint index out of range");
    const CDoublePoint& I = m_effectiveIntrados[ArraySize(i)];
    const CDoublePoint& G = m_generatedExtrados[ArraySize(i)];
    return std::hypot(G.x - I.x, G.y - I.y) / 1000.0;
}

double CArch::GetExtradosLevelAt(double x) const
{
    const Polyline& E = m_extrados;
    if (E.empty())
        return 0.0;
    const std::size_t n = E.size() - 1;
    if (x <= E.front().x)
        return E.front().y;
    if (x >= E[n].x)
        return E[n].y;
    // Matching works on whole millimetres: an x inside a segment but off both rounded ends is
    // interpolated, e.g. joints (0,0) and (2000,800) give 400 at 1000.
    const int rx = RoundToInt(x);
    for (std::size_t i = 0; i < n; ++i) {
        const int r0 = RoundToInt(E[i].x);
        const int r1 = RoundToInt(E[i + 1].x);
        if (r0 > rx || rx > r1)
            continue;
        if (rx != r0 && rx != r1)
            return E[i].y + (E[i + 1].y - E[i].y) * (x - E[i].x) / (E[i + 1].x - E[i].x);
        // On a joint: the highest of the joints that share its whole millimetre (a corner step).
        double level = -std::numeric_limits<double>::infinity();
        // x 1000.3 rounds to 1000; if joints 3 and 4 both round to 1000 with levels 500 and 620,
        // 620 is returned.
        for (std::size_t k = rx == r0 ? i : i + 1; k <= n && RoundToInt(E[k].x) == rx; ++k)
            level = std::max(level, E[k].y);
        return level;
    }
    return E[n].y;
}

double CArch::GetExtradosTop() const
{
    return HighestLevel(m_extrados);
}

CRect CArch::GetBoundingRect() const
{
    if (!m_hasGeometry)
        return CRect{};
    const std::size_t n = ArraySize(m_segments);
    // The top is the highest of the springing level and the extrados points before the last; the
    // bottom is the lower of the springing level and the last intrados level; TruncToInt clamps
    // each value.
    double high = m_inputs.lhs.y;
    for (std::size_t j = 0; j < n; ++j)
        high = std::max(high, m_extrados[j].y);
    CRect rect{TruncToInt(m_extrados.front().x),
               TruncToInt(std::min(m_inputs.lhs.y, m_intrados[n].y)), TruncToInt(m_extrados[n].x),
               TruncToInt(high)};
    rect.Normalize();
    return rect;
}

double CArch::GetIntradosSpan() const
{
    if (m_segments <= 0 || ArraySize(m_segments) >= m_intrados.size())
        return 0.0;
    return m_intrados[ArraySize(m_segments)].x - m_inputs.lhs.x;
}

double CArch::GetSpringingWidth(int side) const
{
    if (m_intrados.empty() || m_extrados.empty())
        return 0.0;
    // Side 0 is the left springing's horizontal width, intrados x minus extrados x; any other side
    // the right one, e.g. extrados 10500 and intrados 10000 give 500.
    if (side == 0)
        return m_intrados.front().x - m_extrados.front().x;
    return m_extrados.back().x - m_intrados.back().x;
}

std::string CArch::GetShapeName() const
{
    return GetShapeName(m_inputs.shape);
}

std::string CArch::GetShapeName(ArchShape shape)
{
    switch (shape) {
    case ArchShape::Circular: return "Circular";
    case ArchShape::Elliptic: return "Elliptic";
    case ArchShape::ThreeCentred: return "Three-centred";
    case ArchShape::Pointed: return "Pointed";
    case ArchShape::Flat: return "Flat";
    case ArchShape::TrueShape: return "True shape";
    default: return "Select shape";
    }
}

CDoublePoint CArch::GetCorner(int side) const
{
    return m_corners[SideIndex(side)];
}

int CArch::GetCornerJoint(int side) const
{
    return m_cornerJoints[SideIndex(side)];
}

// ---- setters ----

void CArch::SetSegmentCount(int n)
{
    // The same count changes nothing; any other reallocates and regenerates, so corners from joins
    // and all results start over.
    if (n == m_segments)
        return;
    m_segments = n;
    AllocateArrays();
    GenerateGeometry();
}

void CArch::SetSkew(int angle, SkewMode mode)
{
    m_inputs.skewAngle = angle;
    m_inputs.skewMode = mode;
}

void CArch::SetTrueShapeData(const CTrueShapeData* data)
{
    m_trueShape = data ? std::make_unique<CTrueShapeData>(*data) : nullptr;
}

CBacking* CArch::GetBacking(int side)
{
    return SideIndex(side) == kLeft ? m_leftBacking.get() : m_rightBacking.get();
}

const CBacking* CArch::GetBacking(int side) const
{
    return SideIndex(side) == kLeft ? m_leftBacking.get() : m_rightBacking.get();
}

void CArch::SetBacking(int side, std::unique_ptr<CBacking> backing)
{
    (SideIndex(side) == kLeft ? m_leftBacking : m_rightBacking) = std::move(backing);
}

void CArch::SetBackings(std::unique_ptr<CBacking> left, std::unique_ptr<CBacking> right)
{
    SetBacking(kLeft, std::move(left));
    SetBacking(kRight, std::move(right));
}

void CArch::SetPassivePressure(int on)
{
    m_passiveOn = on;
    if (on == 0)
        m_passiveActive = {0, 0};
}

int CArch::GetPassiveActive(int side) const
{
    return m_passiveActive[SideIndex(side)];
}

void CArch::SetPassiveActive(int side, int active)
{
    m_passiveActive[SideIndex(side)] = active;
}

double CArch::GetPassiveMultiplier(int side) const
{
    return m_passiveMultiplier[SideIndex(side)];
}

void CArch::SetPassiveMultiplier(int side, double multiplier)
{
    m_passiveMultiplier[SideIndex(side)] = multiplier;
}

void CArch::SetThrustAdjustment(int active, double hFactor, double vFactor, double position)
{
    m_adjustment = ThrustAdjustment{active, hFactor, vFactor, position};
}

const CHinge& CArch::GetHinge(int i) const
{
    if (i < 0 || i >= HINGE_COUNT)
        throw std::invalid_argument("hinge index out of range");
    return m_results.hinges[ArraySize(i)];
}

// ---- the arch record ----

void CArch::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        WriteRecord(ar);
    else
        ReadRecord(ar);
}

void CArch::WriteRecord(CArchive& ar) const
{
    // Fields go in the order ReadStoredArch reads them; the two constants, index, shape name and
    // trailing zero point are skipped on reading, and skew is not stored.
    const ArchInputs& a = m_inputs;
    ar << static_cast<int32_t>(a.shape) << int32_t{0} << a.lhs << m_index << GetShapeName();
    ar << a.span << a.rise << a.quarterRise << a.crownThickness << a.springingThickness;
    ar << a.strength << a.unitWeight << int32_t{3} << m_segments << a.mortarLoss;
    ar.WriteObject(m_trueShape.get());
    ar << CDoublePoint(0.0, 0.0);
}

// Everything is read and checked before the arch changes.
void CArch::ReadRecord(CArchive& ar)
{
    // The record is read completely, throwing on a bad field, before any member changes; skew is
    // not in the record, so the arch's current skew is kept.
    StoredArch stored = ReadStoredArch(ar);
    stored.inputs.skewAngle = m_inputs.skewAngle;
    stored.inputs.skewMode = m_inputs.skewMode;
    m_inputs = stored.inputs;
    m_segments = stored.segments;
    m_trueShape = std::move(stored.trueShape);
    // Allocation leaves the arch without geometry, so a loaded arch has no ring until
    // GenerateGeometry runs.
    AllocateArrays();
    RepairThickness(ar);
}

void CArch::RepairThickness(CArchive& ar)
{
    // Crown 450 and springing 400 become 450 and 450 with a notice; an equal or thicker springing
    // is left as it is.
    if (m_inputs.springingThickness >= m_inputs.crownThickness)
        return;
    ar.AddNotice(kThicknessRepairText);
    m_inputs.springingThickness = m_inputs.crownThickness;
}

// ---- free functions ----

double ComputeQuarterRise(int count, const Polyline& points)
{
    // q is a quarter of the first count points' horizontal extent; the level at q is interpolated
    // on the segment ending at the first point past q, taken above the first point. Points (0,0),
    // (2000,1000), (3000,1200), last at x 8000, give q 2000 and 1200 - 1000 × 0.2 = 1000. Zero
    // when count is out of range or no point passes q.
    if (count <= 0 || ArraySize(count) > points.size())
        return 0.0;
    const CDoublePoint& first = points.front();
    const double q = (points[ArraySize(count - 1)].x - first.x) / 4.0;
    // Point 0 never lies beyond the quarter of a rising x range; starting at 1 keeps k - 1 valid.
    for (std::size_t k = 1; k < ArraySize(count); ++k) {
        const CDoublePoint& p = points[k];
        if (p.x - first.x <= q)
            continue;
        const CDoublePoint& before = points[k - 1];
        const double slope = (p.y - before.y) / (p.x - before.x);
        return p.y + (q - (p.x - first.x)) * slope - first.y;
    }
    return 0.0;
}

void GetTrueShapeSpanAndRise(const CTrueShapeData& trueShape, int count, const Polyline& intrados,
                             double& span, double& rise)
{
    const Polyline& points = trueShape.GetPoints();
    // Span is the measured points' horizontal extent; rise is the range of the first count
    // intrados levels, 0 when none are read.
    span = points.empty() ? 0.0 : points.back().x - points.front().x;
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < ArraySize(count) && i < intrados.size(); ++i) {
        low = std::min(low, intrados[i].y);
        high = std::max(high, intrados[i].y);
    }
    rise = high >= low ? high - low : 0.0;
}

CArchive& operator>>(CArchive& ar, std::unique_ptr<CArch>& arch)
{
    arch = ar.ReadObject<CArch>();
    return ar;
}
