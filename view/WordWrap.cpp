// Word-wrapping of running text.
#include "view/WordWrap.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // Empty parts are kept: "a  b" gives "a", "", "b", and the result always holds at least
        // one part.
        parts.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// Length of the next UTF-8 character at i.
std::size_t CharLength(const std::string& text, std::size_t i)
{
    std::size_t n = 1;
    // A lead byte is followed by bytes of the form 10xxxxxx, and the count stops at the end of the
    // string.
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// The longest start of word no wider than width, at least one character.
std::size_t FittingPrefix(const std::string& word, int width, const ITextMetrics& metrics)
{
    // The prefix starts at one whole character whatever the width, so each cut always makes
    // progress.
    std::size_t length = CharLength(word, 0);
    while (length < word.size()) {
        const std::size_t next = length + CharLength(word, length);
        // Each test measures the whole prefix again, not just the added character.
        if (metrics.TextWidth(word.substr(0, next), false) > width)
            break;
        length = next;
    }
    return length;
}

class LineBreaker {
public:
    LineBreaker(int width, const ITextMetrics& metrics, std::vector<std::string>& lines)
        : m_width(width), m_metrics(metrics), m_lines(lines)
    {}

    void AddWord(const std::string& word)
    {
        if (m_started) {
            // Words are rejoined with one space, so the empty words left by double spaces keep the
            // extra spaces.
            const std::string candidate = m_line + " " + word;
            if (Fits(candidate)) {
                m_line = candidate;
                return;
            }
            m_lines.push_back(m_line);
        }
        m_started = true;
        m_line = word;
        // An over-wide word is cut into fitting prefixes until the rest fits or is a single
        // character. That rest becomes the current line, so later words can join it.
        while (!Fits(m_line) && m_line.size() > CharLength(m_line, 0)) {
            const std::size_t cut = FittingPrefix(m_line, m_width, m_metrics);
            m_lines.push_back(m_line.substr(0, cut));
            m_line.erase(0, cut);
        }
    }

    // Finish also pushes an empty line, which is how an empty paragraph gives an empty line.
    void Finish() { m_lines.push_back(m_line); }

private:
    bool Fits(const std::string& text) const { return m_metrics.TextWidth(text, false) <= m_width; }

    int m_width;
    const ITextMetrics& m_metrics;
    std::vector<std::string>& m_lines;
    std::string m_line;
    bool m_started = false;
};

} // namespace

std::vector<std::string> WrapWords(const std::string& text, int width, const ITextMetrics& metrics)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    for (std::string paragraph : Split(text, '\n')) {
        // A carriage return before a line feed is dropped here, so text with CR LF line endings
        // wraps the same as text with LF alone.
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        // A new breaker for each paragraph means lines are never joined across a line feed.
        LineBreaker breaker(width, metrics, lines);
        for (const std::string& word : Split(paragraph, ' '))
            breaker.AddWord(word);
        breaker.Finish();
    }
    return lines;
}
