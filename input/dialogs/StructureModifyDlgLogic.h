// What the structure modification dialog shows and writes, without widgets: the overlay-depth
// and available-width increments.
#pragma once

#include <optional>
#include <string>

#include "input/dialogs/ModifyDlgSupport.h"

class CTolvanDoc;

enum class StructureSlider { OverlayDepth, AvailableWidth };

// Everything the dialog shows (whole millimetres).
struct StructureModifyView {
    SliderView overlayDepth;
    std::string overlayDepthText;
    SliderView availableWidth;
    std::string availableWidthText;
};

class CStructureModifyDlgLogic {
public:
    explicit CStructureModifyDlgLogic(CTolvanDoc& document);

    // "Modification for <bridge name>".
    std::string GetTitle() const;
    // Both sliders from the current structure, their increments 0.
    void OnInitDialog();
    // Both sliders again: one whose current value changed starts again from it; one left
    // outside its new range is brought to the nearest end and writes that value.
    void RefreshFromDocument();
    void OnScroll(StructureSlider slider, ScrollCode code, int reported);
    // Available width and overlay depth back to the current values (increments 0).
    void Revert();

    const StructureModifyView& GetView() const { return m_view; }

private:
    void SetupOverlayDepth();
    void SetupAvailableWidth();
    SliderRange WidthRange() const;
    void SetOverlayDepth(int mm);
    void SetAvailableWidth(int mm);

    CTolvanDoc& m_document;
    // The current values as last seen; unset before the first set-up.
    std::optional<int> m_overlayDepth;
    std::optional<int> m_availableWidth;
    StructureModifyView m_view;
};
