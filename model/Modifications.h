// The interactive modifications of a bridge: increments added to its entered values, span by
// span and for the whole structure, and the multipliers of the safety factors. They are not
// stored in the file and do not make a document modified.
#pragma once

#include <cstdint>
#include <vector>

// The per-span lists grow as values are set; an entry past the end counts as 0. Indices below
// 0 throw std::invalid_argument.
struct Modifications {
    std::vector<double> mortarLoss;    // mm, per span
    std::vector<double> ringThickness; // mm, per span, at the crown and at the springings
    std::vector<double> backingHeight; // mm, index 2 × span + side (0 left, 1 right)
    std::vector<double> quarterRise;   // mm, per span
    int32_t availableWidth = 0;        // mm
    double overlayDepth = 0.0;         // mm
    double liveLoadMultiplier = 1.0;
    double deadLoadMultiplier = 1.0; // also the superimposed dead load and the surfacing
    double materialStrengthMultiplier = 1.0;

    double GetMortarLoss(int span) const { return At(mortarLoss, span); }
    double GetRingThickness(int span) const { return At(ringThickness, span); }
    double GetBackingHeight(int index) const { return At(backingHeight, index); }
    double GetQuarterRise(int span) const { return At(quarterRise, span); }

    // Entry i of a per-span list, 0 past its end.
    static double At(const std::vector<double>& values, int i);
    // Entry i of a per-span list, which grows with zeros up to it.
    static void Set(std::vector<double>& values, int i, double value);
    // Every per-span increment gone (the spans were inserted, deleted or moved).
    void ClearSpans();

    // Equal when every value is, an entry past the end of a list counting as 0.
    friend bool operator==(const Modifications& a, const Modifications& b);
};
