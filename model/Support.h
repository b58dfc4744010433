// Common base of the members that carry arch springings: abutments and piers.
#pragma once

#include "model/DoublePoint.h"
#include "platform/Archive.h"

class CSupport : public CObject {
public:
    ~CSupport() override;
    // A support has no stored form of its own; the derived records write its fields.
    void Serialize(CArchive& ar) override;

    double GetBaseLevel() const { return m_baseLevel; }
    double GetThickness() const { return m_thickness; }
    double GetUnitWeight() const { return m_unitWeight; }
    double GetStrength() const { return m_strength; }
    // Where a backing resting on this support starts.
    const CDoublePoint& GetReferencePoint() const { return m_referencePoint; }

    void SetBaseLevel(double level) { m_baseLevel = level; }
    void SetThickness(double thickness) { m_thickness = thickness; }
    void SetUnitWeight(double unitWeight) { m_unitWeight = unitWeight; }
    void SetStrength(double strength) { m_strength = strength; }

protected:
    CSupport() = default;
    CSupport(const CSupport&) = default;
    CSupport& operator=(const CSupport&) = default;

    double m_baseLevel = 0.0;  // mm, level of the foundation
    double m_thickness = 0.0;  // mm; abutment: horizontal thickness, pier: thickness at the top
    double m_unitWeight = 0.0; // kN/m3
    double m_strength = 0.0;   // MPa
    CDoublePoint m_referencePoint;
};
