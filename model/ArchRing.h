// The ring of an arch as the pieces that stand on it read it: a hinge is placed on its joints,
// a backing is built against its springings. The arch implements it, so neither needs more.
#pragma once

#include "model/DoublePoint.h"

// Joints 0..n from the left springing; side 0 is the left springing, 1 the right one.
class IArchRing {
public:
    virtual ~IArchRing() = default;

    // Whether the point arrays hold a generated ring.
    virtual bool HasGeometry() const = 0;
    virtual int GetSegmentCount() const = 0;
    // n + 1 joint points each.
    virtual const Polyline& GetIntrados() const = 0;
    virtual const Polyline& GetEffectiveIntrados() const = 0;
    virtual const Polyline& GetExtrados() const = 0;
    // n + 3 points: the extrados with each corner after its corner joint.
    virtual const Polyline& GetExtradosOutline() const = 0;
    virtual CDoublePoint GetCorner(int side) const = 0;
    virtual double GetIntradosSpan() const = 0;
    // Effective intrados point of joint i + t × (extrados − effective intrados); throws
    // std::invalid_argument for a joint outside the ring.
    virtual CDoublePoint PointOnJoint(int i, double t) const = 0;
};
