// The graphical view's commands without a window: whether each is enabled or checked, and the
// commands that need no dialog (display switches, passive pressure, the load commands, the
// envelope and the worst-position search).
#pragma once

#include <functional>
#include <optional>
#include <vector>

class CTolvanDoc;
class CViewInteraction;

// The dialogs and windows the view opens; a kind nobody provides disables its commands.
enum class ViewDialog {
    PropertySheet,
    SegmentCount,
    Notes,
    LoadCases,
    LoadPosition,
    AutorunSelection,
    AutorunResults,
    DistributionParameters,
    Options,
    ReportWindow,
    ArchModify,
    ThrustModify,
    StructureModify,
    SafetyFactorsModify
};

// Which of the view's modeless dialog slots hold an open dialog.
struct ViewDialogSlots {
    std::vector<bool> archModify; // one per slot
    std::vector<bool> thrustModify;
    bool structureModify = false;
    bool safetyFactorsModify = false;
    bool autorunResults = false;
    // Whether a kind can be opened at all.
    std::function<bool(ViewDialog)> available;
};

// A command's state: enabled, and its check mark (-1 none, 0 unchecked, 1 checked).
struct ViewCommandState {
    bool enabled = true;
    int check = -1;
    friend bool operator==(const ViewCommandState&, const ViewCommandState&) = default;
};

class CViewCommands {
public:
    CViewCommands(CTolvanDoc& document, CViewInteraction& interaction);

    // The state of a command the view handles; empty for any other.
    std::optional<ViewCommandState> GetState(unsigned id, const ViewDialogSlots& dialogSlots) const;
    // Runs a command that needs no dialog; false for any other id.
    bool Run(unsigned id);
    // A display switch's new value from its menu state: checked gives 0, enabled and unchecked
    // gives 1, a grey item keeps the current value.
    int ToggleMenuCheck(unsigned id, int current) const;

    // The passive-pressure switch of the modified structure turned over in both structures
    // (the document reassesses with the envelopes restarted).
    void TogglePassivePressure();
    // The view's copy of the switch, as the passive labels show it.
    int GetPassivePressureShown() const { return m_passivePressureShown; }
    void SetPassivePressureShown(int shown) { m_passivePressureShown = shown; }

private:
    struct DisplayFlag;
    static const std::vector<DisplayFlag>& DisplayFlags();
    static const DisplayFlag* FindDisplayFlag(unsigned id);
    std::optional<ViewCommandState> DialogState(unsigned id,
                                                const ViewDialogSlots& dialogSlots) const;
    std::optional<ViewCommandState> LoadState(unsigned id) const;
    std::optional<ViewCommandState> StructureState(unsigned id) const;
    ViewCommandState DisplayFlagState(const DisplayFlag& flag) const;
    ViewCommandState AxleLiftOffState() const;
    ViewCommandState AdjustThrustState(const ViewDialogSlots& dialogSlots) const;
    ViewCommandState PassivePressureState() const;
    bool IsPassivePressureOn() const;
    bool RunLoadCommand(unsigned id);

    CTolvanDoc& m_document;
    CViewInteraction& m_interaction;
    int m_passivePressureShown = 0;
};
