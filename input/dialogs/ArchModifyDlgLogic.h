// What the arch modification dialog shows and writes for one span, without widgets: the
// mortar-loss, ring-thickness, backing-height and quarter-rise increments.
#pragma once

#include <optional>
#include <string>

#include "input/dialogs/ModifyDlgSupport.h"

class CArch;
class CTolvanDoc;

enum class ArchSlider { MortarLoss, RingThickness, BackingHeight, QuarterRise };

// Everything the dialog shows (lengths in whole millimetres).
struct ArchModifyView {
    SliderView mortarLoss;
    std::string mortarLossText;
    std::string ringLabel;    // "Ring thickness [mm]:" or "Min. ring thickness [mm]:"
    std::string ringText;     // the smaller ring thickness less the mortar loss
    SliderView ringThickness; // at the crown
    std::string crownText;
    std::string springingText;
    std::string springingMinLabel;
    std::string springingMaxLabel;
    SliderView backingHeight;
    std::string leftBackingText; // "---" for a side without backing
    std::string rightBackingText;
    SliderView quarterRise;
    std::string quarterRiseText;
};

// The span's arch must exist in both structures; a span outside them throws
// std::invalid_argument from every operation that reads it.
class CArchModifyDlgLogic {
public:
    CArchModifyDlgLogic(CTolvanDoc& document, int span);

    int GetSpan() const { return m_span; }
    // "Arch modification for <bridge name>, span <span + 1>".
    std::string GetTitle() const;
    // Every group from the current structure, its increments 0.
    void OnInitDialog();
    // The groups again after the bridge changed elsewhere: a group whose current values
    // changed starts again from them; a slider left outside its new range is brought to the
    // nearest end and writes that value.
    void RefreshFromDocument();
    // One slider moved; reported is the platform's position for tracking.
    void OnScroll(ArchSlider slider, ScrollCode code, int reported);
    // All four increments back to 0, each with its recompute.
    void Revert();

    const ArchModifyView& GetView() const { return m_view; }

private:
    // The limits of one side's backing height from the modified arch.
    struct SideLimits {
        bool exists = false;
        int low = 0;
        int high = 0;
    };

    const CArch& Current() const;
    const CArch& Modified() const;

    void SetupMortarLoss(bool opening);
    void SetupRingThickness();
    void SetupBacking();
    void SetupQuarterRise();
    void UpdateRingLimits();
    void UpdateBackingLimits();
    void ShowMortarLoss();
    void ShowRingThickness();
    void ShowBacking();
    SideLimits LimitsOf(int side) const;
    SliderRange QuarterRiseRange() const;
    int BackingSliderSide() const;

    void SetMortarLoss(int mm);
    void SetRingThickness(int mm);
    void MoveBacking(int position);
    void SetBackingHeights(int left, int right);
    void SetQuarterRise(int mm);

    CTolvanDoc& m_document;
    int m_span;
    // The current structure's values as last seen, truncated; unset before the first set-up.
    std::optional<int> m_mortarLoss;
    std::optional<int> m_crown;
    std::optional<int> m_springing;
    std::optional<int> m_leftHeight;
    std::optional<int> m_rightHeight;
    std::optional<int> m_quarterRiseValue;
    int m_thinnerRing = 0; // the smaller ring thickness the mortar-loss range runs below
    int m_springingDifference = 0;
    SideLimits m_sides[2];
    ArchModifyView m_view;
};
