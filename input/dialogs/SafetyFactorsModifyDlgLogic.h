// What the safety-factor modification dialog shows and writes, without widgets: the
// dead-load, live-load and material-strength multipliers on a logarithmic scale.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "input/dialogs/ModifyDlgSupport.h"

class CTolvanDoc;

enum class SafetySlider { DeadLoad, LiveLoad, MaterialStrength };
inline constexpr int SAFETY_SLIDER_COUNT = 3;

// The rows of the dialog: multiplier "X" factor "=" product.
enum class SafetyRow { DeadLoad, SuperimposedDeadLoad, Surfacing, LiveLoad, MaterialStrength };
inline constexpr int SAFETY_ROW_COUNT = 5;

struct SafetyFactorRow {
    std::string multiplier;
    std::string factor;
    std::string product;
    friend bool operator==(const SafetyFactorRow&, const SafetyFactorRow&) = default;
};

struct SafetyFactorsModifyView {
    std::array<SliderView, SAFETY_SLIDER_COUNT> sliders;
    std::array<SafetyFactorRow, SAFETY_ROW_COUNT> rows;
};

class CSafetyFactorsModifyDlgLogic {
public:
    static constexpr int POSITIONS = 10000;
    static constexpr int NEUTRAL_POSITION = 5000;

    explicit CSafetyFactorsModifyDlgLogic(CTolvanDoc& document);

    // 10^(1.20412 p / 10000 - 0.60206): 0.25 at 0, 1.0 at 5000, 4.0 at 10000.
    static double MultiplierAt(int position);

    // "Safety factors modification for <bridge name>".
    std::string GetTitle() const;
    // The three sliders at 5000, the multipliers 1.0.
    void OnInitDialog();
    // A slider whose remembered material-strength factor differs from the document's current
    // one returns to 5000 and its multiplier to 1.0; the others stay.
    void RefreshFromDocument();
    void OnScroll(SafetySlider slider, ScrollCode code, int reported);
    // The material-strength, live-load and dead-load multipliers back to 1.0.
    void Revert();

    double GetMultiplier(SafetySlider slider) const { return m_multipliers[Index(slider)]; }
    const SafetyFactorsModifyView& GetView() const { return m_view; }

private:
    static int Index(SafetySlider slider) { return static_cast<int>(slider); }
    void SetupSlider(SafetySlider slider);
    void SetMultiplier(SafetySlider slider, int position, double multiplier);
    void WriteMultiplier(SafetySlider slider, double multiplier);
    void ShowRows();

    CTolvanDoc& m_document;
    std::array<double, SAFETY_SLIDER_COUNT> m_multipliers{1.0, 1.0, 1.0};
    // The material-strength factor each slider last saw; unset before the first set-up.
    std::array<std::optional<double>, SAFETY_SLIDER_COUNT> m_rememberedFactors;
    SafetyFactorsModifyView m_view;
};
