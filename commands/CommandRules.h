// The enable and check rules of the command records that take more than a line, and the
// handlers of the load commands.
#pragma once

#include "commands/CommandContext.h"

namespace command_rules {

bool HasDocument(const CommandContext& c);
// A graphical or a text view is active.
bool HasView(const CommandContext& c);
// The text view, or a graphical view of a complete structure: it can be printed and copied.
bool ReportReady(const CommandContext& c);
// The modified structure is complete (CStructure::IsComplete).
bool Complete(const CommandContext& c);
// Somebody provides the dialog or window.
bool Can(const CommandContext& c, ViewDialog kind);
int ArchCount(const CommandContext& c);
bool SeveralArches(const CommandContext& c);
bool AnyTrueShape(const CommandContext& c);
bool CustomDistribution(const CommandContext& c);

// The selected load as the load commands take it.
int SelectedLoad(const CommandContext& c);
bool CanChangeDirection(const CommandContext& c);
// Only a wheel of a two-axle vehicle, or an outer wheel of a three-axle one, lifts off.
bool CanLiftAxle(const CommandContext& c);
int AxleLiftOffCheck(const CommandContext& c);
void ToggleAxleLiftOff(CommandContext& c);

// Disabled while passive pressure is on; enabled while the thrust slots do not match the
// spans, else for a hit arch whose slot is empty.
bool CanAdjustThrust(const CommandContext& c);
// A single span without an active thrust adjustment.
bool CanSwitchPassivePressure(const CommandContext& c);
int PassivePressureCheck(const CommandContext& c);

} // namespace command_rules
