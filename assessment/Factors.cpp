// Partial safety factors: the stored sets and the comparison of the current set.
#include "assessment/Factors.h"

CFactors::CFactors() : m_factoredSet{1.0, 1.15, 1.2, 1.75, 1.9, 1.0}
{}

CFactors::~CFactors() = default;

bool CFactors::operator==(const CFactors& other) const
{
    const FactorSet& a = m_current;
    const FactorSet& b = other.m_current;
    return a.deadLoad == b.deadLoad && a.loadEffect == b.loadEffect && a.liveLoad == b.liveLoad &&
           a.superimposedDeadLoad == b.superimposedDeadLoad && a.surfacing == b.surfacing &&
           a.materialStrength == b.materialStrength;
}
