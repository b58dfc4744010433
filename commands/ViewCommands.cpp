// The graphical view's command states and its commands without a dialog.
#include "commands/ViewCommands.h"

#include "document/TolvanDoc.h"
#include "model/Structure.h"

namespace {

// Only records whose scope is View count. Commands of any other scope, and unknown ids, give null,
// so GetState and Run treat them the same as ids with no record.
const CommandRecord* FindViewCommand(unsigned id)
{
    const CommandRecord* record = FindCommand(id);
    return record && record->scope == CommandScope::View ? record : nullptr;
}

} // namespace

CViewCommands::CViewCommands(CTolvanDoc& document, CViewInteraction& interaction)
    : m_document(document), m_interaction(interaction)
{}

// A fresh context is made on each call. It marks the graphical view as active and gives this
// object as the view, with the caller's dialog slots.
CommandContext CViewCommands::Context(const ViewDialogSlots& dialogSlots)
{
    CommandContext context;
    context.activeView = ViewKind::Graphical;
    context.document = &m_document;
    context.view = this;
    context.dialogs = dialogSlots;
    return context;
}

std::optional<CommandState> CViewCommands::GetState(unsigned id, const ViewDialogSlots& dialogSlots)
{
    const CommandRecord* record = FindViewCommand(id);
    if (!record)
        return std::nullopt;
    // The handled flag is true only when the slots have a handled callback and it returns true for
    // this id. Empty slots therefore count as not handled.
    return record->StateIn(Context(dialogSlots), dialogSlots.handled && dialogSlots.handled(id));
}

bool CViewCommands::Run(unsigned id)
{
    const CommandRecord* record = FindViewCommand(id);
    if (!record || !record->run)
        return false;
    // The command runs with empty dialog slots, since the commands run here open no dialog.
    CommandContext context = Context({});
    record->run(context);
    return true;
}

int CViewCommands::ToggleMenuCheck(unsigned id, int current)
{
    const std::optional<CommandState> state = GetState(id, {});
    // A negative check means the command has no check mark. Like a grey item, it keeps the current
    // value. Otherwise check 1 gives 0 and check 0 gives 1.
    if (!state || !state->enabled || state->check < 0)
        return current;
    return state->check == 1 ? 0 : 1;
}

void CViewCommands::TogglePassivePressure()
{
    // The new value is decided from the modified structure's switch. The view's copy is then read
    // back from the current structure, after the document has applied the change.
    m_document.SetPassivePressure(!m_document.GetModifiedStructure().IsPassivePressureOn());
    m_passivePressureShown = m_document.GetCurrentStructure().GetPassivePressureSwitch() ? 1 : 0;
}
