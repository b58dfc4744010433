// Multipliers and constants of the custom live-load distribution, and their stored form.
#pragma once

#include "platform/Archive.h"

class CDistributionParameters : public CObject {
    TOLVAN_DECLARE_SERIAL(CDistributionParameters)

public:
    static constexpr double DEFAULT_TRANSVERSE_MULTIPLIER = 1.0;
    static constexpr double DEFAULT_TRANSVERSE_CONSTANT = 1500.0; // mm
    static constexpr double DEFAULT_LONGITUDINAL_MULTIPLIER = 1.0;
    static constexpr double DEFAULT_LONGITUDINAL_CONSTANT = 300.0; // mm

    CDistributionParameters() = default;
    CDistributionParameters(double transverseMultiplier, double transverseConstant,
                            double longitudinalMultiplier, double longitudinalConstant);

    // Writes or reads the four doubles by the archive's direction. Loading throws
    // CArchiveException(ArchiveError::Format) for a value that is not finite.
    void Serialize(CArchive& ar) override;

    // True when all four values equal their defaults exactly.
    bool IsDefault() const;

    double GetTransverseMultiplier() const { return m_transverseMultiplier; }
    double GetTransverseConstant() const { return m_transverseConstant; }
    double GetLongitudinalMultiplier() const { return m_longitudinalMultiplier; }
    double GetLongitudinalConstant() const { return m_longitudinalConstant; }
    void SetTransverseMultiplier(double v) { m_transverseMultiplier = v; }
    void SetTransverseConstant(double v) { m_transverseConstant = v; }
    void SetLongitudinalMultiplier(double v) { m_longitudinalMultiplier = v; }
    void SetLongitudinalConstant(double v) { m_longitudinalConstant = v; }

    // Exact comparison of the four values.
    bool operator==(const CDistributionParameters& other) const;
    bool operator!=(const CDistributionParameters& other) const { return !(*this == other); }

private:
    friend CArchive& operator<<(CArchive& ar, const CDistributionParameters& parameters);
    friend CArchive& operator>>(CArchive& ar, CDistributionParameters& parameters);
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    double m_transverseMultiplier = DEFAULT_TRANSVERSE_MULTIPLIER;
    double m_transverseConstant = DEFAULT_TRANSVERSE_CONSTANT;
    double m_longitudinalMultiplier = DEFAULT_LONGITUDINAL_MULTIPLIER;
    double m_longitudinalConstant = DEFAULT_LONGITUDINAL_CONSTANT;
};

// The four values as 8-byte doubles in the order transverse multiplier, transverse constant,
// longitudinal multiplier, longitudinal constant. An archive of the other direction raises
// its wrong-direction error.
CArchive& operator<<(CArchive& ar, const CDistributionParameters& parameters);
CArchive& operator>>(CArchive& ar, CDistributionParameters& parameters);
