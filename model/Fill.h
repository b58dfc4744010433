// Fill between the arches and the road: record and integer outline.
#pragma once

#include <vector>

#include "platform/Archive.h"
#include "platform/Rect.h"

class CFill : public CObject {
    TOLVAN_DECLARE_SERIAL(CFill)

public:
    static constexpr double DEFAULT_UNIT_WEIGHT = 25.0; // kN/m3
    static constexpr int DEFAULT_ANGLE = 30;            // degrees

    CFill() = default;
    // The angle of friction is cut to whole degrees towards zero.
    CFill(double unitWeight, double angle);
    // Copies unit weight and angle; the outline starts empty.
    CFill(const CFill& other);
    CFill& operator=(const CFill&) = delete;

    void Serialize(CArchive& ar) override;

    double GetUnitWeight() const { return m_unitWeight; }
    int GetAngle() const { return m_angle; }
    const std::vector<CPoint>& GetOutline() const { return m_outline; }
    // The outline is built by the structure from the arches and the road.
    void SetOutline(const std::vector<CPoint>& outline)
    {
        m_outline.assign(outline.begin(), outline.end());
    }

    // Compares unit weight and angle.
    bool operator!=(const CFill& other) const;
    bool operator==(const CFill& other) const { return !(*this != other); }

private:
    double m_unitWeight = DEFAULT_UNIT_WEIGHT;
    int m_angle = DEFAULT_ANGLE; // angle of friction phi, whole degrees
    std::vector<CPoint> m_outline;
};
