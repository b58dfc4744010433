// Envelope of the thrust lines of one arch since the last reset, drawn as a band.
#pragma once

#include <cstdint>
#include <vector>

#include "model/DoublePoint.h"
#include "model/ModelTypes.h"
#include "platform/Archive.h"
#include "platform/Rect.h"

class CThrustLine;

// Per joint the highest upper edge and the lowest lower edge met (metres along the joint, or
// heights above the extrados point where the matching mark is 1.0: the edge lies in a backing).
class CEnvelope : public CObject {
    TOLVAN_DECLARE_SERIAL(CEnvelope)

public:
    CEnvelope() = default;
    ~CEnvelope() override = default;

    // Empties the envelope and makes it valid.
    void Reset();
    // Merges a line whose calculation ended with finalResult; a failed line is not merged and
    // makes the envelope invalid until the next reset.
    void AddThrustLine(const CThrustLine& line, ThrustResult finalResult);
    // Reset, then AddThrustLine: a failed line leaves the envelope empty and invalid.
    void ResetTo(const CThrustLine& line, ThrustResult finalResult);
    void Invalidate() { m_valid = 0; }

    // The band as a closed polygon of whole millimetres, cut to xLeft .. xRight; empty unless
    // the envelope is valid and holds count joints. E: extrados, I: effective intrados points.
    void GetBandPolygon(std::vector<CPoint>& out, const Polyline& E, const Polyline& I, int count,
                        double xLeft, double xRight) const;

    bool IsValid() const { return m_valid != 0; }
    const std::vector<double>& GetUpperExtremes() const { return m_upper; }
    const std::vector<double>& GetLowerExtremes() const { return m_lower; }
    const std::vector<double>& GetLowerInBacking() const { return m_lowerInBacking; }
    const std::vector<double>& GetUpperInBacking() const { return m_upperInBacking; }

    // Stores n and the upper and lower extreme of each joint; loading consumes them only.
    void Serialize(CArchive& ar) override;

private:
    void StartFrom(const CThrustLine& line);
    void MergeJoint(const CThrustLine& line, std::size_t j);
    void Clear();

    int32_t m_valid = 1;
    std::vector<double> m_upper;
    std::vector<double> m_lower;
    std::vector<double> m_lowerInBacking;
    std::vector<double> m_upperInBacking;
};
