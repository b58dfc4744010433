// Measured arch shape: the points as entered (X/Z offsets or two tapes), their conversion to
// X/Z points and the spline fit that turns them into the intrados and extrados joint points.
#pragma once

#include "model/ArchInputs.h"
#include "model/DoublePoint.h"
#include "model/ModelTypes.h"
#include "platform/Archive.h"

class CTrueShapeData : public CObject {
    TOLVAN_DECLARE_SERIAL(CTrueShapeData)

public:
    // Method XZDistances, no points, reference point (0, 0).
    CTrueShapeData() = default;
    // The reference point is (x, y): x is 0 and y the level of the right springing, where the
    // right tape is anchored (0 for X/Z distances).
    CTrueShapeData(const Polyline& points, TrueShapeMethod method, int x, int y);
    CTrueShapeData(const CTrueShapeData&) = default;
    CTrueShapeData& operator=(const CTrueShapeData&) = default;
    ~CTrueShapeData() override = default;

    TrueShapeMethod GetMethod() const { return m_method; }
    // X/Z distances: (x, z) of each point. Two tapes: (left tape, right tape) of each point;
    // the first point is at the left springing (left tape 0, right tape = anchor distance).
    const Polyline& GetPoints() const { return m_points; }
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    CDoublePoint GetReferencePoint() const { return m_referencePoint; }

    // Exact comparison of method, points and reference point.
    bool operator!=(const CTrueShapeData& other) const;

    // Record: int method, int count, count points (x, y), reference point (x, y).
    // Loading throws CArchiveException(ArchiveError::Format) for a bad method code, a bad count
    // or a coordinate that is not finite.
    void Serialize(CArchive& ar) override;

    // Turns tape pairs into X/Z points relative to the left anchor; a is the level of the left
    // springing, b that of the right one. False, with xz empty, when there is no point, the
    // anchor distance (right tape of the first point) is not above 0 or is below |b - a|, or a
    // result is not finite.
    static bool TapesToXZ(double a, double b, const Polyline& tapes, Polyline& xz);

    // Fits a natural cubic spline through the X/Z points moved so that the first lies on the
    // arch's springing point, takes m intrados points evenly spaced along it, holds any
    // decreasing x at the previous value (xCorrected tells whether that happened) and offsets
    // the extrados by the arch's ring thicknesses with OffsetExtrados. The measured shape is
    // used as measured: skew does not stretch it. False, with both outputs empty, when fewer
    // than two distinct points or m < 2 are given, a point is not finite, or the offset fails.
    static bool FitSpline(const ArchInputs& arch, const Polyline& points, int m, Polyline& intrados,
                          Polyline& extrados, bool& xCorrected);

private:
    TrueShapeMethod m_method = TrueShapeMethod::XZDistances;
    Polyline m_points;
    CDoublePoint m_referencePoint;
};

// Extrados points at a thickness running linearly in level from tS at the level of the first
// intrados point to tC at the highest one, to the left of the direction of travel. False, with
// extrados empty, when there are fewer than two points, the intrados has no rise, or two
// neighbours of a point coincide.
bool OffsetExtrados(double tS, double tC, const Polyline& intrados, Polyline& extrados);
