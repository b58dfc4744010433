// Helpers of the report tests: the report as the text the text view shows, golden files that
// are compared whole, and look-ups of tables and cells.
//
// Report text: every line of every table (the title first) followed by a line feed, cells
// separated by tabs, as the text view copies it. A cell drawn bold is written with a leading
// '^' (no report text holds that character), so that the golden files show the bold cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "report/TabTable.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"
#include "support/TestPaths.h"

namespace report_test {

inline constexpr char BOLD_MARK = '^';

inline std::string LineText(const TabTable& table, int line)
{
    if (line == 0 && !table.GetTitle().empty())
        return table.GetLine(0);
    std::vector<std::string> cells = TabTable::SplitCells(table.GetLine(line));
    std::string text;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > 0)
            text += '\t';
        if (table.IsBoldCell(static_cast<int>(k), line))
            text += BOLD_MARK;
        text += cells[k];
    }
    return text;
}

inline std::string ReportText(const std::vector<TabTable>& report)
{
    std::string text;
    for (const TabTable& table : report) {
        for (int line = 0; line < table.GetLineCount(); ++line)
            text += LineText(table, line) + "\n";
    }
    return text;
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Line number (1-based) and the two lines of the first difference.
inline std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    std::istringstream e(expected);
    std::istringstream a(actual);
    std::string le;
    std::string la;
    for (int line = 1;; ++line) {
        const bool moreE = static_cast<bool>(std::getline(e, le));
        const bool moreA = static_cast<bool>(std::getline(a, la));
        if (!moreE && !moreA)
            return "no difference in the lines";
        if (!moreE || !moreA || le != la) {
            return "line " + std::to_string(line) + "\n  expected: " + (moreE ? le : "<end>") +
                   "\n  actual:   " + (moreA ? la : "<end>");
        }
    }
}

// Compares the text whole with tests/data/report/<name>.txt. On a mismatch the actual text is
// written to <build>/report-actual/<name>.txt; with TOLVAN_ACCEPT_GOLDEN=1 it replaces the
// golden file instead (tests/data/report/accept.sh copies the written outputs deliberately).
inline void ExpectGolden(const std::string& name, const std::string& actual)
{
    const std::string golden = TestDataPath("report/" + name + ".txt");
    const char* accept = std::getenv("TOLVAN_ACCEPT_GOLDEN");
    if (accept != nullptr && std::string(accept) == "1") {
        WriteText(golden, actual);
        return;
    }
    const std::string expected = ReadText(golden);
    if (expected == actual)
        return;
    const std::string written = std::string(TOLVAN_BINARY_ROOT) + "/report-actual/" + name + ".txt";
    WriteText(written, actual);
    ADD_FAILURE() << "report differs from " << golden << " at " << FirstDifference(expected, actual)
                  << "\nactual output written to " << written;
}

// The tables with this title, in report order.
inline std::vector<const TabTable*> TablesTitled(const std::vector<TabTable>& report,
                                                 const std::string& title)
{
    std::vector<const TabTable*> found;
    for (const TabTable& table : report) {
        if (table.GetTitle() == title)
            found.push_back(&table);
    }
    return found;
}

// The first table whose title starts with prefix; fails the test when there is none.
inline const TabTable& Table(const std::vector<TabTable>& report, const std::string& prefix,
                             int occurrence = 0)
{
    for (const TabTable& table : report) {
        if (table.GetTitle().rfind(prefix, 0) == 0 && occurrence-- == 0)
            return table;
    }
    ADD_FAILURE() << "no table titled " << prefix;
    static const TabTable none;
    return none;
}

inline std::vector<std::string> Cells(const TabTable& table, int line)
{
    return TabTable::SplitCells(table.GetLine(line));
}

inline std::vector<std::string> Titles(const std::vector<TabTable>& report)
{
    std::vector<std::string> titles;
    for (const TabTable& table : report)
        titles.push_back(table.GetTitle());
    return titles;
}

inline std::string ExamplePath(const std::string& name)
{
    return std::string(TOLVAN_SOURCE_ROOT) + "/examples/" + name;
}

} // namespace report_test

namespace report_test {

// The document's report after a full recompute of the current structure.
inline const std::vector<TabTable>& Rebuild(CTolvanDoc& doc)
{
    doc.RecomputeAll();
    doc.BuildReport(doc.GetModifiedStructure());
    return doc.GetReportTables();
}

// The rows of a table, without its title.
inline std::vector<std::string> Rows(const TabTable& table)
{
    return table.GetRows();
}

// A document that reports the structure it is given; a message no test expects fails the test.
class ReportFixture : public ::testing::Test {
protected:
    const std::vector<TabTable>& Report(std::unique_ptr<CStructure> structure)
    {
        StageBridge(m_doc, *structure);
        return Rebuild(m_doc);
    }

    ScriptedMessageService m_messages;
    CTolvanDoc m_doc;
};

} // namespace report_test
