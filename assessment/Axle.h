// One axle of a load case: its load and offset behind the first axle, its wheel on the road,
// its lifted-axle factor and the results of the last live-load distribution.
#pragma once

#include <cstdint>

#include "model/DoublePoint.h"
#include "platform/Archive.h"
#include "platform/Rect.h"

class CFactors;

class CAxle : public CObject {
    TOLVAN_DECLARE_SERIAL(CAxle)

public:
    static constexpr double DEFAULT_WHEEL_RADIUS = 300.0; // mm
    static constexpr int HIT_HEIGHT = 1300;               // mm above the wheel's bottom

    CAxle() = default;
    // Copies wheel centre, radius, load, offset and tag; the copy is not lifted.
    CAxle(const CAxle& other);
    CAxle& operator=(const CAxle&) = delete;

    // Wheel radius, load, offset and tag, in that order.
    void Serialize(CArchive& ar) override;

    // Load x live-load factor x load-effect factor x lift factor, in tonnes.
    double GetFactoredLoad(const CFactors& factors) const;

    // x from centre - r to centre + r, y from centre - r up by HIT_HEIGHT, in whole mm.
    CRect GetHitRect() const;
    bool HitTest(int x, int y) const;

    double GetLoad() const { return m_load; } // t
    void SetLoad(double load) { m_load = load; }
    double GetOffset() const { return m_offset; } // mm behind the first axle
    void SetOffset(double offset) { m_offset = offset; }
    double GetWheelRadius() const { return m_wheelRadius; } // mm
    void SetWheelRadius(double radius) { m_wheelRadius = radius; }
    const CDoublePoint& GetWheelCentre() const { return m_wheelCentre; }
    void SetWheelCentre(const CDoublePoint& centre) { m_wheelCentre = centre; }
    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    double GetLiftFactor() const { return m_liftFactor; }
    bool IsLiftedOff() const { return m_liftOff; }
    void SetLift(bool liftOff, double factor)
    {
        m_liftOff = liftOff;
        m_liftFactor = factor;
    }

    // Results of the last live-load distribution, in mm.
    double GetDistributionLength() const { return m_distributionLength; }
    void SetDistributionLength(double length) { m_distributionLength = length; }
    double GetSpreadLength() const { return m_spreadLength; }
    void SetSpreadLength(double length) { m_spreadLength = length; }
    double GetEffectiveWidth() const { return m_effectiveWidth; }
    void SetEffectiveWidth(double width) { m_effectiveWidth = width; }

private:
    double m_liftFactor = 1.0;
    CDoublePoint m_wheelCentre;
    double m_wheelRadius = DEFAULT_WHEEL_RADIUS;
    double m_load = 0.0;
    double m_offset = 0.0;
    int32_t m_tag = 0; // kept with the axle, not used by the assessment
    bool m_liftOff = false;
    double m_distributionLength = 0.0;
    double m_spreadLength = 0.0;
    double m_effectiveWidth = 0.0;
};
