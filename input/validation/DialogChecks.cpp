// The checks of the small dialogs' fields as the dialogs' data exchange runs them.
#include "input/validation/DialogChecks.h"

#include <algorithm>

#include "input/validation/Validation.h"
#include "model/DistributionParameters.h"
#include "model/Geometry.h"
#include "platform/MessageService.h"
#include "platform/TextFormat.h"

namespace {

// An exchange that reads; the caller focuses the refused field from the check's result.
class ReadingExchange : public IDataExchange {
public:
    // Reporting reading makes the DDV checks validate the value. Fail does nothing, so a refusal
    // is seen only through the check's return value.
    bool IsReading() const override { return true; }
    void Fail() override {}
};

// Returns false so that callers can end with return Refuse(...).
bool Refuse(IMessageService& messages, const std::string& message)
{
    ShowMessage(messages, message, MessageIcon::Warning);
    return false;
}

} // namespace

std::string EnterIntegerBetweenMessage(int lo, int hi)
{
    // With lo 2 and hi 100 this gives "Please enter an integer between 2 and 100."
    return "Please enter an integer between " + std::to_string(lo) + " and " + std::to_string(hi) +
           ".";
}

std::string EnterNoMoreThanMessage(int maxCharacters)
{
    return "Please enter no more than " + std::to_string(maxCharacters) + " characters.";
}

bool CheckTextLength(IMessageService& messages, const std::string& text, int maxCharacters)
{
    // Continuation bytes of UTF-8 sequences do not start a character.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        // Counts UTF-8 code points: "é" takes two bytes, 0xC3 and 0xA9, but counts as one
        // character.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    if (characters <= maxCharacters)
        return true;
    return Refuse(messages, EnterNoMoreThanMessage(maxCharacters));
}

std::string FormatNumberField(double value)
{
    // Fifteen significant digits: 15.0 shows as "15" and 0.1 as "0.1".
    return FormatText("%.15g", value);
}

bool ReadNumberField(IMessageService& messages, const std::string& text, double& value)
{
    double read = 0.0;
    // The text is trimmed before parsing. On failure value is left unchanged.
    if (!ParseEditDouble(TrimWhiteSpace(text), read))
        return Refuse(messages, ENTER_NUMBER_MESSAGE);
    value = read;
    return true;
}

bool ReadNumberFieldNotBelow(IMessageService& messages, const std::string& text, double minimum,
                             double& value)
{
    double read = 0.0;
    if (!ReadNumberField(messages, text, read))
        return false;
    ReadingExchange exchange;
    // A value below the minimum is refused here, and value is left unchanged.
    if (!DDV_MinDouble(messages, exchange, read, minimum))
        return false;
    value = read;
    return true;
}

bool ReadIntFieldInRange(IMessageService& messages, const std::string& text, int lo, int hi,
                         int& value)
{
    int read = 0;
    if (!ParseEditInt(text, read))
        return Refuse(messages, ENTER_INTEGER_MESSAGE);
    // Both bounds are inclusive.
    if (read < lo || read > hi)
        return Refuse(messages, EnterIntegerBetweenMessage(lo, hi));
    value = read;
    return true;
}

std::optional<int> ReadSegmentCount(IMessageService& messages, const std::string& text)
{
    int count = 0;
    if (!ReadIntFieldInRange(messages, text, MIN_SEGMENT_COUNT, MAX_SEGMENT_COUNT, count))
        return std::nullopt;
    ReadingExchange exchange;
    // A count inside the range can still be refused here if it is odd.
    if (!DDV_EvenInt(messages, exchange, count))
        return std::nullopt;
    return count;
}

std::optional<DistributionField> ReadDistributionParameters(IMessageService& messages,
                                                            const DistributionTexts& texts,
                                                            CDistributionParameters& parameters)
{
    std::array<double, DISTRIBUTION_FIELD_COUNT> values{};
    // Fields are read in order, and the first refused one is returned so that the caller can focus
    // it. The parameters are set only after every field passes, so a refusal leaves them
    // unchanged. nullopt means success.
    for (int field = 0; field < DISTRIBUTION_FIELD_COUNT; ++field) {
        if (!ReadNumberFieldNotBelow(messages, texts[field], 0.0, values[field]))
            return static_cast<DistributionField>(field);
    }
    parameters.SetTransverseConstant(values[TransverseConstant]);
    parameters.SetTransverseMultiplier(values[TransverseMultiplier]);
    parameters.SetLongitudinalConstant(values[LongitudinalConstant]);
    parameters.SetLongitudinalMultiplier(values[LongitudinalMultiplier]);
    return std::nullopt;
}
