// Custom distribution parameters: defaults, comparison and stored form.
#include "model/DistributionParameters.h"

#include <cmath>

// Written inline after the structure record, never as an object reference: no factory.
const CRuntimeClass CDistributionParameters::classInfo = {"CDistributionParameters", 1, nullptr};

namespace {

double ReadFinite(CArchive& ar)
{
    const double v = ar.ReadDouble();
    if (!std::isfinite(v))
        throw CArchiveException(ArchiveError::Format,
                                "Distribution parameter is not a finite number");
    return v;
}

} // namespace

CDistributionParameters::CDistributionParameters(double transverseMultiplier,
                                                 double transverseConstant,
                                                 double longitudinalMultiplier,
                                                 double longitudinalConstant)
    : m_transverseMultiplier(transverseMultiplier),
      m_transverseConstant(transverseConstant),
      m_longitudinalMultiplier(longitudinalMultiplier),
      m_longitudinalConstant(longitudinalConstant)
{}

void CDistributionParameters::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CDistributionParameters::Store(CArchive& ar) const
{
    ar << m_transverseMultiplier << m_transverseConstant << m_longitudinalMultiplier
       << m_longitudinalConstant;
}

// All four are read before any is stored.
void CDistributionParameters::Load(CArchive& ar)
{
    const double transverseMultiplier = ReadFinite(ar);
    const double transverseConstant = ReadFinite(ar);
    const double longitudinalMultiplier = ReadFinite(ar);
    const double longitudinalConstant = ReadFinite(ar);
    *this = CDistributionParameters(transverseMultiplier, transverseConstant,
                                    longitudinalMultiplier, longitudinalConstant);
}

bool CDistributionParameters::IsDefault() const
{
    return *this == CDistributionParameters();
}

bool CDistributionParameters::operator==(const CDistributionParameters& other) const
{
    return m_transverseMultiplier == other.m_transverseMultiplier &&
           m_transverseConstant == other.m_transverseConstant &&
           m_longitudinalMultiplier == other.m_longitudinalMultiplier &&
           m_longitudinalConstant == other.m_longitudinalConstant;
}

CArchive& operator<<(CArchive& ar, const CDistributionParameters& parameters)
{
    parameters.Store(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, CDistributionParameters& parameters)
{
    parameters.Load(ar);
    return ar;
}
