// A load case: one vehicle as a named list of axles with its travel direction, its position on
// the road and the widths of its last live-load distribution.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assessment/Axle.h"
#include "model/DoublePoint.h"
#include "platform/Archive.h"

class CRoad;

class CLoad : public CObject {
    TOLVAN_DECLARE_SERIAL(CLoad)

public:
    static constexpr double DEFAULT_AXLE_WIDTH = 1800.0;    // mm, wheel to wheel
    static constexpr int DEFAULT_MIN_WIDTH_TO_CARRY = 2500; // mm
    static constexpr int MAX_AXLES = 1000;                  // bound on axle counts read

    CLoad() = default;
    // axleCount default axles; throws std::invalid_argument for a negative count.
    CLoad(const std::string& name, int axleCount, double grossWeight);
    // Copies the input values and the axles by their copy constructor (none of them lifted).
    CLoad(const CLoad& other);
    CLoad& operator=(const CLoad&) = delete;

    // Name, direction, axle count, position, overhangs, axle width, then every axle.
    void Serialize(CArchive& ar) override;

    // Indexed accessors throw std::invalid_argument for an index outside the axle list.
    int GetAxleCount() const { return static_cast<int>(m_axles.size()); }
    const CAxle& GetAxle(int i) const;
    CAxle& GetAxle(int i);
    double GetAxleX(int i) const;
    // Offset in whole mm behind the first axle and load in tonnes of axle i.
    void SetAxle(int i, int offset, double load);
    // |offset of the last axle - offset of the first|; 0 without axles.
    double GetAxleSpan() const;

    // Puts every wheel on the road's running line at x - direction x offset, the first axle
    // at x; lastCentre gets the last axle's wheel centre (the point at x without axles).
    void PlaceAt(CDoublePoint& lastCentre, double x, const CRoad& road);

    // lift false clears every axle's lift; lift true lifts axle i of a two- or three-axle
    // vehicle to half its load and passes the other half to the end axle opposite.
    void SetAxleLiftOff(bool lift, int i);
    // Index of the first lifted axle; false when none is lifted.
    bool FindLiftedAxle(int& index) const;

    // True when the point lies in an axle's hit rectangle (axle = the first such) or else in
    // the union of all of them (axle = -1); axle is -1 on a miss too.
    bool HitTest(int x, int y, int& axle) const;
    // Whether the vehicle reads the same from both ends.
    bool IsSymmetric() const;

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int GetDirection() const { return m_direction; }
    // 1 travels towards the right, -1 towards the left; anything else throws
    // std::invalid_argument.
    void SetDirection(int direction);
    double GetGrossWeight() const { return m_grossWeight; } // t, shown only
    void SetGrossWeight(double weight) { m_grossWeight = weight; }
    double GetPosition() const { return m_position; }           // mm, x of the first axle
    double GetFrontOverhang() const { return m_frontOverhang; } // m, as in the load-case file
    void SetFrontOverhang(double overhang) { m_frontOverhang = overhang; }
    double GetRearOverhang() const { return m_rearOverhang; } // m, as in the load-case file
    void SetRearOverhang(double overhang) { m_rearOverhang = overhang; }
    double GetAxleWidth() const { return m_axleWidth; } // mm
    void SetAxleWidth(double width) { m_axleWidth = width; }
    int GetMinEffectiveWidth() const { return m_minEffectiveWidth; }
    void SetMinEffectiveWidth(int width) { m_minEffectiveWidth = width; }
    int GetMinWidthToCarry() const { return m_minWidthToCarry; }
    void SetMinWidthToCarry(int width) { m_minWidthToCarry = width; }

private:
    void CheckIndex(int i) const;
    void PassHalfLoad(int from, int to);
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    int32_t m_id = 0;
    std::string m_name;
    std::vector<std::unique_ptr<CAxle>> m_axles; // first axle first
    int32_t m_direction = 1;
    double m_grossWeight = 0.0;
    double m_position = 0.0;
    double m_frontOverhang = 0.0;
    double m_rearOverhang = 0.0;
    double m_axleWidth = 0.0;
    int32_t m_minEffectiveWidth = 0; // mm, smallest over the axles in the last distribution
    int32_t m_minWidthToCarry = DEFAULT_MIN_WIDTH_TO_CARRY;
};
