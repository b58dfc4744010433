// The checks of the small dialogs' fields as the dialogs' data exchange runs them: each reader
// shows the message of the first refused value through the service given and says which field
// it was.
#pragma once

#include <array>
#include <optional>
#include <string>

class CDistributionParameters;
class IMessageService;

// Unit weights of masonry, fill and the road layers; the strength of masonry.
inline constexpr double MIN_UNIT_WEIGHT = 1.0; // kN/m3
inline constexpr double MAX_UNIT_WEIGHT = 45.0;
inline constexpr double MIN_STRENGTH = 1.0; // MPa
inline constexpr double MAX_STRENGTH = 40.0;

inline constexpr int MIN_SEGMENT_COUNT = 20;
inline constexpr int MAX_SEGMENT_COUNT = 200;
// A load position (mm) that the load position dialog accepts.
inline constexpr int MIN_LOAD_POSITION = -1000000;
inline constexpr int MAX_LOAD_POSITION = 1000000;

// The messages of the number and range checks.
inline constexpr const char* ENTER_NUMBER_MESSAGE = "Please enter a number.";
inline constexpr const char* ENTER_INTEGER_MESSAGE = "Please enter an integer.";
std::string EnterIntegerBetweenMessage(int lo, int hi);
std::string EnterNoMoreThanMessage(int maxCharacters);

// Whether the text has at most maxCharacters characters (UTF-8 sequences count as one);
// otherwise the message naming the limit and false.
bool CheckTextLength(IMessageService& messages, const std::string& text, int maxCharacters);

// A number as an edit shows it (up to 15 significant digits).
std::string FormatNumberField(double value);

// The text (blanks around it allowed) as a number; otherwise the number message and false.
bool ReadNumberField(IMessageService& messages, const std::string& text, double& value);
// As ReadNumberField, then at least minimum (the minimum check's message otherwise).
bool ReadNumberFieldNotBelow(IMessageService& messages, const std::string& text, double minimum,
                             double& value);
// The text as an integer within lo..hi; otherwise the integer or the range message and false.
bool ReadIntFieldInRange(IMessageService& messages, const std::string& text, int lo, int hi,
                         int& value);

// Number of segments: an integer in 20..200, then even; empty after the refusing message.
std::optional<int> ReadSegmentCount(IMessageService& messages, const std::string& text);

// The distribution dialog's fields, in the order they are read.
enum DistributionField {
    TransverseConstant,
    TransverseMultiplier,
    LongitudinalConstant,
    LongitudinalMultiplier,
    DISTRIBUTION_FIELD_COUNT
};
using DistributionTexts = std::array<std::string, DISTRIBUTION_FIELD_COUNT>;

// Each text a number not below 0, read in field order into parameters; the first refused
// field (after its message, parameters unchanged), or empty when all were accepted.
std::optional<DistributionField> ReadDistributionParameters(IMessageService& messages,
                                                            const DistributionTexts& texts,
                                                            CDistributionParameters& parameters);
