// The number parsers read "." as the decimal point whatever the process locale says.
#include "model/Geometry.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>

namespace {

// Some systems lack this locale, and SetUp then skips the test instead of failing it.
constexpr const char* kGermanLocale = "de_DE.UTF-8";

class ParseLocale : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // GetParam is the category to switch, LC_ALL or LC_NUMERIC, so both a whole-locale switch
        // and a numeric-only switch are exercised.
        if (std::setlocale(GetParam(), kGermanLocale) == nullptr)
            GTEST_SKIP() << "locale " << kGermanLocale << " is missing on this system";
    }
    // Resetting every category to C keeps later tests in the same process from running under the
    // German locale.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(ParseLocale, DecimalPointStaysDot)
{
    // The locale is really in force: the C library now reads a decimal comma.
    ASSERT_EQ(2.5, std::strtod("2,5", nullptr));

    struct Case {
        const char* text;
        bool ok;
        double out;
    };
    const Case cases[] = {
        {"2.5", true, 2.5}, {".5", true, 0.5},    {"1e3", true, 1000}, {" 3", true, 3},
        {"2,5", false, 2},  {"2.5 ", false, 2.5}, {"-1", false, -1},   {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from 77 shows what a failed parse still writes: the value read before the bad
        // text (2 for "2,5"), -1 before a negative is refused, and 0 for an empty string.
        double out = 77;
        EXPECT_EQ(c.ok, ParseNonNegativeDouble(c.text, out));
        EXPECT_EQ(c.out, out);
    }
    double overflow = 0;
    EXPECT_FALSE(ParseNonNegativeDouble("1e999", overflow));
    // An overflowing value is refused but still leaves infinity in the output.
    EXPECT_TRUE(std::isinf(overflow));
}

TEST_P(ParseLocale, IntegersUnchanged)
{
    struct Case {
        const char* text;
        bool ok;
        int out;
    };
    const Case cases[] = {
        {"12", true, 12},  {" -7", true, -7},         {"1.000", false, 1},
        {"1,5", false, 1}, {"2147483648", false, 77}, {"", false, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A refusal for trailing text keeps the leading value (1 for "1.000"), while an
        // out-of-range value such as 2147483648 or an empty string leaves 77 untouched.
        int out = 77;
        EXPECT_EQ(c.ok, ParseInt(c.text, out));
        EXPECT_EQ(c.out, out);
    }
}

// The name generator gives the two instances the suffixes All and Numeric.
INSTANTIATE_TEST_SUITE_P(Categories, ParseLocale, testing::Values(LC_ALL, LC_NUMERIC),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == LC_ALL ? std::string("All")
                                                         : std::string("Numeric");
                         });

} // namespace
