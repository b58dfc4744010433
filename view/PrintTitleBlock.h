// The title block at the foot of the first printed page: a frame round the page, then bridge
// details, partial factors, the first active loads and the word-wrapped notes in a row of boxes.
#pragma once

#include <string>
#include <vector>

#include "platform/Rect.h"
#include "report/TabTable.h"
#include "view/DisplayList.h"
#include "view/DisplayListCanvas.h"
#include "view/PrintFonts.h"
#include "view/PrintLayout.h"

class CFactors;
class CTolvanDoc;
struct BridgeDetails;

class CPrintTitleBlock {
public:
    static constexpr int kListedLoads = 25;

    // The three tables of the document measured in the title block's font on the device.
    // document and fonts must outlive the title block.
    CPrintTitleBlock(const CTolvanDoc& document, const PrintDevice& device,
                     const IPrintFonts& fonts);

    static DlFont Font() { return DlFont{"Arial", 8.0, false}; }
    // No title: the detail rows whose texts are not empty, then always the date.
    static TabTable BuildDetailsTable(const BridgeDetails& details);
    static TabTable BuildFactorsTable(const CFactors& factors);
    // "None" without active loads; else a header and the first kListedLoads loads.
    static TabTable BuildLoadsTable(const CTolvanDoc& document);

    // The drawing area of the first page: the page rectangle above the title block.
    CRect ComputePageLayout() const;
    // The frame round the page rectangle, the block's lines, its tables and the notes.
    void Draw(CDisplayList& out);

private:
    struct Box {
        TabTable table;
        TextExtent size;
    };

    Box MeasureBox(TabTable table) const;
    int LineStep() const { return m_canvas.LineHeight(); }
    int Indent() const { return m_canvas.MaxCharWidth() / 2; }
    int TallestTable() const;
    // Left and right edges of the notes box under the page rectangle r.
    int NotesLeft(const CRect& r) const;
    int NotesRight(const CRect& r) const;
    // The notes wrapped in the box under r, as many lines as the title block may hold.
    std::vector<std::string> NoteLines(const CRect& r) const;
    int Height(const std::vector<std::string>& notes) const;
    void DrawLines(const CRect& r, int height, CDisplayList& out) const;
    void DrawTable(Box& box, int x, int top, CDisplayList& out);
    void DrawNotes(const CRect& r, int top, const std::vector<std::string>& notes,
                   CDisplayList& out) const;

    const CTolvanDoc& m_document;
    PrintDevice m_device;
    const IPrintFonts& m_fonts;
    CDisplayListCanvas m_canvas; // measures only
    Box m_details;
    Box m_factors;
    Box m_loads;
};
