// The bridge-details page's logic: what it shows on activation, the length limits it enforces
// and the texts it writes into the structure.
#include <gtest/gtest.h>

#include <string>

#include "input/pages/NewBridgePropPageLogic.h"
#include "model/Structure.h"
#include "support/ScriptedMessageService.h"

namespace {

// Eight different texts, one per field, so that a field written to the wrong member shows.
DetailsTexts DistinctTexts()
{
    // The array's order matches the field indices: name, number, location, creator, checker,
    // reviser, company and date, as the first test checks member by member.
    return {"Mill Lane bridge", "ML-01",      "Mill Lane over the brook",
            "A. Creator",       "B. Checker", "C. Reviser",
            "County works",     "14 May 2024"};
}

// A copy of a structure is a new bridge again, so the flag is set in place.
void MakeExistingBridge(CStructure& structure)
{
    // The details are set first and the new-bridge flag cleared after, so activation takes the
    // existing-bridge path and shows these stored texts instead of empty ones.
    structure.SetDetails(DetailsOfTexts(DistinctTexts()));
    structure.SetNewBridge(false);
}

// Checks the conversion both ways: each text lands in its own member, and converting the details
// back gives the same eight texts.
TEST(NewBridgePropPageLogic, TextsMapOneToOneOntoTheBridgeDetails)
{
    const BridgeDetails details = DetailsOfTexts(DistinctTexts());
    EXPECT_EQ(details.bridgeName, "Mill Lane bridge");
    EXPECT_EQ(details.bridgeNumber, "ML-01");
    EXPECT_EQ(details.bridgeLocation, "Mill Lane over the brook");
    EXPECT_EQ(details.creatorName, "A. Creator");
    EXPECT_EQ(details.checkerName, "B. Checker");
    EXPECT_EQ(details.reviserName, "C. Reviser");
    EXPECT_EQ(details.companyName, "County works");
    EXPECT_EQ(details.date, "14 May 2024");
    EXPECT_EQ(TextsOfDetails(details), DistinctTexts());
}

// A freshly constructed structure is a new bridge, so activation shows seven empty texts and puts
// the page's constructor date into the date field only.
TEST(NewBridgePropPageLogic, ANewBridgeShowsEmptyTextsAndToday)
{
    ScriptedMessageService messages;
    CStructure structure;
    ASSERT_TRUE(structure.IsNewBridge());
    CNewBridgePropPageLogic page("07 March 2025");
    page.OnSetActive(structure);
    DetailsTexts expected{};
    expected[DetailsDate] = "07 March 2025";
    EXPECT_EQ(page.GetTexts(), expected);
}

TEST(NewBridgePropPageLogic, AnExistingBridgeShowsItsOwnTexts)
{
    ScriptedMessageService messages;
    CStructure structure;
    MakeExistingBridge(structure);
    // For an existing bridge the constructor date is ignored; the date field shows the stored "14
    // May 2024".
    CNewBridgePropPageLogic page("07 March 2025");
    page.OnSetActive(structure);
    EXPECT_EQ(page.GetTexts(), DistinctTexts());
}

// Going back to the page of a new bridge keeps what was typed, the company name included.
TEST(NewBridgePropPageLogic, ANewBridgeKeepsTheTypedTextsOnTheNextActivation)
{
    ScriptedMessageService messages;
    CStructure structure;
    CNewBridgePropPageLogic page("07 March 2025");
    page.OnSetActive(structure);
    // A leave with nothing refused returns nullopt; the second activation must then show the typed
    // texts, not empty ones with today's date.
    EXPECT_EQ(page.OnKillActive(messages, DistinctTexts(), structure), std::nullopt);
    page.OnSetActive(structure);
    EXPECT_EQ(page.GetTexts(), DistinctTexts());
    EXPECT_EQ(page.GetTexts()[DetailsCompany], "County works");
}

TEST(NewBridgePropPageLogic, LeavingWritesTheEightTexts)
{
    ScriptedMessageService messages;
    CStructure structure;
    MakeExistingBridge(structure);
    // The details are emptied after the bridge is made existing, so any texts found afterwards can
    // only come from OnKillActive. The page is also never activated here, so leaving works without
    // a prior OnSetActive and still updates GetTexts.
    structure.SetDetails({});
    CNewBridgePropPageLogic page("07 March 2025");
    EXPECT_EQ(page.OnKillActive(messages, DistinctTexts(), structure), std::nullopt);
    EXPECT_EQ(structure.GetDetails(), DetailsOfTexts(DistinctTexts()));
    EXPECT_EQ(page.GetTexts(), DistinctTexts());
}

TEST(NewBridgePropPageLogic, TextsLongerThanTheirLimitAreRefusedAndNothingIsWritten)
{
    // The limits are 100 for name, location, creator, checker and reviser and 50 for the date;
    // number and company accept 1000 characters.
    const struct {
        DetailsField field;
        int length;
        const char* message; // null: accepted
    } cases[] = {
        {DetailsName, 100, nullptr},
        {DetailsName, 101, "Please enter no more than 100 characters."},
        {DetailsLocation, 101, "Please enter no more than 100 characters."},
        {DetailsCreator, 101, "Please enter no more than 100 characters."},
        {DetailsChecker, 101, "Please enter no more than 100 characters."},
        {DetailsReviser, 101, "Please enter no more than 100 characters."},
        {DetailsReviser, 100, nullptr},
        {DetailsDate, 50, nullptr},
        {DetailsDate, 51, "Please enter no more than 50 characters."},
        {DetailsNumber, 1000, nullptr},
        {DetailsCompany, 1000, nullptr},
    };
    // Each case gets a fresh structure, page and message service, so one case's message or writes
    // cannot carry into the next.
    for (const auto& c : cases) {
        ScriptedMessageService messages;
        if (c.message)
            messages.Expect(c.message);
        CStructure structure;
        MakeExistingBridge(structure);
        // The whole structure is copied so that a refusal can be checked to change nothing at all,
        // not just the details.
        const CStructure before = structure;
        CNewBridgePropPageLogic page("07 March 2025");
        page.OnSetActive(structure);
        DetailsTexts texts = DistinctTexts();
        // One field becomes a run of 'x' of the case's length, for example 101 for the name, one
        // past its limit of 100.
        texts[c.field] = std::string(static_cast<std::size_t>(c.length), 'x');
        const std::optional<DetailsField> refused = page.OnKillActive(messages, texts, structure);
        if (c.message) {
            // A refusal returns the field that failed, so the dialog can name the edit that broke
            // its limit.
            EXPECT_EQ(refused, c.field) << c.field << " " << c.length;
            EXPECT_EQ(structure, before);
            // The page keeps the texts from activation, so refused texts are not kept as the
            // page's texts.
            EXPECT_EQ(page.GetTexts(), DistinctTexts());
        } else {
            EXPECT_EQ(refused, std::nullopt) << c.field << " " << c.length;
            // When accepted, all eight texts, the long one included, go into the details.
            EXPECT_EQ(structure.GetDetails(), DetailsOfTexts(texts));
        }
    }
}

// Only the first text over its limit is reported.
TEST(NewBridgePropPageLogic, TheFirstTextOverItsLimitIsReported)
{
    ScriptedMessageService messages;
    messages.Expect("Please enter no more than 100 characters.");
    CStructure structure;
    MakeExistingBridge(structure);
    CNewBridgePropPageLogic page("07 March 2025");
    DetailsTexts texts = DistinctTexts();
    texts[DetailsChecker] = std::string(101, 'c');
    texts[DetailsDate] = std::string(51, 'd');
    // The checker comes before the date in field order, so it alone is reported, and checking
    // stops after the first message.
    EXPECT_EQ(page.OnKillActive(messages, texts, structure), DetailsChecker);
    EXPECT_EQ(messages.Shown().size(), 1u);
}

} // namespace
