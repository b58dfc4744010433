// Partial safety factors: the stored sets, copying them into the current set and comparison.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "assessment/Factors.h"

namespace {

// Flattens a stored set into the same six-slot order that Current uses, so a stored set and the
// current values can be checked with one EXPECT_EQ.
std::array<double, 6> Values(const FactorSet& s)
{
    return {s.materialStrength, s.deadLoad, s.superimposedDeadLoad,
            s.surfacing,        s.liveLoad, s.loadEffect};
}

// Reads the current values through the getters, in the order Values uses.
std::array<double, 6> Current(const CFactors& f)
{
    return {f.GetMaterialStrength(), f.GetDeadLoad(), f.GetSuperimposedDeadLoad(),
            f.GetSurfacing(),        f.GetLiveLoad(), f.GetLoadEffect()};
}

using Array6 = std::array<double, 6>;

TEST(Factors, NewFactorsHoldTheDefaultAndFactoredSets)
{
    const CFactors f;
    // A new CFactors starts from the default set: every factor 1.0 except live load at 1.9.
    EXPECT_EQ(Current(f), (Array6{1.0, 1.0, 1.0, 1.0, 1.9, 1.0}));
    EXPECT_EQ(Values(f.GetCurrent()), Current(f));
    EXPECT_EQ(Values(f.GetDefaultSet()), (Array6{1.0, 1.0, 1.0, 1.0, 1.9, 1.0}));
    // The factored set differs from the default only in dead load, superimposed dead load and
    // surfacing.
    EXPECT_EQ(Values(f.GetFactoredSet()), (Array6{1.0, 1.15, 1.2, 1.75, 1.9, 1.0}));
}

TEST(Factors, StoredSetsAreCopiedIntoTheCurrentSetAndStayUnchanged)
{
    CFactors f;
    f.UseFactoredSet();
    EXPECT_EQ(Current(f), (Array6{1.0, 1.15, 1.2, 1.75, 1.9, 1.0}));
    // This setter changes the current live load only. After UseDefaultSet the factored set still
    // holds 1.9, so neither the setter nor the switch writes back into a stored set.
    f.SetLiveLoad(2.5);
    f.UseDefaultSet();
    EXPECT_EQ(Current(f), (Array6{1.0, 1.0, 1.0, 1.0, 1.9, 1.0}));
    EXPECT_EQ(Values(f.GetFactoredSet()), (Array6{1.0, 1.15, 1.2, 1.75, 1.9, 1.0}));
}

TEST(Factors, EveryCurrentValueIsCompared)
{
    // Each change moves one current value to 1.5, so a failing comparison is reported by the index
    // of the value it ignored.
    const std::function<void(CFactors&)> changes[] = {
        [](CFactors& f) { f.SetMaterialStrength(1.5); },
        [](CFactors& f) { f.SetDeadLoad(1.5); },
        [](CFactors& f) { f.SetSuperimposedDeadLoad(1.5); },
        [](CFactors& f) { f.SetSurfacing(1.5); },
        [](CFactors& f) { f.SetLiveLoad(1.5); },
        [](CFactors& f) { f.SetLoadEffect(1.5); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        CFactors changed;
        changes[i](changed);
        EXPECT_TRUE(changed != CFactors()) << "value " << i;
        EXPECT_FALSE(changed == CFactors()) << "value " << i;
        const CFactors copy(changed);
        EXPECT_TRUE(copy == changed) << "value " << i;
    }
}

TEST(Factors, EqualCurrentValuesCompareEqualWhateverTheirHistory)
{
    CFactors a;
    CFactors b;
    b.UseFactoredSet();
    // b's history differs from a's, but SetCurrent leaves both with the same current values, and
    // the test expects == and != to look at nothing else.
    b.SetCurrent(a.GetDefaultSet());
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
}

} // namespace
