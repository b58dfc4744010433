// One hinge of an arch ring: its joint, its position along the joint and its drawing radius.
#pragma once

#include <cstdint>

#include "model/DoublePoint.h"
#include "platform/Archive.h"

class IArchRing;

class CHinge : public CObject {
    TOLVAN_DECLARE_SERIAL(CHinge)

public:
    CHinge() = default;
    ~CHinge() override = default;

    // Stores joint and parameter (0 at the effective intrados, 1 at the extrados) and places
    // the point on that joint of the arch.
    void SetPosition(int joint, double parameter, const IArchRing& arch);
    // Moves the hinge to another joint, keeping its parameter and point.
    void SetJoint(int joint) { m_joint = joint; }
    void SetRadius(double radius) { m_radius = radius; }
    void SetNumber(int number) { m_number = number; }

    double GetRadius() const { return m_radius; } // mm
    int GetNumber() const { return m_number; }
    const CDoublePoint& GetPoint() const { return m_point; } // mm
    int GetJoint() const { return m_joint; }
    double GetParameter() const { return m_parameter; }
    // Point minus the joint's effective intrados point, in metres.
    const CDoublePoint& GetOffset() const { return m_offset; }

    // Radius, number, point, joint, parameter; the offset is not stored.
    void Serialize(CArchive& ar) override;

private:
    double m_radius = 0.0;
    int32_t m_number = 0;
    CDoublePoint m_point;
    int32_t m_joint = 0;
    double m_parameter = 0.0;
    CDoublePoint m_offset;
};
