// What the thrust modification dialog shows and writes for one span, without widgets: the
// span's thrust adjustment as a crown force H, a vertical force V and a position in the ring.
#pragma once

#include <array>
#include <string>

#include "input/dialogs/ModifyDlgSupport.h"

class CTolvanDoc;

enum class ThrustSlider { H, V, Position };
inline constexpr int THRUST_SLIDER_COUNT = 3;

struct ThrustModifyView {
    std::array<SliderView, THRUST_SLIDER_COUNT> sliders;
    std::array<std::string, THRUST_SLIDER_COUNT> values; // the boxes
};

// The span's arch must exist in the modified structure; a span outside it throws
// std::invalid_argument from the opening.
class CThrustModifyDlgLogic {
public:
    static constexpr const char* NOT_ADJUSTABLE =
        "The thrust of this span could not be calculated, so it cannot be adjusted.";

    CThrustModifyDlgLogic(CTolvanDoc& document, int span);

    int GetSpan() const { return m_span; }
    // "Thrust modification for <bridge name>: Span <span + 1>".
    std::string GetTitle() const;
    // Reads the crown force c and the thrust b of the span's working solution; H and V start
    // at 0 and the position at the working line's place in the crown joint, and the
    // adjustment is applied (made active). When c or b is 0 or not finite (the thrust
    // calculation failed) nothing is applied and NOT_ADJUSTABLE is shown.
    void OnInitDialog();
    // Whether the sliders may move (c and b were usable).
    bool IsAdjustable() const { return m_adjustable; }
    // The three values from the three positions, applied.
    void OnScroll(ThrustSlider slider, ScrollCode code, int reported);
    // The adjustment made inactive (H 0, V 0, position 1.0); the live loads reassessed with
    // the envelopes restarted.
    void Revert();

    double GetValue(ThrustSlider slider) const { return m_values[Index(slider)]; }
    const ThrustModifyView& GetView() const { return m_view; }

private:
    struct Scale {
        double min;
        double max;
        int positions;
    };

    static int Index(ThrustSlider slider) { return static_cast<int>(slider); }
    Scale ScaleOf(ThrustSlider slider) const;
    double StartPosition() const;
    void PositionsFromValues();
    void ValuesFromPositions();
    void ApplyAdjustment();
    void Show();

    CTolvanDoc& m_document;
    int m_span;
    double m_crownForce = 0.0; // c, kN per metre width
    double m_thrust = 0.0;     // b, kN per metre width
    bool m_adjustable = false;
    std::array<double, THRUST_SLIDER_COUNT> m_values{0.0, 0.0, 100.0};
    ThrustModifyView m_view;
};
