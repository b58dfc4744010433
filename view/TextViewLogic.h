// What the text view draws of the report on screen: only the lines in the band being painted,
// each at its place, and the scroll area, whose width grows with the widest line drawn.
#pragma once

#include <vector>

#include "report/TabTable.h"

class CTextViewLogic {
public:
    static constexpr int kLeft = 10; // x of every line
    static constexpr int kTop = 2;   // y of line 0
    static constexpr int kInitialScrollSize = 100;

    // The lines whose band from v × lineHeight meets [clipTop, clipBottom); last < first when
    // none does.
    struct LineRange {
        int first = 0;
        int last = -1;
    };
    static LineRange VisibleLines(int clipTop, int clipBottom, int lineHeight, int totalLines);

    explicit CTextViewLogic(int lineHeight = 1);

    // The report's lines and the scroll height they need.
    void Count(const std::vector<TabTable>& tables);
    // Counts the report's lines and draws those in the band on canvas, measuring the tables
    // first where they have no tab stops yet.
    void Draw(std::vector<TabTable>& tables, ITextCanvas& canvas, int clipTop, int clipBottom);

    int GetLineHeight() const { return m_lineHeight; }
    int GetTotalLines() const { return m_totalLines; }
    // The widest line drawn so far plus kLeft, at least kInitialScrollSize.
    int GetScrollWidth() const { return m_scrollWidth; }
    int GetScrollHeight() const { return m_scrollHeight; }

private:
    void DrawTable(TabTable& table, int start, const LineRange& range, ITextCanvas& canvas);

    int m_lineHeight;
    int m_totalLines = 0;
    int m_scrollWidth = kInitialScrollSize;
    int m_scrollHeight = kInitialScrollSize;
};
