// Abutment at one end of the bridge: record and outline from the end arch's springing.
#pragma once

#include <array>

#include "model/Support.h"
#include "platform/Rect.h"

class CAbutment : public CSupport {
    TOLVAN_DECLARE_SERIAL(CAbutment)

public:
    static constexpr int OUTLINE_POINTS = 5;

    // For loading: every value 0, exists.
    CAbutment();
    CAbutment(double baseLevel, double thickness, double unitWeight, double strength,
              bool exists = true);
    // Copies the input values; outline, extent and reference point wait for the next rebuild.
    CAbutment(const CAbutment& other);
    CAbutment& operator=(const CAbutment&) = delete;

    void Serialize(CArchive& ar) override;

    // side 0: left abutment, springing joint 0; side 1: right, joint pointCount - 1.
    void BuildOutline(int side, const CDoublePoint* intrados, const CDoublePoint* extrados,
                      int pointCount);

    bool Exists() const { return m_exists != 0; }
    void SetExists(bool exists) { m_exists = exists ? 1 : 0; }
    const std::array<CDoublePoint, OUTLINE_POINTS>& GetOutline() const { return m_outline; }
    const CRect& GetExtent() const { return m_extent; }

    // Compares base level, thickness, unit weight, strength and exists.
    bool operator!=(const CAbutment& other) const;
    bool operator==(const CAbutment& other) const { return !(*this != other); }

private:
    int m_exists = 1;
    CRect m_extent;
    std::array<CDoublePoint, OUTLINE_POINTS> m_outline{};
};
