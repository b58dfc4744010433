// The parameter form's values and what its controls change in the document.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "input/dialogs/ParameterFormLogic.h"
#include "input/validation/DialogChecks.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"

using namespace document_test;
using namespace test_bridges;

namespace {

// A saved document holding the single-arch bridge, assessed, with the form's initial update
// done.
struct FormFixture {
    TempFolder folder;
    CTolvanDoc doc;
    CParameterFormLogic form;
    // Counts calls of the first view command, which successful sets, Factored and Default each
    // trigger once.
    int refreshes = 0;
    // Counts calls of the second view command, which the distribution parameters button triggers.
    int distributionCommands = 0;

    // The default mode CS454 shows as list index 0.
    explicit FormFixture(DistributionMode mode = DistributionMode::CS454)
    {
        CStructure bridge = *SingleArchBridge();
        bridge.SetDistributionMode(mode);
        StageBridge(doc, bridge);
        // Saving first makes the document start unmodified, so IsModified in the tests reflects
        // only what the form changed.
        EXPECT_TRUE(doc.DoSave(folder / "form.brg", true));
        // The commands are set before the initial update, so every command the form runs from then
        // on is counted.
        form.SetViewCommands({[this] { ++refreshes; }, [this] { ++distributionCommands; }});
        form.OnInitialUpdate(doc);
    }
};

FactorTexts DefaultTexts()
{
    // Order of the six texts: live load, load effect, material strength, dead load, superimposed
    // dead load, surfacing. Every text passes its rule, so a case can break exactly one field.
    return {"1.9", "1", "1", "1", "1", "1"};
}

// A form never attached to a document shows placeholder texts, -1 (no selection) for pressure and
// distribution, and zero for the numbers.
TEST(ParameterFormLogic, StartsWithTheTemplateValues)
{
    CParameterFormLogic form;
    EXPECT_EQ(form.GetBridgeName(), "Name not set");
    EXPECT_EQ(form.GetBridgeLocation(), "Location not set");
    EXPECT_EQ(form.GetPressure(), -1);
    EXPECT_EQ(form.GetDistributionIndex(), -1);
    EXPECT_EQ(form.GetPassiveLimit(), 0.0);
    EXPECT_EQ(form.GetFactor(LiveLoadFactor), 0.0);
    EXPECT_FALSE(form.IsParametersButtonVisible());
}

TEST(ParameterFormLogic, InitialUpdateReadsTheDocument)
{
    FormFixture f;
    CStructure skewed = f.doc.GetCurrentStructure();
    skewed.SetSkew(12, SkewMode::CentresOnSkew);
    StageBridge(f.doc, skewed);
    // The skew is staged after the fixture's initial update, so the form must read the document
    // again to show "12" measured on "skew".
    f.form.OnInitialUpdate(f.doc);
    EXPECT_EQ(f.form.GetBridgeName(), "Mill Lane bridge");
    EXPECT_EQ(f.form.GetBridgeLocation(), "Mill Lane over the brook");
    EXPECT_EQ(f.form.GetFactor(LiveLoadFactor), 1.9);
    EXPECT_EQ(f.form.GetFactor(DeadLoadFactor), 1.0);
    EXPECT_EQ(f.form.GetPressure(), 0);
    EXPECT_EQ(f.form.GetDistributionIndex(), 0);
    EXPECT_EQ(f.form.GetOverlayAsTrack(), 0);
    EXPECT_EQ(f.form.GetSkewText(), "12");
    EXPECT_EQ(f.form.GetSkewMeasuredOnText(), "skew");
    EXPECT_EQ(f.form.GetAvailableWidthText(), "6000");
    EXPECT_EQ(f.form.GetEffectiveWidthText(), "6000");
    EXPECT_EQ(f.form.GetPassiveLimit(), 0.3);
}

TEST(ParameterFormLogic, FactorTextsAcceptedOrRefusedByTheirRules)
{
    const struct {
        FactorField field;
        const char* text;
        const char* message; // null: accepted
    } cases[] = {
        {DeadLoadFactor, "0.1", nullptr},
        {SuperimposedDeadLoadFactor, "2.5e-1", nullptr},
        {LiveLoadFactor, "0.05", nullptr},
        {LiveLoadFactor, "0", nullptr},
        {LoadEffectFactor, "0", nullptr},
        {LiveLoadFactor, "-5",
         "Invalid value -5 for the factor for live load. Enter a number not less than 0."},
        {LoadEffectFactor, "-0.01",
         "Invalid value -0.01 for the factor for load effect. Enter a number not less than 0."},
        {DeadLoadFactor, "0.09", "Invalid value 0.09"},
        {SuperimposedDeadLoadFactor, "0", "Invalid value 0"},
        {SurfacingFactor, "-2", "Invalid value -2"},
        {MaterialStrengthFactor, "0.05", "Invalid value 0.05"},
        {LiveLoadFactor, "abc", "Please enter a number."},
        {LoadEffectFactor, "", "Please enter a number."},
        {SurfacingFactor, "1,5", "Please enter a number."},
    };
    for (const auto& c : cases) {
        // A fresh fixture per case, so each case starts from the saved, unmodified document.
        FormFixture f;
        // Accepted cases expect no message here, so they also check that nothing is shown.
        ScriptedMessageService messages;
        if (c.message)
            messages.Expect(c.message);
        FactorTexts texts = DefaultTexts();
        texts[c.field] = c.text;
        // OnSet returns the refused field, or nullopt once all six texts were accepted and
        // written.
        const std::optional<FactorField> refused = f.form.OnSet(texts);
        if (c.message) {
            EXPECT_EQ(refused, c.field) << c.text;
            // A refusal writes none of the factors: the document still holds default factors and
            // no refresh ran.
            EXPECT_EQ(f.doc.GetCurrentFactors(), CFactors()) << c.text;
            EXPECT_EQ(f.refreshes, 0) << c.text;
        } else {
            EXPECT_EQ(refused, std::nullopt) << c.text;
            // The form shows the parsed value, e.g. 0.25 for "2.5e-1".
            EXPECT_EQ(f.form.GetFactor(c.field), std::stod(c.text)) << c.text;
            EXPECT_EQ(f.refreshes, 1) << c.text;
            EXPECT_TRUE(f.doc.IsModified()) << c.text;
        }
    }
}

// The form refuses a factor through its document's message service, also while another
// service is in use.
TEST(ParameterFormLogic, RefusalGoesToTheDocumentsMessageService)
{
    ScriptedMessageService given;
    Services services;
    services.messages = given;
    // The document gets its own services, with the given scripted service as its message service.
    CTolvanDoc doc(services);
    StageBridge(doc, *SingleArchBridge());
    CParameterFormLogic form;
    form.OnInitialUpdate(doc);
    const ScriptedMessageService inUse; // fails on any message
    FactorTexts texts = DefaultTexts();
    texts[LiveLoadFactor] = "-5";
    // The expectation goes on the document's service; if the refusal went to the service in use
    // instead, it would fail.
    given.Expect("Invalid value -5 for the factor for live load.");
    EXPECT_EQ(form.OnSet(texts), LiveLoadFactor);
}

TEST(ParameterFormLogic, SetWritesAllSixFactorsAndRecomputesTheModifiedCopy)
{
    FormFixture f;
    ScriptedMessageService messages;
    // The values differ field by field, so a value written to the wrong factor would show below.
    ASSERT_EQ(f.form.OnSet({"2.0", "1.1", "1.2", "1.3", "1.4", "1.5"}), std::nullopt);
    const CFactors& current = f.doc.GetCurrentFactors();
    EXPECT_EQ(current.GetLiveLoad(), 2.0);
    EXPECT_EQ(current.GetLoadEffect(), 1.1);
    EXPECT_EQ(current.GetMaterialStrength(), 1.2);
    EXPECT_EQ(current.GetDeadLoad(), 1.3);
    EXPECT_EQ(current.GetSuperimposedDeadLoad(), 1.4);
    EXPECT_EQ(current.GetSurfacing(), 1.5);
    // Setting also recomputes the modified copy, which then holds the same factors.
    EXPECT_EQ(f.doc.GetModifiedFactors(), current);
}

// Factored loads a stored set (surfacing 1.75, superimposed 1.2, dead 1.15) and leaves live load
// at 1.9. Default sets those five back to 1. That matches the saved values, so the document is no
// longer modified. Each button refreshes once.
TEST(ParameterFormLogic, FactoredAndDefaultCopyTheStoredSets)
{
    FormFixture f;
    f.form.OnFactored();
    EXPECT_EQ(f.form.GetFactor(SurfacingFactor), 1.75);
    EXPECT_EQ(f.form.GetFactor(SuperimposedDeadLoadFactor), 1.2);
    EXPECT_EQ(f.form.GetFactor(DeadLoadFactor), 1.15);
    EXPECT_EQ(f.form.GetFactor(LiveLoadFactor), 1.9);
    EXPECT_EQ(f.doc.GetCurrentFactors().GetSurfacing(), 1.75);
    EXPECT_EQ(f.doc.GetModifiedFactors().GetSurfacing(), 1.75);
    EXPECT_TRUE(f.doc.IsModified());
    EXPECT_EQ(f.refreshes, 1);

    f.form.OnDefault();
    for (FactorField field : {MaterialStrengthFactor, DeadLoadFactor, SuperimposedDeadLoadFactor,
                              SurfacingFactor, LoadEffectFactor})
        EXPECT_EQ(f.form.GetFactor(field), 1.0) << field;
    EXPECT_EQ(f.form.GetFactor(LiveLoadFactor), 1.9);
    EXPECT_FALSE(f.doc.IsModified());
    EXPECT_EQ(f.refreshes, 2);
}

// A delta of -1 is one up-arrow click, raising the limit by 0.01 from 0.3. Twenty-five clicks
// would give 0.55 but stop at 0.5; thirty down clicks from 0.49 would give 0.19 but stop at 0.3.
TEST(ParameterFormLogic, PassiveLimitStepsStopAtItsEnds)
{
    FormFixture f;
    for (int click = 0; click < 25; ++click)
        f.form.OnPassiveLimitDelta(-1); // the up arrow
    EXPECT_EQ(f.form.GetPassiveLimit(), 0.5);
    EXPECT_EQ(f.doc.GetCurrentStructure().GetArch(0)->GetPassivePressureLimit(), 0.5);
    EXPECT_EQ(f.doc.GetModifiedStructure().GetArch(0)->GetPassivePressureLimit(), 0.5);

    f.form.OnPassiveLimitDelta(1);
    EXPECT_EQ(f.form.GetPassiveLimit(), 0.49);
    EXPECT_EQ(FormatNumberField(f.form.GetPassiveLimit()), "0.49");
    for (int click = 0; click < 30; ++click)
        f.form.OnPassiveLimitDelta(1);
    EXPECT_EQ(f.form.GetPassiveLimit(), 0.3);
    EXPECT_EQ(f.doc.GetModifiedStructure().GetArch(0)->GetPassivePressureLimit(), 0.3);
}

// Exact equality on doubles holds only if each step lands on a hundredth. For example, fifteen ups
// give 0.3 + 0.15 = 0.45, and a page of -10 gives 0.4. The clamp at 0.5 keeps no overshoot, so
// five downs after twenty-five ups give 0.45. INT_MIN and INT_MAX deltas clamp to the ends without
// overflowing.
TEST(ParameterFormLogic, PassiveLimitMovesInExactHundredths)
{
    const struct {
        const char* what;
        std::vector<int> deltas;
        double limit;
        const char* text;
    } cases[] = {
        {"fifteen up", std::vector<int>(15, -1), 0.45, "0.45"},
        {"twenty-five up, five down",
         [] {
             // Twenty-five ups followed by five downs.
             std::vector<int> d(25, -1);
             d.insert(d.end(), 5, 1);
             return d;
         }(),
         0.45, "0.45"},
        {"twenty up", std::vector<int>(20, -1), 0.5, "0.5"},
        {"seven up, three down, one up", {-1, -1, -1, -1, -1, -1, -1, 1, 1, 1, -1}, 0.35, "0.35"},
        {"one page up", {-10}, 0.4, "0.4"},
        {"largest step up", {INT_MIN}, 0.5, "0.5"},
        {"largest step down", {-5, INT_MAX}, 0.3, "0.3"},
    };
    for (const auto& c : cases) {
        FormFixture f;
        for (int delta : c.deltas)
            f.form.OnPassiveLimitDelta(delta);
        EXPECT_EQ(f.form.GetPassiveLimit(), c.limit) << c.what;
        EXPECT_EQ(FormatNumberField(f.form.GetPassiveLimit()), c.text) << c.what;
        EXPECT_EQ(f.doc.GetCurrentStructure().GetArch(0)->GetPassivePressureLimit(), c.limit)
            << c.what;
        EXPECT_EQ(f.doc.GetModifiedStructure().GetArch(0)->GetPassivePressureLimit(), c.limit)
            << c.what;
    }
}

// The second form starts from 0.35 written by the first, then raises it to 0.36. The first form
// only shows that after OnUpdate rereads the document.
TEST(ParameterFormLogic, EveryWindowShowsTheLimitTheAssessmentUses)
{
    FormFixture f;
    f.form.OnPassiveLimitDelta(-5);
    CParameterFormLogic second;
    second.OnInitialUpdate(f.doc);
    EXPECT_EQ(second.GetPassiveLimit(), 0.35);
    second.OnPassiveLimitDelta(-1);
    f.form.OnUpdate();
    EXPECT_EQ(f.form.GetPassiveLimit(), 0.36);
    EXPECT_EQ(f.doc.GetModifiedStructure().GetArch(0)->GetPassivePressureLimit(), 0.36);
}

// Index 3 selects Custom and shows the button; the button runs the second view command. Each other
// index hides it, and the last one, 4, leaves LegacyRailway. A fixture built in Custom shows the
// button from its initial update.
TEST(ParameterFormLogic, DistributionListShowsTheButtonOnlyForCustom)
{
    FormFixture f;
    EXPECT_FALSE(f.form.IsParametersButtonVisible());
    f.form.OnDistributionSelected(3);
    EXPECT_EQ(f.doc.GetCurrentStructure().GetDistributionMode(), DistributionMode::Custom);
    EXPECT_EQ(f.doc.GetModifiedStructure().GetDistributionMode(), DistributionMode::Custom);
    EXPECT_TRUE(f.form.IsParametersButtonVisible());
    f.form.OnDistributionButton();
    EXPECT_EQ(f.distributionCommands, 1);
    for (int index : {0, 1, 2, 4}) {
        f.form.OnDistributionSelected(index);
        EXPECT_FALSE(f.form.IsParametersButtonVisible()) << index;
    }
    EXPECT_EQ(f.doc.GetCurrentStructure().GetDistributionMode(), DistributionMode::LegacyRailway);
    EXPECT_TRUE(FormFixture(DistributionMode::Custom).form.IsParametersButtonVisible());
}

// Index 5 asks for confirmation first; answering No keeps EN1991, which the list shows again at
// index 2. A fresh fixture per answer keeps the two runs apart.
TEST(ParameterFormLogic, ObsoleteModeIsSetOnlyWhenConfirmed)
{
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        FormFixture f(DistributionMode::EN1991);
        ScriptedMessageService messages;
        messages.Expect("Tolvan-Multi distribution mode is obsolete. Set anyway?", answer);
        f.form.OnDistributionSelected(5);
        EXPECT_EQ(f.doc.GetCurrentStructure().GetDistributionMode(),
                  answer == MessageAnswer::Yes ? DistributionMode::TolvanMulti
                                               : DistributionMode::EN1991);
        f.form.OnUpdate();
        EXPECT_EQ(f.form.GetDistributionIndex(), answer == MessageAnswer::Yes ? 5 : 2);
    }
}

// An index of -1 shows an error-icon message and leaves the mode and the hidden button as they
// were.
TEST(ParameterFormLogic, NoSelectionInTheListIsShownAndChangesNothing)
{
    FormFixture f(DistributionMode::EN1991);
    ScriptedMessageService messages;
    messages.Expect("INTERNAL ERROR: Invalid load distribution value from UI.");
    f.form.OnDistributionSelected(-1);
    EXPECT_EQ(messages.Shown().at(0).icon, MessageIcon::Error);
    EXPECT_EQ(f.doc.GetCurrentStructure().GetDistributionMode(), DistributionMode::EN1991);
    EXPECT_FALSE(f.form.IsParametersButtonVisible());
}

// Radio 1 sets AtRest and 0 sets Active. Returning to the saved Active clears the modified state.
TEST(ParameterFormLogic, PressureRadioSetsBothCopiesAndMarksTheDocument)
{
    FormFixture f;
    f.form.OnPressureChanged(1);
    EXPECT_EQ(f.doc.GetCurrentStructure().GetLiveLoadPressure(), LiveLoadPressure::AtRest);
    EXPECT_EQ(f.doc.GetModifiedStructure().GetLiveLoadPressure(), LiveLoadPressure::AtRest);
    EXPECT_TRUE(f.doc.IsModified());
    f.form.OnPressureChanged(0);
    EXPECT_EQ(f.doc.GetModifiedStructure().GetLiveLoadPressure(), LiveLoadPressure::Active);
    EXPECT_FALSE(f.doc.IsModified());
}

TEST(ParameterFormLogic, OverlayCheckReachesTheModifiedCopyThroughTheRecompute)
{
    FormFixture f;
    f.form.OnOverlayChanged(true);
    EXPECT_TRUE(f.doc.GetCurrentStructure().GetOverlayAsTrack());
    EXPECT_TRUE(f.doc.GetModifiedStructure().GetOverlayAsTrack());
    EXPECT_TRUE(f.doc.IsModified());
}

// In the single-arch bridge the available width 6000 is red. A vehicle with a minimum effective
// width of 4200, read on OnUpdate, swaps which of the two widths is red.
TEST(ParameterFormLogic, RedWidthFollowsTheComparison)
{
    FormFixture f;
    EXPECT_TRUE(f.form.IsAvailableWidthRed());
    EXPECT_FALSE(f.form.IsEffectiveWidthRed());

    auto load = Vehicle({{0, 10.0}});
    load->SetMinEffectiveWidth(4200);
    f.doc.AddActiveLoad(std::move(load));
    f.form.OnUpdate();
    EXPECT_EQ(f.form.GetEffectiveWidthText(), "4200");
    EXPECT_FALSE(f.form.IsAvailableWidthRed());
    EXPECT_TRUE(f.form.IsEffectiveWidthRed());
}

// Before OnInitialUpdate every handler returns without effect. OnSet reports no refusal, and the
// limit and pressure keep their initial values.
TEST(ParameterFormLogic, HandlersWithoutADocumentDoNothing)
{
    CParameterFormLogic form;
    form.OnPressureChanged(1);
    form.OnPassiveLimitDelta(-1);
    form.OnDistributionSelected(3);
    form.OnFactored();
    EXPECT_EQ(form.OnSet(DefaultTexts()), std::nullopt);
    EXPECT_EQ(form.GetPassiveLimit(), 0.0);
    EXPECT_EQ(form.GetPressure(), -1);
}

} // namespace
