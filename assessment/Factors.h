// Partial safety factors of an assessment: the current set and the two stored sets that the
// parameter form copies into it.
#pragma once

// Axle loads in tonnes times GRAVITY give kN.
constexpr double GRAVITY = 9.81;

// One set of six partial factors.
struct FactorSet {
    double materialStrength = 1.0;     // divides the masonry strengths
    double deadLoad = 1.0;             // arch ring, backing and pier masonry
    double superimposedDeadLoad = 1.0; // unit weight of the fill
    double surfacing = 1.0;            // unit weights of surfacing and overlay
    double liveLoad = 1.9;             // every axle load
    double loadEffect = 1.0;           // every axle load
};

class CFactors {
public:
    CFactors();
    CFactors(const CFactors&) = default;
    CFactors& operator=(const CFactors&) = default;
    virtual ~CFactors();

    double GetMaterialStrength() const { return m_current.materialStrength; }
    double GetDeadLoad() const { return m_current.deadLoad; }
    double GetSuperimposedDeadLoad() const { return m_current.superimposedDeadLoad; }
    double GetSurfacing() const { return m_current.surfacing; }
    double GetLiveLoad() const { return m_current.liveLoad; }
    double GetLoadEffect() const { return m_current.loadEffect; }
    void SetMaterialStrength(double v) { m_current.materialStrength = v; }
    void SetDeadLoad(double v) { m_current.deadLoad = v; }
    void SetSuperimposedDeadLoad(double v) { m_current.superimposedDeadLoad = v; }
    void SetSurfacing(double v) { m_current.surfacing = v; }
    void SetLiveLoad(double v) { m_current.liveLoad = v; }
    void SetLoadEffect(double v) { m_current.loadEffect = v; }

    const FactorSet& GetCurrent() const { return m_current; }
    void SetCurrent(const FactorSet& set) { m_current = set; }
    // The stored sets never change; the form's "Default" and "Factored" buttons copy them.
    const FactorSet& GetDefaultSet() const { return m_defaultSet; }
    const FactorSet& GetFactoredSet() const { return m_factoredSet; }
    void UseDefaultSet() { m_current = m_defaultSet; }
    void UseFactoredSet() { m_current = m_factoredSet; }

    // Exact comparison of the six current values; the stored sets are not compared.
    bool operator==(const CFactors& other) const;
    bool operator!=(const CFactors& other) const { return !(*this == other); }

private:
    FactorSet m_current;
    FactorSet m_defaultSet;
    FactorSet m_factoredSet;
};
