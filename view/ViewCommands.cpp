// Enable and check rules of the graphical view's commands, and the commands without a dialog.
#include "view/ViewCommands.h"

#include <algorithm>

#include "app/CommandIds.h"
#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "view/ViewInteraction.h"
#include "view/WorstPosition.h"

using namespace CommandIds;

namespace {

// When a display switch's menu item is enabled: always, only with more than one arch, or only when
// some arch has the true shape.
enum class FlagEnabled { Always, SeveralArches, AnyTrueShape };

bool AnyTrueShape(const CStructure& s)
{
    for (int i = 0; i < s.GetArchCount(); ++i) {
        if (s.GetArch(i)->GetShape() == ArchShape::TrueShape)
            return true;
    }
    return false;
}

// An index outside the slots counts as a closed dialog.
bool SlotOpen(const std::vector<bool>& dialogSlots, int i)
{
    return i >= 0 && i < static_cast<int>(dialogSlots.size()) &&
           dialogSlots[static_cast<std::size_t>(i)];
}

} // namespace

// A display switch: its command id, the document's getter and setter as member pointers, and its
// enable rule.
struct CViewCommands::DisplayFlag {
    unsigned id;
    int (CTolvanDoc::*get)() const;
    void (CTolvanDoc::*set)(int);
    FlagEnabled enabled;
};

CViewCommands::CViewCommands(CTolvanDoc& document, CViewInteraction& interaction)
    : m_document(document), m_interaction(interaction)
{}

const std::vector<CViewCommands::DisplayFlag>& CViewCommands::DisplayFlags()
{
    using D = CTolvanDoc;
    // Built once on first use; FindDisplayFlag returns the first entry with a matching id, so for
    // a repeated id only the first entry counts.
    static const std::vector<DisplayFlag> flags = {
        {VIEW_ENVELOPE, &D::GetShowEnvelope, &D::SetShowEnvelope, FlagEnabled::Always},
        {VIEW_STRESS_INDICATORS, &D::GetShowStressIndicators, &D::SetShowStressIndicators,
         FlagEnabled::Always},
        {VIEW_LOAD_WHEELS, &D::GetShowLoadWheels, &D::SetShowLoadWheels, FlagEnabled::Always},
        {VIEW_ARCH_SEGMENTS, &D::GetShowArchSegments, &D::SetShowArchSegments, FlagEnabled::Always},
        {VIEW_PIER_SEGMENTS, &D::GetShowPierSegments, &D::SetShowPierSegments,
         FlagEnabled::SeveralArches},
        {VIEW_PIER_MIDDLE_THIRD, &D::GetShowPierMiddleThird, &D::SetShowPierMiddleThird,
         FlagEnabled::SeveralArches},
        {VIEW_TRUE_SHAPE_POINTS, &D::GetShowTrueShapePoints, &D::SetShowTrueShapePoints,
         FlagEnabled::AnyTrueShape},
        {VIEW_HINGES, &D::GetShowHinges, &D::SetShowHinges, FlagEnabled::Always},
        {VIEW_FORCE_VECTORS, &D::GetShowForceVectors, &D::SetShowForceVectors, FlagEnabled::Always},
    };
    return flags;
}

const CViewCommands::DisplayFlag* CViewCommands::FindDisplayFlag(unsigned id)
{
    // A linear scan that gives nullptr for any id outside the table, which sends GetState and Run
    // on to their other cases.
    for (const DisplayFlag& flag : DisplayFlags()) {
        if (flag.id == id)
            return &flag;
    }
    return nullptr;
}

// ---- states ----

std::optional<ViewCommandState> CViewCommands::GetState(unsigned id,
                                                        const ViewDialogSlots& dialogSlots) const
{
    // The helpers are asked in order, display switches first, and the first with an answer wins;
    // an id none of them knows gives an empty result.
    if (const DisplayFlag* flag = FindDisplayFlag(id))
        return DisplayFlagState(*flag);
    if (std::optional<ViewCommandState> state = DialogState(id, dialogSlots))
        return state;
    if (std::optional<ViewCommandState> state = LoadState(id))
        return state;
    return StructureState(id);
}

ViewCommandState CViewCommands::DisplayFlagState(const DisplayFlag& flag) const
{
    const CStructure& s = m_document.GetModifiedStructure();
    bool enabled = true;
    if (flag.enabled == FlagEnabled::SeveralArches)
        enabled = s.GetArchCount() > 1;
    else if (flag.enabled == FlagEnabled::AnyTrueShape)
        enabled = AnyTrueShape(s);
    // The check is 1 for any non-zero getter value, so 2 also shows as checked.
    return {enabled, (m_document.*flag.get)() != 0 ? 1 : 0};
}

// Commands that open a dialog or a window: enabled once their kind can be opened and their
// own rule allows it.
std::optional<ViewCommandState> CViewCommands::DialogState(unsigned id,
                                                           const ViewDialogSlots& dialogSlots) const
{
    const bool complete = m_document.GetModifiedStructure().IsComplete();
    // An empty available function makes every kind unavailable, so it is never called while empty.
    const auto can = [&dialogSlots](ViewDialog kind) {
        return dialogSlots.available && dialogSlots.available(kind);
    };
    switch (id) {
    case EDIT_DETAILS: return ViewCommandState{complete && can(ViewDialog::PropertySheet)};
    case EDIT_ARCH:
    case EDIT_PIER:
    case EDIT_ABUTMENT:
    case EDIT_FILL:
    case EDIT_BACKING:
    // Editing a member needs only the property sheet, while the details entry also needs a
    // complete structure.
    case EDIT_ROAD: return ViewCommandState{can(ViewDialog::PropertySheet)};
    case SEGMENT_COUNT: return ViewCommandState{complete && can(ViewDialog::SegmentCount)};
    case NOTES: return ViewCommandState{complete && can(ViewDialog::Notes)};
    case ADD_LOAD: return ViewCommandState{complete && can(ViewDialog::LoadCases)};
    case SET_LOAD_POSITION: return ViewCommandState{can(ViewDialog::LoadPosition)};
    case DISTRIBUTION_PARAMETERS:
        return ViewCommandState{m_document.GetModifiedStructure().GetDistributionMode() ==
                                    DistributionMode::Custom &&
                                can(ViewDialog::DistributionParameters)};
    case OPTIONS: return ViewCommandState{can(ViewDialog::Options)};
    case SHOW_RESULTS:
    case SHOW_RESULTS_WINDOW: return ViewCommandState{can(ViewDialog::ReportWindow)};
    case MODIFY_STRUCTURE:
        // An open modeless dialog of this kind disables the command that would open another.
        return ViewCommandState{!dialogSlots.structureModify && can(ViewDialog::StructureModify)};
    case MODIFY_SAFETY_FACTORS:
        return ViewCommandState{!dialogSlots.safetyFactorsModify &&
                                can(ViewDialog::SafetyFactorsModify)};
    case AUTORUN:
        // Autorun needs both its selection and its results dialog, and no results dialog already
        // open.
        return ViewCommandState{!dialogSlots.autorunResults && can(ViewDialog::AutorunSelection) &&
                                can(ViewDialog::AutorunResults)};
    case MODIFY_ARCH: return ViewCommandState{can(ViewDialog::ArchModify)};
    case ADJUST_THRUST: return AdjustThrustState(dialogSlots);
    default: return std::nullopt;
    }
}

std::optional<ViewCommandState> CViewCommands::LoadState(unsigned id) const
{
    const int selected = m_interaction.GetValidSelection();
    const int arches = m_document.GetModifiedStructure().GetArchCount();
    switch (id) {
    case REMOVE_ALL_LOADS: return ViewCommandState{m_document.HasActiveLoads()};
    case AXLE_LIFT_OFF: return AxleLiftOffState();
    case CHANGE_DIRECTION:
        // Needs a valid selection; a load with exactly one axle cannot change direction.
        return ViewCommandState{selected != -1 &&
                                m_document.GetActiveLoad(selected).GetAxleCount() != 1};
    case REMOVE_LOAD:
    // The default state: always enabled, with no check mark.
    case FIND_WORST_POSITION: return ViewCommandState{};
    // Disabled only for exactly one arch; zero arches leaves it enabled.
    case FIND_WORST_POSITION_PIER: return ViewCommandState{arches != 1};
    default: return std::nullopt;
    }
}

std::optional<ViewCommandState> CViewCommands::StructureState(unsigned id) const
{
    switch (id) {
    case CLEAR_ENVELOPE:
    case ZOOM_IN:
    case ZOOM_OUT: return ViewCommandState{};
    case PASSIVE_PRESSURE: return PassivePressureState();
    default: return std::nullopt;
    }
}

// Only a wheel of a two-axle vehicle, or an outer wheel of a three-axle one, lifts off.
ViewCommandState CViewCommands::AxleLiftOffState() const
{
    const int selected = m_interaction.GetValidSelection();
    const int axle = m_interaction.GetHitAxle();
    // No valid selection, no axle hit, or an axle index past the load's axles gives a grey item
    // without a check.
    if (selected == -1 || axle < 0)
        return {false, 0};
    const CLoad& load = m_document.GetActiveLoad(selected);
    const int axles = load.GetAxleCount();
    if (axle >= axles)
        return {false, 0};
    // Example: on a three-axle load axles 0 and 2 are enabled and axle 1 is not, and a four-axle
    // load enables none. The check shows the axle's lift state even when the item is grey.
    const bool enabled = axles == 2 || (axles == 3 && axle != 1);
    return {enabled, m_document.IsAxleLifted(selected, axle) ? 1 : 0};
}

ViewCommandState CViewCommands::AdjustThrustState(const ViewDialogSlots& dialogSlots) const
{
    const int arches = m_document.GetModifiedStructure().GetArchCount();
    // Disabled when the thrust dialog cannot be opened, or when passive pressure is on in a
    // structure with arches.
    if (!(dialogSlots.available && dialogSlots.available(ViewDialog::ThrustModify)) ||
        IsPassivePressureOn())
        return {false};
    // When the slots do not match the arch count one to one, the command is enabled without
    // looking at the hit arch.
    if (static_cast<int>(dialogSlots.thrustModify.size()) != arches)
        return {true};
    const int arch = m_interaction.GetHitArch();
    // Example: 3 arches with slots {false, true, false} enable it for hit arch 2, but not for hit
    // arch 1 or a miss.
    return {arch >= 0 && arch < arches && !SlotOpen(dialogSlots.thrustModify, arch)};
}

// A single span without an active thrust adjustment.
ViewCommandState CViewCommands::PassivePressureState() const
{
    const CStructure& s = m_document.GetModifiedStructure();
    const bool enabled = s.GetArchCount() == 1 && s.GetArch(0)->GetThrustAdjustment().active == 0;
    // The check is shown only while the item is enabled, so a multi-arch structure shows it
    // unchecked whatever its switch holds.
    return {enabled, enabled && s.IsPassivePressureOn() ? 1 : 0};
}

bool CViewCommands::IsPassivePressureOn() const
{
    const CStructure& s = m_document.GetModifiedStructure();
    // A structure without arches counts as off.
    return s.GetArchCount() > 0 && s.IsPassivePressureOn();
}

// ---- commands ----

bool CViewCommands::Run(unsigned id)
{
    // The new value comes from the menu state, so a grey switch is written back unchanged.
    if (const DisplayFlag* flag = FindDisplayFlag(id)) {
        (m_document.*flag->set)(ToggleMenuCheck(id, (m_document.*flag->get)()));
        return true;
    }
    switch (id) {
    case PASSIVE_PRESSURE: TogglePassivePressure(); return true;
    case CLEAR_ENVELOPE: m_document.ClearEnvelopes(); return true;
    // Any id not handled above goes to the load commands, which return false for ids they do not
    // run.
    default: return RunLoadCommand(id);
    }
}

bool CViewCommands::RunLoadCommand(unsigned id)
{
    // The selection is read with GetSelectedLoad, whereas the state queries use GetValidSelection.
    const int selected = m_interaction.GetSelectedLoad();
    // Passed to the worst-position search, so it moves load i to x through the interaction object.
    const auto moveLoad = [this](int i, double x) { m_interaction.MoveLoad(i, x); };
    switch (id) {
    case REMOVE_ALL_LOADS: m_document.RemoveAllActiveLoads(); return true;
    case REMOVE_LOAD: m_document.RemoveActiveLoad(selected); return true;
    case CHANGE_DIRECTION: m_document.ReverseLoadDirection(selected); return true;
    case AXLE_LIFT_OFF: {
        const int axle = m_interaction.GetHitAxle();
        // Flips the hit axle's current lift state.
        m_document.SetAxleLiftOff(!m_document.IsAxleLifted(selected, axle), selected, axle);
        return true;
    }
    case FIND_WORST_POSITION:
        FindWorstPosition(m_document, selected, WorstPositionTarget::Spans, moveLoad);
        return true;
    case FIND_WORST_POSITION_PIER:
        FindWorstPosition(m_document, selected, WorstPositionTarget::Piers, moveLoad);
        return true;
    default: return false;
    }
}

int CViewCommands::ToggleMenuCheck(unsigned id, int current) const
{
    const DisplayFlag* flag = FindDisplayFlag(id);
    if (!flag)
        return current;
    // The check compared here comes from the document's getter, not from current; an id outside
    // the table also returns current.
    const ViewCommandState state = DisplayFlagState(*flag);
    if (!state.enabled)
        return current;
    return state.check == 1 ? 0 : 1;
}

void CViewCommands::TogglePassivePressure()
{
    // The new value is the opposite of the modified structure's switch; the shown copy is read
    // from the current structure only after SetPassivePressure has run.
    m_document.SetPassivePressure(!m_document.GetModifiedStructure().IsPassivePressureOn());
    m_passivePressureShown = m_document.GetCurrentStructure().GetPassivePressureSwitch() ? 1 : 0;
}
