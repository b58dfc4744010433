// Word-wrapping of running text at spaces, line feeds and, for long words, between characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/WordWrap.h"

namespace {

// Every byte is 10 units wide.
class ByteMetrics : public ITextMetrics {
public:
    // The line height plays no part in where the lines break below.
    int LineHeight() const override { return 12; }
    int TextWidth(const std::string& text, bool) const override
    {
        return static_cast<int>(text.size()) * 10;
    }
};

} // namespace

// A box of 50 units holds five bytes. Words go on one line while they fit, "\r\n" counts as one
// break, and a word longer than the box is cut every five bytes. The two-byte UTF-8 characters
// break after four bytes, so no character is split.
TEST(WordWrapTest, LinesNoWiderThanTheBox)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"empty text", "", {}},
        {"one word", "abc", {"abc"}},
        {"words as far as they fit", "aa bb cc", {"aa bb", "cc"}},
        {"line feeds and carriage returns", "one\r\ntwo\nsix", {"one", "two", "six"}},
        {"empty paragraph", "a\n\nb", {"a", "", "b"}},
        {"closing line feed", "a\n", {"a", ""}},
        {"long word broken", "abcdefghijkl", {"abcde", "fghij", "kl"}},
        {"long word after a short one", "hi abcdefghijkl", {"hi", "abcde", "fghij", "kl"}},
        {"characters kept whole",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}},
    };
    const ByteMetrics metrics;
    for (const Case& c : cases)
        EXPECT_EQ(WrapWords(c.text, 50, metrics), c.lines) << c.name;
}

// Even with a width of 0 each line takes at least one character, so the wrap always moves forward
// and ends.
TEST(WordWrapTest, BoxNarrowerThanOneCharacterStillEnds)
{
    const ByteMetrics metrics;
    EXPECT_EQ(WrapWords("ab c", 0, metrics), (std::vector<std::string>{"a", "b", "c"}));
}
