// The checks of the segment-count and distribution-parameter dialogs and of number fields.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "input/validation/DialogChecks.h"
#include "model/DistributionParameters.h"
#include "support/ScriptedMessageService.h"

namespace {

TEST(DialogChecks, SegmentCountMustBeAnEvenIntegerFrom20To200)
{
    // A count is returned only when accepted. Surrounding spaces are allowed. An odd count gets
    // the even-number message, while 18, which is even but out of range, gets the range message.
    const struct {
        const char* text;
        std::optional<int> count;
        const char* message; // shown when refused
    } cases[] = {
        {"20", 20, nullptr},
        {"200", 200, nullptr},
        {" 40 ", 40, nullptr},
        {"41", std::nullopt, "Invalid value 41. Enter an even number"},
        {"19", std::nullopt, "Please enter an integer between 20 and 200."},
        {"202", std::nullopt, "Please enter an integer between 20 and 200."},
        {"18", std::nullopt, "Please enter an integer between 20 and 200."},
        {"4.2", std::nullopt, "Please enter an integer."},
        {"forty", std::nullopt, "Please enter an integer."},
        {"", std::nullopt, "Please enter an integer."},
    };
    for (const auto& c : cases) {
        // A fresh service for each case, so a case that shows a message without one expected
        // fails.
        ScriptedMessageService messages;
        if (c.message)
            messages.Expect(c.message);
        EXPECT_EQ(ReadSegmentCount(messages, c.text), c.count) << '"' << c.text << '"';
    }
}

// Characters, not bytes, count: "é" is two bytes of UTF-8.
TEST(DialogChecks, TextLengthCountsCharacters)
{
    const struct {
        std::string text;
        int limit;
        bool accepted;
    } cases[] = {
        {"", 100, true},
        {std::string(100, 'a'), 100, true},
        {std::string(101, 'a'), 100, false},
        {std::string(50, 'a'), 50, true},
        {std::string(51, 'a'), 50, false},
        {[] {
             std::string text;
             // 100 characters of two bytes each, 200 bytes in all, still pass a limit of 100.
             for (int i = 0; i < 100; ++i)
                 text += "\xC3\xA9";
             return text;
         }(),
         100, true},
        {std::string(100, 'a') + "\xC3\xA9", 100, false},
    };
    for (const auto& c : cases) {
        ScriptedMessageService messages;
        if (!c.accepted) {
            messages.Expect("Please enter no more than " + std::to_string(c.limit) +
                            " characters.");
        }
        EXPECT_EQ(CheckTextLength(messages, c.text, c.limit), c.accepted)
            << c.text.size() << " bytes";
        if (!c.accepted) {
            // A text that is too long is reported as a warning.
            EXPECT_EQ(messages.Shown().at(0).icon, MessageIcon::Warning);
        }
    }
}

TEST(DialogChecks, OddSegmentCountIsAnError)
{
    ScriptedMessageService messages;
    messages.Expect("Invalid value 41. Enter an even number");
    EXPECT_FALSE(ReadSegmentCount(messages, "41"));
    // An odd count is reported as an error, unlike the warning for a text that is too long.
    EXPECT_EQ(messages.Shown().at(0).icon, MessageIcon::Error);
}

DistributionTexts Texts(const char* tc, const char* tm, const char* lc, const char* lm)
{
    // The order is transverse constant, transverse multiplier, longitudinal constant, longitudinal
    // multiplier.
    return {tc, tm, lc, lm};
}

TEST(DialogChecks, DistributionValuesAreReadInFieldOrder)
{
    ScriptedMessageService messages;
    CDistributionParameters parameters(1.0, 0.0, 1.0, 0.0);
    // No refused field means success, and all four values are written.
    EXPECT_EQ(ReadDistributionParameters(messages, Texts("0", "1.25", "350", "0.5"), parameters),
              std::nullopt);
    EXPECT_EQ(parameters.GetTransverseConstant(), 0.0);
    EXPECT_EQ(parameters.GetTransverseMultiplier(), 1.25);
    EXPECT_EQ(parameters.GetLongitudinalConstant(), 350.0);
    EXPECT_EQ(parameters.GetLongitudinalMultiplier(), 0.5);
}

TEST(DialogChecks, FirstRefusedDistributionValueIsNamedAndNothingChanges)
{
    const struct {
        DistributionTexts texts;
        DistributionField refused;
        const char* message;
    } cases[] = {
        {Texts("-1", "1", "300", "1"), TransverseConstant, "Invalid value -1"},
        {Texts("1500", "x", "300", "1"), TransverseMultiplier, "Please enter a number."},
        {Texts("1500", "1", "-0.5", "-3"), LongitudinalConstant, "Invalid value -0.5"},
        {Texts("1500", "1", "300", ""), LongitudinalMultiplier, "Please enter a number."},
        {Texts("1500", "1", "300", "inf"), LongitudinalMultiplier, "Please enter a number."},
    };
    // Only the first refused field is named. With both longitudinal values bad, the constant is
    // reported. Even when earlier fields were valid, nothing is written.
    for (const auto& c : cases) {
        ScriptedMessageService messages;
        messages.Expect(c.message);
        CDistributionParameters parameters(1.0, 0.0, 1.0, 0.0);
        const CDistributionParameters before = parameters;
        EXPECT_EQ(ReadDistributionParameters(messages, c.texts, parameters), c.refused)
            << c.message;
        EXPECT_EQ(parameters, before) << c.message;
    }
}

TEST(DialogChecks, NumberFieldWithMinimum)
{
    ScriptedMessageService messages;
    double value = 7.0;
    // The minimum is inclusive, so 0.1 is accepted.
    EXPECT_TRUE(ReadNumberFieldNotBelow(messages, "0.1", 0.1, value));
    EXPECT_EQ(value, 0.1);
    messages.Expect("Invalid value 0.09");
    // A refused value leaves the target as it was.
    EXPECT_FALSE(ReadNumberFieldNotBelow(messages, "0.09", 0.1, value));
    EXPECT_EQ(value, 0.1);
    messages.Expect("Please enter a number.");
    // Trailing characters after a number are refused.
    EXPECT_FALSE(ReadNumberField(messages, "1.5x", value));
    EXPECT_EQ(value, 0.1);
}

// Each check refuses through the service its caller gives, not through the one in use.
TEST(DialogChecks, RefusalGoesToTheServiceGiven)
{
    ScriptedMessageService given;
    // This service is never passed to a check. A check that reported through the service in use
    // instead of the one given would make a message appear where none is expected.
    const ScriptedMessageService inUse; // fails on any message
    double value = 0.0;
    given.Expect("Please enter a number.");
    EXPECT_FALSE(ReadNumberField(given, "x", value));
    given.Expect("Invalid value 41. Enter an even number");
    EXPECT_EQ(ReadSegmentCount(given, "41"), std::nullopt);
}

} // namespace
