// The graphical view's commands without a window: their states and the commands that need no
// dialog, from the command records of the view.
#pragma once

#include <optional>

#include "commands/CommandRecord.h"

class CTolvanDoc;
class CViewInteraction;

class CViewCommands {
public:
    CViewCommands(CTolvanDoc& document, CViewInteraction& interaction);

    CViewInteraction& GetInteraction() const { return m_interaction; }

    // The state of a command the view handles; empty for any other.
    std::optional<CommandState> GetState(unsigned id, const ViewDialogSlots& dialogSlots);
    // Runs a view command that needs no window; false for any other id.
    bool Run(unsigned id);
    // A display switch's new value from its menu state: checked gives 0, enabled and unchecked
    // gives 1, a grey item keeps the current value.
    int ToggleMenuCheck(unsigned id, int current);

    // The passive-pressure switch of the modified structure turned over in both structures
    // (the document reassesses with the envelopes restarted).
    void TogglePassivePressure();
    // The view's copy of the switch, as the passive labels show it.
    int GetPassivePressureShown() const { return m_passivePressureShown; }
    void SetPassivePressureShown(int shown) { m_passivePressureShown = shown; }

private:
    CommandContext Context(const ViewDialogSlots& dialogSlots);

    CTolvanDoc& m_document;
    CViewInteraction& m_interaction;
    int m_passivePressureShown = 0;
};
