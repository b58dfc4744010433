// The structure: construction, deep copy, equality, accessors and mutators of its members.
#include "model/Structure.h"

#include <stdexcept>
#include <utility>

// Pairs with the TOLVAN_DECLARE_SERIAL line in the class declaration.
TOLVAN_IMPLEMENT_SERIAL(CStructure);

namespace {

// These defaults serve both the two abutments of a new structure and every arch AddArch appends,
// so changing one changes both.
constexpr double kDefaultAbutmentThickness = 1000.0; // mm
constexpr double kDefaultUnitWeight = 20.0;          // kN/m3
constexpr double kDefaultStrength = 5.0;             // MPa

// Each call builds a separate abutment, so the two slots of a new structure never share an object.
std::unique_ptr<CAbutment> DefaultAbutment()
{
    return std::make_unique<CAbutment>(0.0, kDefaultAbutmentThickness, kDefaultUnitWeight,
                                       kDefaultStrength, true);
}

// Every index check reports through std::invalid_argument. Because it is [[noreturn]], a caller
// such as GetSupport can go on after the check knowing the index is in range.
[[noreturn]] void ThrowIndex(const char* what)
{
    throw std::invalid_argument(what);
}

// Both absent, or both present and equal.
template <class T>
bool SameOptional(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b)
{
    // When at least one side is null they are equal only if both are.
    if (!a || !b)
        return !a && !b;
    // Negating != means T needs only operator!=.
    return !(*a != *b);
}

template <class T>
bool SameList(const std::vector<std::unique_ptr<T>>& a, const std::vector<std::unique_ptr<T>>& b)
{
    // Sizes are compared first so that indexing b below stays in range. Entries are compared in
    // order, so [A, B] and [B, A] differ. Every entry is dereferenced, so the lists must hold no
    // nulls; AppendArch and AppendPier refuse null.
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
    // Copies the pointee, so the two structures never share an object; null stays null.
    return source ? std::make_unique<T>(*source) : nullptr;
}

// Takes item i out of the list and hands it to the caller.
template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& items, int i)
{
    // i is not checked here; RemoveArch and RemovePier check it first. The element is moved out
    // before erase, so erase destroys only an empty pointer, and later items shift down by one.
    const auto it = items.begin() + i;
    std::unique_ptr<T> item = std::move(*it);
    items.erase(it);
    return item;
}

} // namespace

// Both abutment slots are filled from the start. CopyMembers, MembersEqual and GetSupport
// dereference both without a null check.
CStructure::CStructure() : m_abutments{DefaultAbutment(), DefaultAbutment()}
{}

// Delegating first gives operator= two existing abutment slots to copy into. m_newBridge keeps its
// default of true.
CStructure::CStructure(const CStructure& other) : CStructure()
{
    *this = other;
}

CStructure::~CStructure() = default;

CStructure& CStructure::operator=(const CStructure& other)
{
    // Without this guard, CopyMembers would clear m_arches and then loop over the same, now empty,
    // list, losing every arch.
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
    // CopyMembers reads other's skew directly, so it does not depend on m_skewAngle being copied
    // before it.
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
    // Any earlier arches are dropped. Each copy then gets other's skew, and the two abutments are
    // replaced by copies in place.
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
    // Short-circuits on the first difference. The member lists are compared last, in MembersEqual.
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
    // Comparing the arch counts first skips the element-wise comparison when the lists differ in
    // length.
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
    // Two backings per arch: with 3 arches, k from 0 to 5 is valid.
    if (k < 0 || k >= 2 * GetArchCount())
        ThrowIndex("Backing index out of range");
}

// Position i (before) or i + 1 (after), which may be the end of the list.
std::size_t CStructure::InsertPosition(int i, bool before, std::size_t size)
{
    // Widened to long long so that i = INT_MAX with before false cannot overflow. With size 3: (2,
    // after) gives 3, the end; (3, after) gives 4 and throws; (-1, after) gives 0, the front.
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
    // Only the arches present now are told; the stored values stay for copies made later.
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->SetSkew(angle, mode);
}

bool CStructure::IsPassivePressureOn() const
{
    // Reported through the same invalid_argument path as an index out of range.
    if (m_arches.empty())
        ThrowIndex("A structure without arches has no passive-pressure setting");
    if (m_arches.size() == 1)
        return m_arches.front()->GetPassivePressure() != 0;
    return m_passivePressure;
}

void CStructure::SetPassivePressure(bool on)
{
    m_passivePressure = on;
    // The arch side takes the switch as 1 or 0.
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
    // Forwards to the const overload so the empty and index rules live in one place.
    return const_cast<CArch*>(std::as_const(*this).GetArch(i));
}

const CArch* CStructure::GetArch(int i) const
{
    // With no arches, any i, even a negative one, gives null instead of throwing.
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
        // A single arch with the unset shape makes the whole answer false.
        if (arch->GetShape() == ArchShape::Unset)
            return false;
    }
    return true;
}

bool CStructure::IsComplete() const
{
    // The last two terms test only that a fill and a road exist.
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
    // The inactive values: flag 0, both factors 0, position 1.
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->SetThrustAdjustment(0, 0.0, 0.0, 1.0);
}

void CStructure::AddArch()
{
    // Every input except strength and unit weight keeps the ArchInputs default.
    ArchInputs inputs;
    inputs.strength = kDefaultStrength;
    inputs.unitWeight = kDefaultUnitWeight;
    m_arches.push_back(std::make_unique<CArch>(m_segments, inputs));
    m_arches.back()->SetPassivePressureLimit(m_passiveLimit);
}

void CStructure::InsertArch(int i, bool before, const ArchInputs& inputs,
                            const CTrueShapeData* trueShape)
{
    const std::size_t position = InsertPosition(i, before, m_arches.size());
    // The caller keeps its own shape data; a null pointer gives an arch without one.
    auto shapeCopy = trueShape ? std::make_unique<CTrueShapeData>(*trueShape) : nullptr;
    auto arch = std::make_unique<CArch>(m_segments, inputs, std::move(shapeCopy));
    arch->SetPassivePressureLimit(m_passiveLimit);
    // The position was checked before the arch was built, so a bad index throws without changing
    // the list.
    m_arches.insert(m_arches.begin() + static_cast<std::ptrdiff_t>(position), std::move(arch));
}

std::unique_ptr<CArch> CStructure::RemoveArch(int i)
{
    CheckArchIndex(i);
    return TakeOut(m_arches, i);
}

void CStructure::AppendArch(std::unique_ptr<CArch> arch)
{
    if (!arch)
        throw std::invalid_argument("A structure cannot hold a null arch");
    // The structure's proportion replaces whatever the appended arch carried.
    arch->SetPassivePressureLimit(m_passiveLimit);
    m_arches.push_back(std::move(arch));
}

Polyline CStructure::GetExtradosPoints() const
{
    Polyline points;
    for (const std::unique_ptr<CArch>& arch : m_arches) {
        // Points are appended in list order, so where two arches meet both end points appear.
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

// The reference points into abutment i, and operator= replaces that abutment, so the reference
// does not survive an assignment.
const std::array<CDoublePoint, CAbutment::OUTLINE_POINTS>&
CStructure::GetAbutmentOutline(int i) const
{
    return GetAbutment(i).GetOutline();
}

void CStructure::SetAbutment(int i, bool exists, double baseLevel, double thickness,
                             double unitWeight, double strength)
{
    // GetAbutment checks i first, so a bad index throws before any setter runs.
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
    // The pier list is independent of the arch count; nothing here keeps one pier per join.
    m_piers.insert(m_piers.begin() + static_cast<std::ptrdiff_t>(position),
                   std::make_unique<CPier>(baseLevel, topThickness, batter, unitWeight, strength));
}

std::unique_ptr<CPier> CStructure::RemovePier(int i)
{
    CheckPierIndex(i);
    return TakeOut(m_piers, i);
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
    // k == 0 is tested before the range check, so the left abutment is returned even when there
    // are no arches. With 2 arches: 0 is the left abutment, 1 is pier 0, 2 is the right abutment,
    // and 3 throws.
    if (k == 0)
        return *m_abutments[0];
    if (k == GetArchCount())
        return *m_abutments[1];
    if (k < 0 || k > GetArchCount())
        ThrowIndex("Support index out of range");
    // GetPier checks again, so a k in range with too few piers still throws.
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
        // std::as_const selects the const overload of GetBacking.
        backings.push_back(std::as_const(*arch).GetBacking(0));
        backings.push_back(std::as_const(*arch).GetBacking(1));
    }
    return backings;
}

Polyline CStructure::GetBackingPolygon(int k) const
{
    CheckBackingIndex(k);
    // For example, k = 5 is the right backing (5 % 2 = 1) of arch 2 (5 / 2).
    const CBacking* backing = m_arches[static_cast<std::size_t>(k / 2)]->GetBacking(k % 2);
    return backing ? backing->GetPolygon() : Polyline();
}

void CStructure::SetBacking(int k, BackingType type, double width, double height, double unitWeight)
{
    CheckBackingIndex(k);
    // The new backing replaces whatever that side held.
    m_arches[static_cast<std::size_t>(k / 2)]->SetBacking(
        k % 2, std::make_unique<CBacking>(type, width, height, unitWeight));
}

// ---- fill and road ----

void CStructure::SetFill(double unitWeight, double angle)
{
    // Any existing fill is replaced and destroyed.
    m_fill = std::make_unique<CFill>(unitWeight, angle);
}

void CStructure::SetRoad(RoadMethod method, const Polyline& points, int count,
                         double surfacingDepth, double surfacingUnitWeight, double overlayDepth,
                         double overlayUnitWeight)
{
    m_road = std::make_unique<CRoad>(method, points, count, surfacingDepth, surfacingUnitWeight,
                                     overlayDepth, overlayUnitWeight);
    // Runs after m_road is replaced, so the extent is computed with the new road.
    ComputeExtent();
}

bool CStructure::GetOverlayAsTrack() const
{
    // Without a road the flag reads false.
    return m_road && m_road->GetOverlayAsTrack();
}

void CStructure::SetOverlayAsTrack(bool onTrack)
{
    if (m_road)
        m_road->SetOverlayAsTrack(onTrack);
}
