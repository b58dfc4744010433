// The longer enable and check rules of the commands and the handlers of the load commands.
#include "commands/CommandRules.h"

#include "assessment/Load.h"
#include "commands/ViewCommands.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "view/ViewInteraction.h"

namespace command_rules {

namespace {

const CStructure& Modified(const CommandContext& c)
{
    return c.document->GetModifiedStructure();
}

bool IsPassivePressureOn(const CommandContext& c)
{
    // Passive pressure counts only while the structure has at least one arch, so a structure
    // without arches never reports it as on.
    return ArchCount(c) > 0 && Modified(c).IsPassivePressureOn();
}

bool SlotOpen(const std::vector<bool>& dialogSlots, int i)
{
    // The bounds test makes an index of -1, or one past the last slot, read as a closed slot
    // instead of indexing out of range.
    return i >= 0 && i < static_cast<int>(dialogSlots.size()) &&
           dialogSlots[static_cast<std::size_t>(i)];
}

} // namespace

bool HasDocument(const CommandContext& c)
{
    return c.document != nullptr;
}

bool HasView(const CommandContext& c)
{
    return c.activeView == ViewKind::Graphical || c.activeView == ViewKind::Text;
}

bool ReportReady(const CommandContext& c)
{
    return c.activeView == ViewKind::Text || (c.activeView == ViewKind::Graphical && Complete(c));
}

bool Complete(const CommandContext& c)
{
    return Modified(c).IsComplete();
}

bool Can(const CommandContext& c, ViewDialog kind)
{
    // If nobody has set available, no dialog of any kind is provided, and every command guarded by
    // Can is disabled.
    return c.dialogs.available && c.dialogs.available(kind);
}

int ArchCount(const CommandContext& c)
{
    return Modified(c).GetArchCount();
}

bool SeveralArches(const CommandContext& c)
{
    return ArchCount(c) > 1;
}

bool AnyTrueShape(const CommandContext& c)
{
    // The first arch with the true shape ends the search. A structure without arches gives false.
    for (int i = 0; i < ArchCount(c); ++i) {
        if (Modified(c).GetArch(i)->GetShape() == ArchShape::TrueShape)
            return true;
    }
    return false;
}

bool CustomDistribution(const CommandContext& c)
{
    return Modified(c).GetDistributionMode() == DistributionMode::Custom;
}

int SelectedLoad(const CommandContext& c)
{
    return c.view->GetInteraction().GetSelectedLoad();
}

bool CanChangeDirection(const CommandContext& c)
{
    const int selected = c.view->GetInteraction().GetValidSelection();
    // -1 means no valid selection. A load with exactly one axle cannot change direction.
    return selected != -1 && c.document->GetActiveLoad(selected).GetAxleCount() != 1;
}

bool CanLiftAxle(const CommandContext& c)
{
    const int selected = c.view->GetInteraction().GetValidSelection();
    const int axle = c.view->GetInteraction().GetHitAxle();
    if (selected == -1 || axle < 0)
        return false;
    const int axles = c.document->GetActiveLoad(selected).GetAxleCount();
    // With three axles, axles 0 and 2 may lift but axle 1 may not. With two axles either may. Any
    // other axle count never lifts.
    return axle < axles && (axles == 2 || (axles == 3 && axle != 1));
}

int AxleLiftOffCheck(const CommandContext& c)
{
    const int selected = c.view->GetInteraction().GetValidSelection();
    const int axle = c.view->GetInteraction().GetHitAxle();
    // A missing selection or an axle index outside the load's axles shows unchecked instead of
    // looking up the lift state.
    if (selected == -1 || axle < 0 || axle >= c.document->GetActiveLoad(selected).GetAxleCount())
        return 0;
    return c.document->IsAxleLifted(selected, axle) ? 1 : 0;
}

void ToggleAxleLiftOff(CommandContext& c)
{
    const int selected = SelectedLoad(c);
    const int axle = c.view->GetInteraction().GetHitAxle();
    // Flips the current lift state of the hit axle on the selected load.
    c.document->SetAxleLiftOff(!c.document->IsAxleLifted(selected, axle), selected, axle);
}

bool CanAdjustThrust(const CommandContext& c)
{
    if (!Can(c, ViewDialog::ThrustModify) || IsPassivePressureOn(c))
        return false;
    const int arches = ArchCount(c);
    // When the number of thrust slots differs from the arch count, the hit arch is not consulted
    // and the command stays enabled.
    if (static_cast<int>(c.dialogs.thrustModify.size()) != arches)
        return true;
    const int arch = c.view->GetInteraction().GetHitArch();
    return arch >= 0 && arch < arches && !SlotOpen(c.dialogs.thrustModify, arch);
}

bool CanSwitchPassivePressure(const CommandContext& c)
{
    // GetArch(0) is read only after the count test has passed, because && stops at a count other
    // than one.
    return ArchCount(c) == 1 && Modified(c).GetArch(0)->GetThrustAdjustment().active == 0;
}

int PassivePressureCheck(const CommandContext& c)
{
    // The check needs switching to be possible, so a structure with several spans shows unchecked
    // even if passive pressure is on.
    return CanSwitchPassivePressure(c) && Modified(c).IsPassivePressureOn() ? 1 : 0;
}

} // namespace command_rules
