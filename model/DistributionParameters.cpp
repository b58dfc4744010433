// Custom distribution parameters: defaults, comparison and stored form.
#include "model/DistributionParameters.h"

#include "model/FileLimits.h"

// Written inline after the structure record, never as an object reference: no factory.
const CRuntimeClass CDistributionParameters::classInfo = {"CDistributionParameters", 1, nullptr};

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
    // The dialog accepts any value from 0 up.
    const double transverseMultiplier =
        ar.ReadDouble("transverse multiplier", 0.0, FILE_MAX_FINITE);
    const double transverseConstant = ar.ReadDouble("transverse constant", 0.0, FILE_MAX_FINITE);
    const double longitudinalMultiplier =
        ar.ReadDouble("longitudinal multiplier", 0.0, FILE_MAX_FINITE);
    const double longitudinalConstant =
        ar.ReadDouble("longitudinal constant", 0.0, FILE_MAX_FINITE);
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
