// Load case: axle list, placement on the road, lifted axles, hit test, symmetry and record.
#include "assessment/Load.h"

#include <cmath>
#include <stdexcept>

#include "model/Road.h"

TOLVAN_IMPLEMENT_SERIAL(CLoad);

namespace {

constexpr double LIFTED_SHARE = 0.5; // share of its load a lifted axle keeps
// Three doubles and one 32-bit int, matching the radius, load, offset and tag that
// CAxle::Serialize writes. It is passed to CheckCount as each axle's record size.
constexpr std::size_t AXLE_RECORD_BYTES = 3 * 8 + 4;

double ReadFiniteDouble(CArchive& ar, const char* what)
{
    const double v = ar.ReadDouble();
    if (!std::isfinite(v))
        throw CArchiveException(ArchiveError::Format,
                                std::string("Load case ") + what + " is not a finite number");
    return v;
}

} // namespace

CLoad::CLoad(const std::string& name, int axleCount, double grossWeight)
    : m_name(name), m_grossWeight(grossWeight), m_axleWidth(DEFAULT_AXLE_WIDTH)
{
    if (axleCount < 0)
        throw std::invalid_argument("A load case cannot have a negative number of axles.");
    m_axles.reserve(static_cast<std::size_t>(axleCount));
    for (int i = 0; i < axleCount; ++i)
        m_axles.push_back(std::make_unique<CAxle>());
}

// The axles are copied into new objects through the CAxle copy constructor, so the copies share
// nothing with other.
CLoad::CLoad(const CLoad& other)
    : CObject(),
      m_id(other.m_id),
      m_name(other.m_name),
      m_direction(other.m_direction),
      m_grossWeight(other.m_grossWeight),
      m_position(other.m_position),
      m_frontOverhang(other.m_frontOverhang),
      m_rearOverhang(other.m_rearOverhang),
      m_axleWidth(other.m_axleWidth),
      m_minEffectiveWidth(other.m_minEffectiveWidth),
      m_minWidthToCarry(other.m_minWidthToCarry)
{
    m_axles.reserve(other.m_axles.size());
    for (const auto& axle : other.m_axles)
        m_axles.push_back(std::make_unique<CAxle>(*axle));
}

void CLoad::CheckIndex(int i) const
{
    if (i < 0 || i >= GetAxleCount())
        throw std::invalid_argument("axle index out of range");
}

const CAxle& CLoad::GetAxle(int i) const
{
    CheckIndex(i);
    return *m_axles[static_cast<std::size_t>(i)];
}

CAxle& CLoad::GetAxle(int i)
{
    CheckIndex(i);
    return *m_axles[static_cast<std::size_t>(i)];
}

double CLoad::GetAxleX(int i) const
{
    return GetAxle(i).GetWheelCentre().x;
}

void CLoad::SetAxle(int i, int offset, double load)
{
    CAxle& axle = GetAxle(i);
    axle.SetOffset(offset);
    axle.SetLoad(load);
}

double CLoad::GetAxleSpan() const
{
    if (m_axles.empty())
        return 0.0;
    // Uses list order and the absolute difference. For example, offsets 0 and 3600 give 3600
    // whichever way round they are stored.
    return std::fabs(m_axles.back()->GetOffset() - m_axles.front()->GetOffset());
}

void CLoad::SetDirection(int direction)
{
    if (direction != 1 && direction != -1)
        throw std::invalid_argument("A load case travels in direction 1 or -1.");
    m_direction = direction;
}

void CLoad::PlaceAt(CDoublePoint& lastCentre, double x, const CRoad& road)
{
    // Wheel x is x − direction × offset. For example, x 10000 with offset 3600 gives 6400 going
    // right and 13600 going left.
    m_position = x;
    for (const auto& axle : m_axles) {
        // The road takes the wheel radius in whole millimetres, cut towards zero.
        const int radius = static_cast<int>(axle->GetWheelRadius());
        axle->SetWheelCentre(road.GetPointAt(x - m_direction * axle->GetOffset(), radius));
    }
    // A vehicle without axles reports the road point at x, taken with radius 0.
    lastCentre = m_axles.empty() ? road.GetPointAt(x, 0) : m_axles.back()->GetWheelCentre();
}

// The axle `to` carries its own load and the half that the lifted axle `from` gives up.
void CLoad::PassHalfLoad(int from, int to)
{
    CAxle& receiver = *m_axles[static_cast<std::size_t>(to)];
    const double own = receiver.GetLoad();
    // For example, a lifted 10 t axle gives 5 t to an 8 t receiver, whose factor becomes (5 + 8) /
    // 8 = 1.625, which is 13 t.
    const double given = (1.0 - LIFTED_SHARE) * m_axles[static_cast<std::size_t>(from)]->GetLoad();
    // An unloaded axle has no load to scale: it keeps factor 1 rather than dividing by zero.
    receiver.SetLift(false, own != 0.0 ? (given + own) / own : 1.0);
}

void CLoad::SetAxleLiftOff(bool lift, int i)
{
    // Clearing also resets the receivers' factors set by PassHalfLoad back to 1.
    if (!lift) {
        for (const auto& axle : m_axles)
            axle->SetLift(false, 1.0);
        return;
    }
    // The index is checked before the axle count, so a bad index throws even for vehicles whose
    // lift is then ignored.
    CheckIndex(i);
    const int count = GetAxleCount();
    if (count != 2 && count != 3)
        return;
    m_axles[static_cast<std::size_t>(i)]->SetLift(true, LIFTED_SHARE);
    // With two axles each passes its half to the other. With three, axle 0 passes to 2 and 2 to 0,
    // while the middle axle is lifted without passing anything.
    if (count == 2)
        PassHalfLoad(i, 1 - i);
    else if (i != 1)
        PassHalfLoad(i, 2 - i);
}

bool CLoad::FindLiftedAxle(int& index) const
{
    for (int i = 0; i < GetAxleCount(); ++i) {
        if (m_axles[static_cast<std::size_t>(i)]->IsLiftedOff()) {
            index = i;
            return true;
        }
    }
    return false;
}

bool CLoad::HitTest(int x, int y, int& axle) const
{
    axle = -1;
    CRect all;
    // The scan stops at the first axle hit, so earlier axles take precedence where rectangles
    // overlap.
    for (int i = 0; i < GetAxleCount(); ++i) {
        const CAxle& a = *m_axles[static_cast<std::size_t>(i)];
        if (a.HitTest(x, y)) {
            axle = i;
            return true;
        }
        all.UnionWith(a.GetHitRect());
    }
    // A point between wheels but inside the union counts as a hit on the whole vehicle, with axle
    // -1.
    return all.PtInRect(CPoint{x, y});
}

bool CLoad::IsSymmetric() const
{
    const int m = GetAxleCount();
    const auto load = [this](int i) { return m_axles[static_cast<std::size_t>(i)]->GetLoad(); };
    const auto offset = [this](int i) { return m_axles[static_cast<std::size_t>(i)]->GetOffset(); };
    // Pairs axle j with its mirror k: their loads must match, and j's offset must equal the gap
    // from k to the last axle.
    for (int j = 0; j < m / 2; ++j) {
        const int k = m - 1 - j;
        if (load(j) != load(k) || offset(j) != offset(m - 1) - offset(k))
            return false;
        // With an odd count the middle axle must sit halfway. For example, offsets 0, 1200 and
        // 4000 fail because 0 + 4000 ≠ 2400.
        if (m % 2 == 1 && offset(j) + offset(k) != 2.0 * offset(m / 2))
            return false;
    }
    return true;
}

void CLoad::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CLoad::Store(CArchive& ar) const
{
    // The id, gross weight and minimum widths are not written, so loading keeps the receiver's
    // values.
    ar << m_name << m_direction << static_cast<int32_t>(m_axles.size());
    ar << m_position << m_frontOverhang << m_rearOverhang << m_axleWidth;
    for (const auto& axle : m_axles)
        axle->Serialize(ar);
}

void CLoad::Load(CArchive& ar)
{
    std::string name = ar.ReadString();
    const int32_t direction = ar.ReadInt();
    // Everything is read into locals and assigned only after every axle has been read, so a throw
    // leaves the load case unchanged.
    if (direction != 1 && direction != -1)
        throw CArchiveException(ArchiveError::Format, "Load case direction is not 1 or -1");
    const int32_t count = ar.ReadInt();
    const double position = ReadFiniteDouble(ar, "position");
    const double frontOverhang = ReadFiniteDouble(ar, "front overhang");
    const double rearOverhang = ReadFiniteDouble(ar, "rear overhang");
    const double axleWidth = ReadFiniteDouble(ar, "axle width");
    // The count goes to CheckCount with MAX_AXLES and the axle record size before memory is
    // reserved for it.
    ar.CheckCount(count, MAX_AXLES, AXLE_RECORD_BYTES);
    std::vector<std::unique_ptr<CAxle>> axles;
    axles.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        axles.push_back(std::make_unique<CAxle>());
        axles.back()->Serialize(ar);
    }
    m_name = std::move(name);
    m_direction = direction;
    m_position = position;
    m_frontOverhang = frontOverhang;
    m_rearOverhang = rearOverhang;
    m_axleWidth = axleWidth;
    m_axles = std::move(axles);
}
