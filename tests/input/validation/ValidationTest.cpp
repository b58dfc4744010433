// Reading numbers typed into edits, the in-range readers and the two exchange checks.
#include "input/validation/Validation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "support/ScriptedMessageService.h"

namespace {

// The loop tests this marker with std::isnan rather than ==, because NaN compares unequal to every
// value, itself included.
const double ANY = NAN; // the stored value is not checked

// A text, whether the reader accepts it, and the number it must leave in the output: "12abc" is
// refused yet leaves 12, and "1,5" is refused yet leaves 1.
struct DoubleCase {
    const char* text;
    bool ok;
    double value; // stored even when refused
};

// Leading blanks are accepted ("  -2.5") but trailing ones are not ("1.5 "). Infinities, nan,
// overflow ("1e999"), hex and a doubled sign are refused, and an empty or blank text leaves 0.
const DoubleCase DOUBLE_CASES[] = {
    {"1e3", true, 1000},       {"  -2.5", true, -2.5}, {"+4", true, 4},
    {".5", true, 0.5},         {"7.", true, 7},        {"1.5E-2", true, 0.015},
    {"1.5 ", false, 1.5},      {"12abc", false, 12},   {"", false, 0},
    {"   ", false, 0},         {"abc", false, 0},      {"inf", false, ANY},
    {"-infinity", false, ANY}, {"nan", false, ANY},    {"1e999", false, ANY},
    {"0x10", false, 0},        {"1,5", false, 1},      {"+-1", false, 0},
};

TEST(Validation, ParseEditDouble)
{
    for (const DoubleCase& c : DOUBLE_CASES) {
        SCOPED_TRACE(c.text);
        // Starting at 99 shows that a case expecting 0, such as "", really wrote 0 and did not
        // just leave the output untouched.
        double value = 99;
        EXPECT_EQ(c.ok, ParseEditDouble(c.text, value));
        if (!std::isnan(c.value)) {
            EXPECT_DOUBLE_EQ(c.value, value);
        }
    }
}

TEST(Validation, ParseEditDoubleIgnoresTheLocale)
{
    // A German numeric locale uses a comma as its decimal mark, so passing here shows the reader
    // keeps the point and refuses the comma whatever the process locale is.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale";
    double value = 0;
    EXPECT_TRUE(ParseEditDouble("2.5", value));
    EXPECT_EQ(2.5, value);
    EXPECT_FALSE(ParseEditDouble("2,5", value));
    // Puts the C locale back so later tests in the same process read numbers as before.
    std::setlocale(LC_NUMERIC, "C");
}

struct IntCase {
    const char* text;
    bool ok;
    int value;
};

// Unlike the double reader, the int reader allows blanks, tabs and newlines on both sides. The
// lowest value is written as -2147483647 - 1 because the literal 2147483648 does not fit in int. A
// value one past the 32-bit range, or an inner blank as in "4 2", is refused.
const IntCase INT_CASES[] = {
    {" 42 ", true, 42},
    {"\t-7\n", true, -7},
    {"+3", true, 3},
    {"2147483647", true, 2147483647},
    {"-2147483648", true, -2147483647 - 1},
    {"42a", false, 0},
    {"4.2", false, 0},
    {"99999999999", false, 0},
    {"2147483648", false, 0},
    {"", false, 0},
    {"  ", false, 0},
    {"4 2", false, 0},
};

// Each case through the reader: its result and, when it read, its value.
template <std::size_t N>
void ExpectReads(const IntCase (&cases)[N], bool (*read)(const std::string&, int&))
{
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        int value = 0;
        EXPECT_EQ(c.ok, read(c.text, value));
        // On refusal the output is not checked, so the reader may leave anything in it.
        if (c.ok) {
            EXPECT_EQ(c.value, value);
        }
    }
}

TEST(Validation, ParseEditInt)
{
    ExpectReads(INT_CASES, ParseEditInt);
}

// Too large for int: held at the end passed; anything else as the strict reader reads it.
TEST(Validation, ParseSaturatedInt)
{
    // " +2147483648", one past the largest int, is held at 2147483647. A trailing blank, a
    // fraction or a lone sign is still refused.
    const IntCase cases[] = {
        {"99999999999999", true, 2147483647},
        {"-99999999999999", true, -2147483647 - 1},
        {" +2147483648", true, 2147483647},
        {"-12", true, -12},
        {"99999999999999 ", false, 0},
        {"9999999999999.5", false, 0},
        {"-", false, 0},
        {"", false, 0},
    };
    ExpectReads(cases, ParseSaturatedInt);
}

struct RangeCase {
    const char* text;
    bool ok;
};

TEST(Validation, ParseEditIntInRange)
{
    // Both bounds are inclusive: "0" and "60" pass while "61" and "-1" fail. "3O" ends in a letter
    // O and fails as text, not as range.
    const RangeCase cases[] = {{"0", true},   {"60", true},  {" 30 ", true},
                               {"61", false}, {"-1", false}, {"3O", false}};
    for (const RangeCase& c : cases) {
        int value = -5;
        EXPECT_EQ(c.ok, ParseEditIntInRange(c.text, 0, 60, value)) << c.text;
    }
}

TEST(Validation, ParseEditDoubleInRange)
{
    // 1e1 is exactly the upper bound 10 and passes. Values just beyond either bound, text followed
    // by a unit, and nan all fail.
    const RangeCase cases[] = {{"0.1", true},     {"1e1", true},  {"10.0001", false},
                               {"0.0999", false}, {"5 m", false}, {"nan", false}};
    for (const RangeCase& c : cases) {
        double value = 0;
        EXPECT_EQ(c.ok, ParseEditDoubleInRange(c.text, 0.1, 10, value)) << c.text;
    }
}

// Reports a fixed direction and counts Fail calls, so each test can check that a refusal calls
// Fail exactly once and an acceptance never does.
class FakeExchange : public IDataExchange {
public:
    explicit FakeExchange(bool reading) : m_reading(reading) {}
    bool IsReading() const override { return m_reading; }
    void Fail() override { ++failed; }
    int failed = 0;

private:
    bool m_reading;
};

TEST(Validation, EvenIntRefusesOddValuesWhileReading)
{
    struct Case {
        int value;
        bool reading;
        bool ok;
    };
    // The last case shows that an odd value is let through when data is not being read. Zero and
    // negative even values pass.
    const Case cases[] = {{40, true, true},  {0, true, true},   {-4, true, true},
                          {41, true, false}, {-3, true, false}, {41, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A refused case scripts the exact message text it expects, and an accepted case scripts
        // none.
        ScriptedMessageService messages;
        if (!c.ok)
            messages.Expect("Invalid value " + std::to_string(c.value) + ". Enter an even number");
        FakeExchange exchange(c.reading);
        EXPECT_EQ(c.ok, DDV_EvenInt(messages, exchange, c.value));
        EXPECT_EQ(c.ok ? 0 : 1, exchange.failed);
        if (!c.ok) {
            // A refusal is shown with the error icon.
            EXPECT_EQ(MessageIcon::Error, messages.Shown().at(0).icon);
        }
    }
}

TEST(Validation, MinDoubleRefusesSmallerValuesWhileReading)
{
    struct Case {
        double value;
        double minimum;
        bool reading;
        const char* message; // null: accepted
    };
    // A NaN value gets a message without the minimum part. The numbers are printed in their short
    // form, for example 0.05 and 0.1.
    const Case cases[] = {
        {0.1, 0.1, true, nullptr},
        {5, 0, true, nullptr},
        {0.05, 0.1, true, "Invalid value 0.05. Enter a number not less than 0.1"},
        {-1, 0, true, "Invalid value -1. Enter a number not less than 0"},
        {NAN, 0, true, "Invalid value nan"},
        {-1, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ScriptedMessageService messages;
        if (c.message)
            messages.Expect(c.message);
        FakeExchange exchange(c.reading);
        EXPECT_EQ(c.message == nullptr, DDV_MinDouble(messages, exchange, c.value, c.minimum));
        EXPECT_EQ(c.message ? 1 : 0, exchange.failed);
    }
}

} // namespace
