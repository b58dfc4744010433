// Binary form of a point: x then y, each an 8-byte little-endian double.
#include "model/DoublePoint.h"

#include "platform/Archive.h"

void CDoublePoint::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << *this;
    else
        ar >> *this;
}

// The archive itself raises its wrong-direction error when used the other way round.
CArchive& operator<<(CArchive& ar, const CDoublePoint& p)
{
    ar.WriteDouble(p.x);
    ar.WriteDouble(p.y);
    return ar;
}

// Both values are read before the point changes, so a short archive leaves it as it was.
CArchive& operator>>(CArchive& ar, CDoublePoint& p)
{
    const double x = ar.ReadDouble();
    const double y = ar.ReadDouble();
    p = CDoublePoint(x, y);
    return ar;
}

CDoublePoint ReadPoint(CArchive& ar, const char* field, double limit)
{
    const double x = ar.ReadDouble(field, -limit, limit);
    const double y = ar.ReadDouble(field, -limit, limit);
    return CDoublePoint(x, y);
}
