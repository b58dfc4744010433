// What the parameter form shows and what its controls change in the document, without widgets.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

class CTolvanDoc;
struct FactorSet;

// The six factor edits in the order they are read.
enum FactorField {
    LiveLoadFactor,
    LoadEffectFactor,
    MaterialStrengthFactor,
    DeadLoadFactor,
    SuperimposedDeadLoadFactor,
    SurfacingFactor,
    FACTOR_FIELD_COUNT
};
using FactorTexts = std::array<std::string, FACTOR_FIELD_COUNT>;

// The passive-pressure limit moves in whole hundredths between these.
inline constexpr int MIN_PASSIVE_LIMIT_HUNDREDTHS = 30;
inline constexpr int MAX_PASSIVE_LIMIT_HUNDREDTHS = 50;
// The smallest dead-load, superimposed-dead-load, surfacing and material-strength factor.
inline constexpr double MIN_FACTOR = 0.1;

// A handler that meets an error shows it and leaves the form's values as they are.
class CParameterFormLogic {
public:
    // What the form asks of every graphical view of its document.
    struct ViewCommands {
        std::function<void()> refreshAdjustmentDialogs;
        std::function<void()> distributionParameters;
    };

    void SetViewCommands(ViewCommands commands) { m_viewCommands = std::move(commands); }

    // Remembers the document and fills every value.
    void OnInitialUpdate(CTolvanDoc& document);
    // Every document update: factors, texts, check, radio, list and passive limit again.
    void OnUpdate();

    // ---- control handlers ----
    void OnPressureChanged(int index);
    // delta as an up-down control reports it: the up arrow gives -1 and raises the limit by
    // one hundredth.
    void OnPassiveLimitDelta(int delta);
    void OnDistributionSelected(int index);
    void OnDistributionButton();
    void OnOverlayChanged(bool asTrack);
    // "Set": the first refused field after its message (the factors unchanged), or empty.
    std::optional<FactorField> OnSet(const FactorTexts& texts);
    void OnDefault();
    void OnFactored();

    // ---- values shown ----
    CTolvanDoc* GetDocument() const { return m_document; }
    double GetFactor(FactorField field) const { return m_factors[field]; }
    const std::string& GetBridgeName() const { return m_name; }
    const std::string& GetBridgeLocation() const { return m_location; }
    int GetPressure() const { return m_pressure; }
    int GetDistributionIndex() const { return m_distributionIndex; }
    int GetOverlayAsTrack() const { return m_overlayAsTrack; }
    const std::string& GetAvailableWidthText() const { return m_availableWidth; }
    const std::string& GetEffectiveWidthText() const { return m_effectiveWidth; }
    const std::string& GetSkewText() const { return m_skew; }
    const std::string& GetSkewMeasuredOnText() const { return m_skewMeasuredOn; }
    // The current structure's passive-pressure limit, in exact hundredths.
    double GetPassiveLimit() const { return m_passiveLimitHundredths / 100.0; }
    // The "..." button: shown only while the current mode is Custom.
    bool IsParametersButtonVisible() const { return m_parametersButtonVisible; }
    // Equal width texts turn the available width red, different ones the effective width.
    bool IsAvailableWidthRed() const;
    bool IsEffectiveWidthRed() const { return !IsAvailableWidthRed(); }

private:
    void ReadDocument();
    void ReadFactors();
    void ReadWidths();
    void ReadParametersButton();
    void UseStoredSet(bool factored);
    void SetFactorsAndRefresh(const FactorSet& factors);

    CTolvanDoc* m_document = nullptr; // not owned; set by the initial update
    ViewCommands m_viewCommands;
    std::array<double, FACTOR_FIELD_COUNT> m_factors{};
    std::string m_name = "Name not set";
    std::string m_location = "Location not set";
    int m_pressure = -1;
    int m_distributionIndex = -1;
    int m_overlayAsTrack = 0;
    std::string m_availableWidth;
    std::string m_effectiveWidth;
    std::string m_skew;
    std::string m_skewMeasuredOn;
    int m_passiveLimitHundredths = 0;
    bool m_parametersButtonVisible = false;
};
