// The structure: construction, deep copy, equality, accessors and mutators of its members,
// the rebuild steps, drawing extent, top profiles and the structure record.
#include "model/Structure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "model/Geometry.h"
#include "platform/MessageService.h"

TOLVAN_IMPLEMENT_SERIAL(CStructure);

namespace {

constexpr double kDefaultAbutmentThickness = 1000.0; // mm
constexpr double kDefaultUnitWeight = 20.0;          // kN/m3
constexpr double kDefaultStrength = 5.0;             // MPa

std::unique_ptr<CAbutment> DefaultAbutment()
{
    return std::make_unique<CAbutment>(0.0, kDefaultAbutmentThickness, kDefaultUnitWeight,
                                       kDefaultStrength, true);
}

[[noreturn]] void ThrowIndex(const char* what)
{
    throw std::invalid_argument(what);
}

// Both absent, or both present and equal.
template <class T>
bool SameOptional(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b)
{
    if (!a || !b)
        return !a && !b;
    return !(*a != *b);
}

template <class T>
bool SameList(const std::vector<std::unique_ptr<T>>& a, const std::vector<std::unique_ptr<T>>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (*a[i] != *b[i])
            return false;
    }
    return true;
}

template <class T>
std::unique_ptr<T> CopyOptional(const std::unique_ptr<T>& source)
{
    return source ? std::make_unique<T>(*source) : nullptr;
}

} // namespace

CStructure::CStructure() : m_abutments{DefaultAbutment(), DefaultAbutment()}
{}

CStructure::CStructure(const CStructure& other) : CStructure()
{
    *this = other;
}

CStructure::~CStructure() = default;

CStructure& CStructure::operator=(const CStructure& other)
{
    if (this == &other)
        return *this;
    m_segments = other.m_segments;
    m_details = other.m_details;
    m_road = CopyOptional(other.m_road);
    m_fill = CopyOptional(other.m_fill);
    m_extent = other.m_extent;
    m_sameBaseLevelForAll = other.m_sameBaseLevelForAll;
    m_sameBatterForAll = other.m_sameBatterForAll;
    m_sameBackingForAll = other.m_sameBackingForAll;
    CopyMembers(other);
    m_skewAngle = other.m_skewAngle;
    m_skewMode = other.m_skewMode;
    m_availableWidth = other.m_availableWidth;
    m_distributionMode = other.m_distributionMode;
    m_liveLoadPressure = other.m_liveLoadPressure;
    m_passivePressure = other.m_passivePressure;
    m_passiveLimit = other.m_passiveLimit;
    m_forceScale = other.m_forceScale;
    m_parameters = other.m_parameters;
    return *this;
}

// Arches (given the other's skew), abutments and piers, in that order.
void CStructure::CopyMembers(const CStructure& other)
{
    m_arches.clear();
    for (const std::unique_ptr<CArch>& arch : other.m_arches) {
        m_arches.push_back(std::make_unique<CArch>(*arch));
        m_arches.back()->SetSkew(other.m_skewAngle, other.m_skewMode);
    }
    for (std::size_t i = 0; i < m_abutments.size(); ++i)
        m_abutments[i] = std::make_unique<CAbutment>(*other.m_abutments[i]);
    m_piers.clear();
    for (const std::unique_ptr<CPier>& pier : other.m_piers)
        m_piers.push_back(std::make_unique<CPier>(*pier));
}

bool CStructure::operator==(const CStructure& other) const
{
    return m_segments == other.m_segments && m_details == other.m_details &&
           m_sameBackingForAll == other.m_sameBackingForAll &&
           m_sameBaseLevelForAll == other.m_sameBaseLevelForAll &&
           m_sameBatterForAll == other.m_sameBatterForAll && m_skewAngle == other.m_skewAngle &&
           m_skewMode == other.m_skewMode && m_availableWidth == other.m_availableWidth &&
           m_distributionMode == other.m_distributionMode &&
           m_liveLoadPressure == other.m_liveLoadPressure && MembersEqual(other);
}

bool CStructure::MembersEqual(const CStructure& other) const
{
    return m_arches.size() == other.m_arches.size() && SameOptional(m_road, other.m_road) &&
           SameOptional(m_fill, other.m_fill) && SameList(m_arches, other.m_arches) &&
           *m_abutments[0] == *other.m_abutments[0] && *m_abutments[1] == *other.m_abutments[1] &&
           SameList(m_piers, other.m_piers);
}

// ---- index checks ----

void CStructure::CheckArchIndex(int i) const
{
    if (i < 0 || i >= GetArchCount())
        ThrowIndex("Arch index out of range");
}

void CStructure::CheckPierIndex(int i) const
{
    if (i < 0 || i >= GetPierCount())
        ThrowIndex("Pier index out of range");
}

void CStructure::CheckAbutmentIndex(int i) const
{
    if (i < 0 || i > 1)
        ThrowIndex("Abutment index out of range");
}

void CStructure::CheckBackingIndex(int k) const
{
    if (k < 0 || k >= 2 * GetArchCount())
        ThrowIndex("Backing index out of range");
}

// Position i (before) or i + 1 (after), which may be the end of the list.
std::size_t CStructure::InsertPosition(int i, bool before, std::size_t size)
{
    const long long position = static_cast<long long>(i) + (before ? 0 : 1);
    if (position < 0 || position > static_cast<long long>(size))
        ThrowIndex("Insertion index out of range");
    return static_cast<std::size_t>(position);
}

// ---- settings ----

void CStructure::SetSkew(int angle, SkewMode mode)
{
    m_skewAngle = angle;
    m_skewMode = mode;
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->SetSkew(angle, mode);
}

bool CStructure::IsPassivePressureOn() const
{
    if (m_arches.empty())
        ThrowIndex("A structure without arches has no passive-pressure setting");
    if (m_arches.size() == 1)
        return m_arches.front()->GetPassivePressure() != 0;
    return m_passivePressure;
}

void CStructure::SetPassivePressure(bool on)
{
    m_passivePressure = on;
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->SetPassivePressure(on ? 1 : 0);
}

void CStructure::SetPassivePressureLimit(double proportion)
{
    m_passiveLimit = proportion;
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->SetPassivePressureLimit(proportion);
}

void CStructure::SetSegmentCount(int n)
{
    m_segments = n;
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->SetSegmentCount(n);
}

// ---- arches ----

CArch* CStructure::GetArch(int i)
{
    return const_cast<CArch*>(std::as_const(*this).GetArch(i));
}

const CArch* CStructure::GetArch(int i) const
{
    if (m_arches.empty())
        return nullptr;
    CheckArchIndex(i);
    return m_arches[static_cast<std::size_t>(i)].get();
}

bool CStructure::HasArchShapes() const
{
    if (m_arches.empty())
        return false;
    for (const std::unique_ptr<CArch>& arch : m_arches) {
        if (arch->GetShape() == ArchShape::Unset)
            return false;
    }
    return true;
}

bool CStructure::IsComplete() const
{
    return HasArchShapes() && (m_arches.size() < 2 || !m_piers.empty()) && m_fill && m_road;
}

void CStructure::SetThrustAdjustment(int i, int active, double hFactor, double vFactor,
                                     double position)
{
    CheckArchIndex(i);
    m_arches[static_cast<std::size_t>(i)]->SetThrustAdjustment(active, hFactor, vFactor, position);
}

void CStructure::ClearThrustAdjustments()
{
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->SetThrustAdjustment(0, 0.0, 0.0, 1.0);
}

void CStructure::AddArch()
{
    m_arches.push_back(std::make_unique<CArch>(
        m_segments, ArchShape::Circular, CDoublePoint(0.0, 0.0), 0.0, 0.0, 0.0, 0.0, 0.0,
        kDefaultStrength, kDefaultUnitWeight, 0.0, nullptr, 0, SkewMode::CentresOnSquare));
    m_arches.back()->SetPassivePressureLimit(m_passiveLimit);
}

void CStructure::InsertArch(int i, bool before, ArchShape shape, const CDoublePoint& lhs,
                            double span, double rise, double quarterRise, double crownThickness,
                            double springingThickness, double strength, double unitWeight,
                            double mortarLoss, const CTrueShapeData* trueShape, int skewAngle,
                            SkewMode skewMode)
{
    const std::size_t position = InsertPosition(i, before, m_arches.size());
    auto shapeCopy = trueShape ? std::make_unique<CTrueShapeData>(*trueShape) : nullptr;
    auto arch = std::make_unique<CArch>(m_segments, shape, lhs, span, rise, quarterRise,
                                        crownThickness, springingThickness, strength, unitWeight,
                                        mortarLoss, std::move(shapeCopy), skewAngle, skewMode);
    arch->SetPassivePressureLimit(m_passiveLimit);
    m_arches.insert(m_arches.begin() + static_cast<std::ptrdiff_t>(position), std::move(arch));
}

std::unique_ptr<CArch> CStructure::RemoveArch(int i)
{
    CheckArchIndex(i);
    const auto it = m_arches.begin() + i;
    std::unique_ptr<CArch> arch = std::move(*it);
    m_arches.erase(it);
    return arch;
}

void CStructure::AppendArch(std::unique_ptr<CArch> arch)
{
    if (!arch)
        throw std::invalid_argument("A structure cannot hold a null arch");
    arch->SetPassivePressureLimit(m_passiveLimit);
    m_arches.push_back(std::move(arch));
}

Polyline CStructure::GetExtradosPoints() const
{
    Polyline points;
    for (const std::unique_ptr<CArch>& arch : m_arches) {
        if (arch->HasGeometry())
            points.insert(points.end(), arch->GetExtrados().begin(), arch->GetExtrados().end());
    }
    return points;
}

// ---- supports ----

CAbutment& CStructure::GetAbutment(int i)
{
    return const_cast<CAbutment&>(std::as_const(*this).GetAbutment(i));
}

const CAbutment& CStructure::GetAbutment(int i) const
{
    CheckAbutmentIndex(i);
    return *m_abutments[static_cast<std::size_t>(i)];
}

const std::array<CDoublePoint, CAbutment::OUTLINE_POINTS>&
CStructure::GetAbutmentOutline(int i) const
{
    return GetAbutment(i).GetOutline();
}

void CStructure::SetAbutment(int i, bool exists, double baseLevel, double thickness,
                             double unitWeight, double strength)
{
    CAbutment& abutment = GetAbutment(i);
    abutment.SetExists(exists);
    abutment.SetBaseLevel(baseLevel);
    abutment.SetThickness(thickness);
    abutment.SetUnitWeight(unitWeight);
    abutment.SetStrength(strength);
}

void CStructure::SetAbutmentExists(int i, bool exists)
{
    GetAbutment(i).SetExists(exists);
}

CPier& CStructure::GetPier(int i)
{
    return const_cast<CPier&>(std::as_const(*this).GetPier(i));
}

const CPier& CStructure::GetPier(int i) const
{
    CheckPierIndex(i);
    return *m_piers[static_cast<std::size_t>(i)];
}

void CStructure::InsertPier(int i, bool before, double baseLevel, double topThickness, int batter,
                            double unitWeight, double strength)
{
    const std::size_t position = InsertPosition(i, before, m_piers.size());
    m_piers.insert(m_piers.begin() + static_cast<std::ptrdiff_t>(position),
                   std::make_unique<CPier>(baseLevel, topThickness, batter, unitWeight, strength));
}

std::unique_ptr<CPier> CStructure::RemovePier(int i)
{
    CheckPierIndex(i);
    const auto it = m_piers.begin() + i;
    std::unique_ptr<CPier> pier = std::move(*it);
    m_piers.erase(it);
    return pier;
}

void CStructure::AppendPier(std::unique_ptr<CPier> pier)
{
    if (!pier)
        throw std::invalid_argument("A structure cannot hold a null pier");
    m_piers.push_back(std::move(pier));
}

CSupport& CStructure::GetSupport(int k)
{
    return const_cast<CSupport&>(std::as_const(*this).GetSupport(k));
}

const CSupport& CStructure::GetSupport(int k) const
{
    if (k == 0)
        return *m_abutments[0];
    if (k == GetArchCount())
        return *m_abutments[1];
    if (k < 0 || k > GetArchCount())
        ThrowIndex("Support index out of range");
    return GetPier(k - 1);
}

// ---- backings ----

std::vector<CBacking*> CStructure::GetBackings()
{
    std::vector<CBacking*> backings;
    backings.reserve(2 * m_arches.size());
    for (std::unique_ptr<CArch>& arch : m_arches) {
        backings.push_back(arch->GetBacking(0));
        backings.push_back(arch->GetBacking(1));
    }
    return backings;
}

std::vector<const CBacking*> CStructure::GetBackings() const
{
    std::vector<const CBacking*> backings;
    backings.reserve(2 * m_arches.size());
    for (const std::unique_ptr<CArch>& arch : m_arches) {
        backings.push_back(std::as_const(*arch).GetBacking(0));
        backings.push_back(std::as_const(*arch).GetBacking(1));
    }
    return backings;
}

Polyline CStructure::GetBackingPolygon(int k) const
{
    CheckBackingIndex(k);
    const CBacking* backing = m_arches[static_cast<std::size_t>(k / 2)]->GetBacking(k % 2);
    return backing ? backing->GetPolygon() : Polyline();
}

void CStructure::SetBacking(int k, BackingType type, double width, double height, double unitWeight)
{
    CheckBackingIndex(k);
    m_arches[static_cast<std::size_t>(k / 2)]->SetBacking(
        k % 2, std::make_unique<CBacking>(type, width, height, unitWeight));
}

// ---- fill and road ----

void CStructure::SetFill(double unitWeight, double angle)
{
    m_fill = std::make_unique<CFill>(unitWeight, angle);
}

void CStructure::SetRoad(RoadMethod method, const Polyline& points, int count,
                         double surfacingDepth, double surfacingUnitWeight, double overlayDepth,
                         double overlayUnitWeight)
{
    m_road = std::make_unique<CRoad>(method, points, count, surfacingDepth, surfacingUnitWeight,
                                     overlayDepth, overlayUnitWeight);
    ComputeExtent();
}

bool CStructure::GetOverlayAsTrack() const
{
    return m_road && m_road->GetOverlayAsTrack();
}

void CStructure::SetOverlayAsTrack(bool onTrack)
{
    if (m_road)
        m_road->SetOverlayAsTrack(onTrack);
}

// ---- rebuild ----

namespace {

constexpr int kCrownClearance = 2000; // mm below the lowest crown kept in the extent
constexpr int kSideMargin = 200;      // mm
constexpr int kLowMargin = 200;       // mm
constexpr int kHighMargin = 1800;     // mm, room above the road for the loads

int32_t ClampToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (v >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

// Whole millimetres towards zero.
CPoint TruncatedPoint(double x, double y)
{
    return CPoint{ClampToInt(std::trunc(x)), ClampToInt(std::trunc(y))};
}

int32_t Offset(int32_t v, int delta)
{
    return ClampToInt(static_cast<double>(v) + delta);
}

} // namespace

void CStructure::RebuildGeometry()
{
    RebuildArches();
    RebuildSupports();
    RebuildBackings();
    RebuildRoad();
    RebuildFill();
    ComputeExtent();
}

// Each arch is generated before it is joined to its left neighbour; areas follow the joins.
void CStructure::RebuildArches()
{
    for (std::size_t i = 0; i < m_arches.size(); ++i) {
        m_arches[i]->GenerateGeometry();
        if (i > 0)
            m_arches[i - 1]->JoinNextArch(*m_arches[i]);
    }
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->ComputeSegmentAreas();
}

// A support is built only from arches that have geometry.
void CStructure::RebuildSupports()
{
    if (m_arches.empty())
        return;
    for (int side = 0; side < 2; ++side) {
        const CArch& arch = side == 0 ? *m_arches.front() : *m_arches.back();
        if (!arch.HasGeometry())
            continue;
        const int count =
            static_cast<int>(std::min(arch.GetIntrados().size(), arch.GetExtrados().size()));
        m_abutments[static_cast<std::size_t>(side)]->BuildOutline(side, arch.GetIntrados().data(),
                                                                  arch.GetExtrados().data(), count);
    }
    for (std::size_t j = 0; j < m_piers.size() && j + 1 < m_arches.size(); ++j) {
        const CArch& left = *m_arches[j];
        const CArch& right = *m_arches[j + 1];
        if (left.HasGeometry() && right.HasGeometry())
            m_piers[j]->BuildGeometry(left.GetIntrados().back(), left.GetExtrados().back(),
                                      right.GetIntrados().front(), right.GetExtrados().front());
    }
}

// Whether RebuildSupports built support k (see GetSupport).
bool CStructure::SupportHasGeometry(int k) const
{
    const int count = GetArchCount();
    if (k == 0)
        return m_arches.front()->HasGeometry();
    if (k == count)
        return m_arches.back()->HasGeometry();
    return k - 1 < GetPierCount() && m_arches[static_cast<std::size_t>(k - 1)]->HasGeometry() &&
           m_arches[static_cast<std::size_t>(k)]->HasGeometry();
}

// The support's reference point, or the corner two arches share on a pier; an unbuilt
// support leaves the backing standing on its own springing extrados point.
CDoublePoint CStructure::BackingBasePoint(int i, int side) const
{
    const int k = i + side;
    const CArch& arch = *m_arches[static_cast<std::size_t>(i)];
    if (!SupportHasGeometry(k))
        return side == 0 ? arch.GetExtrados().front() : arch.GetExtrados().back();
    if (k > 0 && k < GetArchCount()) {
        const CDoublePoint right = m_arches[static_cast<std::size_t>(k - 1)]->GetCorner(1);
        const CDoublePoint left = m_arches[static_cast<std::size_t>(k)]->GetCorner(0);
        if (right.x == left.x && right.y == left.y)
            return right;
    }
    return GetSupport(k).GetReferencePoint();
}

void CStructure::RebuildBackings()
{
    const int count = GetArchCount();
    for (int i = 0; i < count; ++i) {
        CArch& arch = *m_arches[static_cast<std::size_t>(i)];
        if (!arch.HasGeometry())
            continue;
        for (int side = 0; side < 2; ++side) {
            CBacking* backing = arch.GetBacking(side);
            const int k = i + side;
            if (backing)
                backing->BuildGeometry(arch, BackingBasePoint(i, side), side, k == 0 || k == count);
        }
    }
}

void CStructure::RebuildRoad()
{
    const std::vector<int> built = ArchesWithGeometry();
    if (!m_road || built.empty())
        return;
    Polyline profile = GetBridgeProfile();
    const CArch& first = *m_arches[static_cast<std::size_t>(built.front())];
    const CArch& last = *m_arches[static_cast<std::size_t>(built.back())];
    m_road->BuildLines(profile, first.GetExtrados().front(), last.GetExtrados().back(), m_segments);
}

void CStructure::RebuildFill()
{
    if (m_road && m_fill)
        m_fill->SetOutline(BuildFillOutline());
}

// The arches' extrados left to right, down to the end of the road's lowest line, back along
// it from right to left and up to the first springing.
std::vector<CPoint> CStructure::BuildFillOutline() const
{
    const std::vector<int> built = ArchesWithGeometry();
    if (!m_road || built.empty() || m_road->GetLowestLine().empty())
        return {};
    const Polyline& line = m_road->GetLowestLine();
    std::vector<CPoint> outline;
    for (int i : built) {
        for (const CDoublePoint& p : m_arches[static_cast<std::size_t>(i)]->GetExtrados())
            outline.push_back(TruncatedPoint(p.x, p.y));
    }
    const CArch& first = *m_arches[static_cast<std::size_t>(built.front())];
    const CArch& last = *m_arches[static_cast<std::size_t>(built.back())];
    outline.push_back(TruncatedPoint(line.back().x, last.GetExtrados().back().y));
    for (auto it = line.rbegin(); it != line.rend(); ++it)
        outline.push_back(TruncatedPoint(it->x, it->y));
    outline.push_back(TruncatedPoint(line.front().x, first.GetExtrados().front().y));
    return outline;
}

std::vector<int> CStructure::ArchesWithGeometry() const
{
    std::vector<int> built;
    for (int i = 0; i < GetArchCount(); ++i) {
        if (m_arches[static_cast<std::size_t>(i)]->HasGeometry())
            built.push_back(i);
    }
    return built;
}

// ---- drawing extent ----

void CStructure::ComputeExtent()
{
    m_extent = CRect{};
    for (const std::unique_ptr<CArch>& arch : m_arches)
        m_extent.UnionWith(arch->GetBoundingRect());
    if (m_road)
        m_extent.UnionWith(m_road->GetRect());
    if (m_abutments[0]->Exists() || m_abutments[1]->Exists()) {
        m_extent.UnionWith(m_abutments[0]->GetExtent());
        m_extent.UnionWith(m_abutments[1]->GetExtent());
    }
    for (const std::unique_ptr<CPier>& pier : m_piers)
        m_extent.UnionWith(pier->GetExtent());
    m_extent.top = std::min(m_extent.top, Offset(LowestCrownLevel(), -kCrownClearance));
    m_extent.left = Offset(m_extent.left, -kSideMargin);
    m_extent.top = Offset(m_extent.top, -kLowMargin);
    m_extent.right = Offset(m_extent.right, kSideMargin);
    m_extent.bottom = Offset(m_extent.bottom, kHighMargin);
}

// The lowest crown extrados level in whole millimetres towards zero; 0 without arches.
int CStructure::LowestCrownLevel() const
{
    bool found = false;
    int lowest = 0;
    for (const std::unique_ptr<CArch>& arch : m_arches) {
        if (!arch->HasGeometry())
            continue;
        const Polyline& extrados = arch->GetExtrados();
        const int level = ClampToInt(std::trunc(extrados[(extrados.size() - 1) / 2].y));
        lowest = found ? std::min(lowest, level) : level;
        found = true;
    }
    return lowest;
}

// ---- top outlines ----

void CStructure::AppendArchProfile(const CArch& arch, bool leftBase, bool rightBase,
                                   Polyline& profile) const
{
    if (!arch.HasGeometry())
        return;
    const CBacking* left = arch.GetBacking(0);
    const CBacking* right = arch.GetBacking(1);
    if (left) {
        if (leftBase)
            profile.push_back(left->GetBaseCorner());
        profile.insert(profile.end(),
                       {left->GetBackCorner(), left->GetFrontCorner(), left->GetTouchPoint()});
    }
    const double low = left ? left->GetTouchPoint().x : std::numeric_limits<double>::lowest();
    const double high = right ? right->GetTouchPoint().x : std::numeric_limits<double>::max();
    for (const CDoublePoint& p : arch.GetExtradosOutline()) {
        if (p.x >= low && p.x <= high)
            profile.push_back(p);
    }
    if (right) {
        profile.insert(profile.end(),
                       {right->GetTouchPoint(), right->GetFrontCorner(), right->GetBackCorner()});
        if (rightBase)
            profile.push_back(right->GetBaseCorner());
    }
}

Polyline CStructure::GetArchProfile(int i, bool withBase) const
{
    CheckArchIndex(i);
    Polyline profile;
    AppendArchProfile(*m_arches[static_cast<std::size_t>(i)], withBase, withBase, profile);
    return MergeSameMillimetre(profile);
}

Polyline CStructure::GetBridgeProfile() const
{
    const std::vector<int> built = ArchesWithGeometry();
    Polyline profile;
    for (int i : built)
        AppendArchProfile(*m_arches[static_cast<std::size_t>(i)], i == built.front(),
                          i == built.back(), profile);
    return MergeSameMillimetre(profile);
}

// ---- the structure record ----

namespace {

// An arch and its two backings take at least one object tag each.
constexpr std::size_t kMinBytesPerArch = 3 * sizeof(uint16_t);
constexpr std::size_t kExtentBytes = 16;
const char* const kNullArchText = "NULL Arch Object!";

[[noreturn]] void FailFormat(const char* what)
{
    throw CArchiveException(ArchiveError::Format, what);
}

int32_t LittleEndianInt(const uint8_t* bytes)
{
    const uint32_t v = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                       static_cast<uint32_t>(bytes[2]) << 16 |
                       static_cast<uint32_t>(bytes[3]) << 24;
    return static_cast<int32_t>(v);
}

void CheckRingSegments(int64_t arches, int64_t segments)
{
    if (arches * segments <= CStructure::MAX_RING_SEGMENTS)
        return;
    throw CArchiveException(ArchiveError::Format,
                            std::to_string(arches) + " arches of " + std::to_string(segments) +
                                " segments are more than the " +
                                std::to_string(CStructure::MAX_RING_SEGMENTS) +
                                " ring segments a bridge file may hold");
}

void CheckCountAtMost(int64_t count, int64_t most, const char* what)
{
    if (count <= most)
        return;
    throw CArchiveException(ArchiveError::Format, std::to_string(count) + " " + what +
                                                      " are more than the " + std::to_string(most) +
                                                      " a bridge file may hold");
}

int64_t MeasuredPointCount(const CArch& arch)
{
    const CTrueShapeData* measured = arch.GetTrueShapeData();
    return measured ? measured->GetPointCount() : 0;
}

} // namespace

int64_t CStructure::CountPierLevels() const
{
    int64_t levels = 0;
    for (std::size_t j = 0; j < m_piers.size() && j + 1 < m_arches.size(); ++j) {
        const CArch& left = *m_arches[j];
        const CArch& right = *m_arches[j + 1];
        if (left.HasGeometry() && right.HasGeometry())
            levels +=
                m_piers[j]->LevelsBetween(left.GetIntrados().back(), right.GetIntrados().front());
    }
    return levels;
}

int64_t CStructure::CountMeasuredPoints() const
{
    int64_t points = 0;
    for (const std::unique_ptr<CArch>& arch : m_arches)
        points += MeasuredPointCount(*arch);
    return points;
}

void CStructure::CheckFileLimits() const
{
    CheckCountAtMost(GetArchCount(), MAX_ARCHES, "arches");
    CheckCountAtMost(m_segments, CArch::MAX_SEGMENTS, "segments per arch");
    CheckRingSegments(GetArchCount(), m_segments);
    CheckCountAtMost(CountPierLevels(), MAX_PIER_LEVELS, "pier levels");
    CheckCountAtMost(CountMeasuredPoints(), MAX_MEASURED_POINTS, "measured points");
    if (m_road)
        CheckCountAtMost(m_road->GetPointCount(), CRoad::MAX_POINTS, "road points");
}

void CStructure::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CStructure::Store(CArchive& ar)
{
    CheckFileLimits();
    const int32_t arches = GetArchCount();
    ar << int32_t{0} << arches << int32_t{m_segments} << int32_t{GetPierCount()};
    const BridgeDetails& d = m_details;
    for (const std::string* text :
         {&d.creatorName, &d.checkerName, &d.reviserName, &d.date, &d.bridgeName, &d.bridgeLocation,
          &d.bridgeNumber, &d.companyName})
        ar << *text;
    ar << std::string();
    if (m_road)
        m_road->SetArchCount(arches);
    ar.WriteObject(m_road.get());
    ar.WriteObject(m_fill.get());
    ar << m_extent.left << m_extent.top << m_extent.right << m_extent.bottom;
    ar << int32_t{0} << int32_t{0} << int32_t{0};
    ar << int32_t{m_sameBaseLevelForAll} << int32_t{m_sameBatterForAll}
       << int32_t{m_sameBackingForAll};
    StoreMembers(ar);
}

// Arches, abutments, piers and backings, each numbered by its position first.
void CStructure::StoreMembers(CArchive& ar)
{
    for (std::size_t i = 0; i < m_arches.size(); ++i) {
        m_arches[i]->SetIndex(static_cast<int>(i));
        ar.WriteObject(m_arches[i].get());
    }
    for (const std::unique_ptr<CAbutment>& abutment : m_abutments)
        ar.WriteObject(abutment->Exists() ? abutment.get() : nullptr);
    for (std::size_t i = 0; i < m_piers.size(); ++i) {
        m_piers[i]->SetIndex(static_cast<int>(i));
        ar.WriteObject(m_piers[i].get());
    }
    const std::vector<CBacking*> backings = GetBackings();
    for (std::size_t k = 0; k < backings.size(); ++k) {
        CBacking* backing = backings[k];
        if (backing)
            backing->SetIndex(static_cast<int>(k));
        const bool written = backing && backing->GetType() != BackingType::None;
        ar.WriteObject(written ? backing : nullptr);
    }
}

// Counts are checked before anything is read into the structure; members already read are
// owned by it, so a failure part-way leaks nothing.
void CStructure::Load(CArchive& ar)
{
    ar.ReadInt();
    const int32_t arches = ar.ReadInt();
    const int32_t segments = ar.ReadInt();
    const int32_t piers = ar.ReadInt();
    ar.CheckCount(arches, MAX_ARCHES, kMinBytesPerArch);
    ar.CheckCount(segments, CArch::MAX_SEGMENTS, 0);
    // Before any arch allocates its arrays; an odd count is made even after loading.
    CheckRingSegments(arches, segments + segments % 2);
    if (piers != std::max(0, arches - 1))
        FailFormat("number of piers does not match the number of arches");
    m_arches.clear();
    m_piers.clear();
    m_segments = segments;
    LoadTexts(ar);
    LoadRoad(ar);
    LoadFill(ar);
    LoadExtent(ar);
    ar.ReadInt();
    ar.ReadInt();
    ar.ReadInt();
    m_sameBaseLevelForAll = ar.ReadInt() != 0;
    m_sameBatterForAll = ar.ReadInt() != 0;
    m_sameBackingForAll = ar.ReadInt() != 0;
    LoadArches(ar, arches);
    LoadAbutments(ar);
    LoadPiers(ar, piers);
    LoadBackings(ar);
    m_newBridge = false;
}

void CStructure::LoadTexts(CArchive& ar)
{
    BridgeDetails d;
    for (std::string* text : {&d.creatorName, &d.checkerName, &d.reviserName, &d.date,
                              &d.bridgeName, &d.bridgeLocation, &d.bridgeNumber, &d.companyName})
        *text = ar.ReadString();
    ar.ReadString();
    m_details = std::move(d);
}

// Only the road's input values are kept, through SetRoad.
void CStructure::LoadRoad(CArchive& ar)
{
    std::unique_ptr<CRoad> road;
    ar >> road;
    if (!road) {
        m_road.reset();
        return;
    }
    SetRoad(road->GetMethod(), road->GetPoints(), road->GetPointCount(), road->GetSurfacingDepth(),
            road->GetSurfacingUnitWeight(), road->GetOverlayDepth(), road->GetOverlayUnitWeight());
}

void CStructure::LoadFill(CArchive& ar)
{
    const std::unique_ptr<CFill> fill = ar.ReadObject<CFill>();
    if (fill)
        SetFill(fill->GetUnitWeight(), fill->GetAngle());
    else
        m_fill.reset();
}

// Sixteen raw bytes: left, low edge, right, high edge.
void CStructure::LoadExtent(CArchive& ar)
{
    uint8_t bytes[kExtentBytes];
    ar.Read(bytes, sizeof bytes);
    m_extent = CRect{LittleEndianInt(bytes), LittleEndianInt(bytes + 4), LittleEndianInt(bytes + 8),
                     LittleEndianInt(bytes + 12)};
}

// Every arch takes the structure's skew and segment count; one whose count differs is
// rebuilt at once (its measured ring fitted), so the measured points are counted first.
void CStructure::LoadArches(CArchive& ar, int count)
{
    int64_t measuredPoints = 0;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CArch> arch;
        ar >> arch;
        if (!arch) {
            ShowMessage(kNullArchText + std::to_string(i), MessageIcon::Warning,
                        MessageButtons::Ok);
            throw CReportedArchiveException("null arch object");
        }
        arch->SetSkew(m_skewAngle, m_skewMode);
        measuredPoints += MeasuredPointCount(*arch);
        CheckCountAtMost(measuredPoints, MAX_MEASURED_POINTS, "measured points");
        if (arch->GetSegmentCount() != m_segments)
            arch->SetSegmentCount(m_segments);
        AppendArch(std::move(arch));
    }
}

// A null abutment does not exist; otherwise its values go into the structure's abutment.
void CStructure::LoadAbutments(CArchive& ar)
{
    for (int i = 0; i < 2; ++i) {
        const std::unique_ptr<CAbutment> abutment = ar.ReadObject<CAbutment>();
        if (!abutment) {
            SetAbutmentExists(i, false);
            continue;
        }
        SetAbutment(i, true, abutment->GetBaseLevel(), abutment->GetThickness(),
                    abutment->GetUnitWeight(), abutment->GetStrength());
    }
}

void CStructure::LoadPiers(CArchive& ar, int count)
{
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CPier> pier = ar.ReadObject<CPier>();
        if (!pier)
            FailFormat("null pier object");
        AppendPier(std::move(pier));
    }
}

// A null backing is a None backing of its arch's masonry unit weight.
void CStructure::LoadBackings(CArchive& ar)
{
    for (std::size_t k = 0; k < 2 * m_arches.size(); ++k) {
        CArch& arch = *m_arches[k / 2];
        std::unique_ptr<CBacking> backing = ar.ReadObject<CBacking>();
        if (!backing)
            backing = std::make_unique<CBacking>(BackingType::None, 0.0, 0.0, arch.GetUnitWeight());
        arch.SetBacking(static_cast<int>(k % 2), std::move(backing));
    }
}
