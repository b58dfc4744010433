// The printed title block.
#include "view/PrintTitleBlock.h"

#include <algorithm>

#include "assessment/Factors.h"
#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "report/ReportFormat.h"
#include "report/ReportSections.h"
#include "view/WordWrap.h"

namespace {

// Passed as the column spacer to every Measure call, so measuring and drawing use the same gaps.
const char* const kSpacer = "W";

} // namespace

// MeasureBox uses m_canvas, so m_canvas must be declared before m_details, m_factors and m_loads.
// That canvas has a null list and only measures.
CPrintTitleBlock::CPrintTitleBlock(const CTolvanDoc& document, const PrintDevice& device,
                                   const IPrintFonts& fonts)
    : m_document(document),
      m_device(device),
      m_fonts(fonts),
      m_canvas(fonts, Font(), nullptr),
      m_details(MeasureBox(BuildDetailsTable(document.GetModifiedStructure().GetDetails()))),
      m_factors(MeasureBox(BuildFactorsTable(document.GetModifiedFactors()))),
      m_loads(MeasureBox(BuildLoadsTable(document)))
{}

// ---- tables ----

TabTable CPrintTitleBlock::BuildDetailsTable(const BridgeDetails& details)
{
    TabTable table;
    // Unlike the factors and loads tables, this one is built with the default TabTable
    // constructor.
    AddBridgeDetailRows(details, table);
    return table;
}

TabTable CPrintTitleBlock::BuildFactorsTable(const CFactors& f)
{
    // Each row is a label, a tab and the value to two decimals, so 1.5 shows as 1.50 in the second
    // column.
    TabTable table("Partial Factors", false);
    table.AppendRow(FormatText("Live load\t%.2f", f.GetLiveLoad()));
    table.AppendRow(FormatText("Load effect\t%.2f", f.GetLoadEffect()));
    table.AppendRow(FormatText("Dead load\t%.2f", f.GetDeadLoad()));
    table.AppendRow(FormatText("Superimposed dead load\t%.2f", f.GetSuperimposedDeadLoad()));
    table.AppendRow(FormatText("Surfacing \t%.2f", f.GetSurfacing()));
    table.AppendRow(FormatText("Material strength\t%.2f", f.GetMaterialStrength()));
    return table;
}

TabTable CPrintTitleBlock::BuildLoadsTable(const CTolvanDoc& document)
{
    TabTable table("Loads", false);
    // With no active loads the table holds the single row None.
    if (!document.HasActiveLoads()) {
        table.AppendRow("None");
        return table;
    }
    // Two header rows: names over positions, then the unit under the position column.
    table.AppendRow("Name\tPosition");
    table.AppendRow("\t[mm]");
    // At most kListedLoads loads are listed, which bounds the table's height.
    const int listed = std::min(document.GetActiveLoadCount(), kListedLoads);
    for (int j = 0; j < listed; ++j) {
        const CLoad& load = document.GetActiveLoad(j);
        // Positions are rounded to whole millimetres: 1234.6 shows as 1235.
        table.AppendRow(load.GetName() + FormatText("\t%.0f", load.GetPosition()));
    }
    return table;
}

// The table's extent with one widest character across and one text height down to spare,
// and one line more for its title.
CPrintTitleBlock::Box CPrintTitleBlock::MeasureBox(TabTable table) const
{
    // Measured at x 0 with the measuring-only canvas; DrawTable measures again at the real x
    // before drawing.
    TextExtent size = table.Measure(m_canvas, kSpacer, 0, true);
    size.width += m_canvas.MaxCharWidth();
    size.height += m_canvas.TextHeight();
    // A titled table draws its title as one more line, so its box grows by one line step.
    if (!table.GetTitle().empty())
        size.height += LineStep();
    return Box{std::move(table), size};
}

// ---- layout ----

int CPrintTitleBlock::TallestTable() const
{
    // The block is never shorter than this.
    return std::max({m_details.size.height, m_factors.size.height, m_loads.size.height});
}

int CPrintTitleBlock::NotesLeft(const CRect& r) const
{
    // Notes start after the factors column and a column as wide as the wider of factors and loads,
    // the third vertical line in DrawLines, plus an indent.
    return r.left + m_factors.size.width + std::max(m_factors.size.width, m_loads.size.width) +
           Indent();
}

int CPrintTitleBlock::NotesRight(const CRect& r) const
{
    // They end an indent before the details column, whose left edge is the first vertical line in
    // DrawLines.
    return r.right - Indent() - m_details.size.width;
}

// Notes that would make the block taller than its tallest table and than half the page are
// cut, so that the drawing keeps its area.
std::vector<std::string> CPrintTitleBlock::NoteLines(const CRect& r) const
{
    // Wrapped to the width between the notes' edges, measured in the title block's font.
    std::vector<std::string> lines =
        WrapWords(m_document.GetNotes(), NotesRight(r) - NotesLeft(r), m_canvas);
    // The larger of the tallest table and half the page, less the two line steps Height adds.
    // Example: tallest 1000, page 6000 high and line step 100 give 3000 - 200 = 2800; with text
    // height 90 that fits 31 lines.
    const int room = std::max(TallestTable(), r.Height() / 2) - 2 * LineStep();
    // A zero text height gives no lines rather than a division by zero.
    const int fitting = m_canvas.TextHeight() > 0 ? std::max(0, room / m_canvas.TextHeight()) : 0;
    if (static_cast<int>(lines.size()) > fitting)
        lines.resize(static_cast<std::size_t>(fitting));
    return lines;
}

int CPrintTitleBlock::Height(const std::vector<std::string>& notes) const
{
    const int notesHeight = static_cast<int>(notes.size()) * m_canvas.TextHeight();
    // The block is as tall as its tallest table, or taller when the notes and their two line steps
    // need more.
    return std::max(TallestTable(), notesHeight + 2 * LineStep());
}

CRect CPrintTitleBlock::ComputePageLayout() const
{
    CRect r = CPrintLayout::PageRect(m_device);
    // The drawing's area is the page rectangle with the title block's height taken from its
    // bottom.
    r.bottom -= Height(NoteLines(r));
    return r;
}

// ---- drawing ----

void CPrintTitleBlock::Draw(CDisplayList& out)
{
    CRect r = CPrintLayout::PageRect(m_device);
    // Half a millimetre in device units: at 600 dpi, 600 / 50.8 = 11.8, truncated to 11.
    const int w = static_cast<int>(m_device.dpiX / (25.4 * 2));
    // The frame grows by its pen width on every side, and the layout below uses this grown
    // rectangle.
    r = CRect{r.left - w, r.top - w, r.right + w, r.bottom + w};
    out.AddPolygon({{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}},
                   DlPen::Make(DlPenStyle::Solid, w, 0x000000), DlBrush::Hollow());
    const std::vector<std::string> notes = NoteLines(r);
    const int height = Height(notes);
    DrawLines(r, height, out);
    // Tables start half a text height below the dividing line that DrawLines puts at r.bottom -
    // height.
    const int top = r.bottom - height + m_canvas.TextHeight() / 2;
    // Details sit in the right column, factors at the left and loads after the factors, each one
    // indent from its column's left line.
    DrawTable(m_details, r.right - m_details.size.width + Indent(), top, out);
    DrawTable(m_factors, r.left + Indent(), top, out);
    DrawTable(m_loads, r.left + Indent() + m_factors.size.width, top, out);
    DrawNotes(r, top, notes, out);
}

void CPrintTitleBlock::DrawLines(const CRect& r, int height, CDisplayList& out) const
{
    const DlPen thin = DlPen::Make(DlPenStyle::Solid, 0, 0x000000);
    // The horizontal line tops the block; three vertical lines from the bottom up to it split the
    // columns.
    const int y = r.bottom - height;
    out.AddLine(CPoint{r.left, y}, CPoint{r.right, y}, thin);
    const int columns = std::max(m_factors.size.width, m_loads.size.width);
    for (int x : {r.right - m_details.size.width, r.left + m_factors.size.width,
                  r.left + m_factors.size.width + columns})
        out.AddLine(CPoint{x, r.bottom}, CPoint{x, y}, thin);
}

void CPrintTitleBlock::DrawTable(Box& box, int x, int top, CDisplayList& out)
{
    // A drawing canvas in the same font, so widths match those MeasureBox took with m_canvas.
    CDisplayListCanvas canvas(m_fonts, Font(), &out);
    box.table.Measure(canvas, kSpacer, x, true);
    // Lines are one LineStep apart, the step MeasureBox counted for the title.
    for (int i = 0; i < box.table.GetLineCount(); ++i)
        box.table.DrawLine(i, canvas, x, top + i * LineStep());
}

void CPrintTitleBlock::DrawNotes(const CRect& r, int top, const std::vector<std::string>& notes,
                                 CDisplayList& out) const
{
    const int x = NotesLeft(r);
    DlFont bold = Font();
    bold.bold = true;
    // A bold heading; the note lines start one line step below it and are then one text height
    // apart, as NoteLines counted them.
    out.AddText(CPoint{x, top}, "Notes", bold, DlColour{}, DlHAlign::Left, DlVAlign::Top);
    int y = top + LineStep();
    for (const std::string& line : notes) {
        // Empty lines add no text but still advance y, so blank lines in the notes keep their
        // space.
        if (!line.empty())
            out.AddText(CPoint{x, y}, line, Font(), DlColour{}, DlHAlign::Left, DlVAlign::Top);
        y += m_canvas.TextHeight();
    }
}
