// The compiled-in string table: parsed once from the embedded res/strings.tsv text.
#include "platform/StringTable.h"

#include <cstdio>

extern const char* const kStringTableTsv;

namespace {

// Undoes the escapes of a stored text: \n, \t and \\ (any other backslash stays as it is).
std::string Unescape(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\\' && (next == 'n' || next == 't' || next == '\\')) {
            result += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

// The number before the tab of a line; false when the line does not start with one.
bool ParseId(std::string_view digits, unsigned& id)
{
    if (digits.empty() || digits.size() > 9)
        return false;
    unsigned value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    id = value;
    return true;
}

void AddLine(std::string_view line, StringTableMap& table)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const size_t tab = line.find('\t');
    unsigned id = 0;
    if (tab == std::string_view::npos || !ParseId(line.substr(0, tab), id))
        return;
    table[id] = Unescape(line.substr(tab + 1));
}

const StringTableMap& Table()
{
    static const StringTableMap table = ParseStringTable(kStringTableTsv);
    return table;
}

} // namespace

StringTableMap ParseStringTable(std::string_view tsv)
{
    StringTableMap table;
    size_t start = 0;
    while (start < tsv.size()) {
        size_t end = tsv.find('\n', start);
        if (end == std::string_view::npos)
            end = tsv.size();
        AddLine(tsv.substr(start, end - start), table);
        start = end + 1;
    }
    return table;
}

std::string LoadResourceString(unsigned id)
{
    try {
        const StringTableMap& table = Table();
        const auto it = table.find(id);
        return it == table.end() ? std::string() : it->second;
    } catch (...) {
        char fallback[16];
        std::snprintf(fallback, sizeof fallback, "? %u", id);
        return fallback;
    }
}

bool HasResourceString(unsigned id)
{
    try {
        return Table().count(id) != 0;
    } catch (...) {
        return false;
    }
}

std::string FillInserts(const std::string& text, std::initializer_list<std::string> inserts)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '%' && next >= '1' && next <= '4') {
            const size_t index = static_cast<size_t>(next - '1');
            if (index < inserts.size())
                result += *(inserts.begin() + index);
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
