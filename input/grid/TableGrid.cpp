// The grid's rows, columns, marks, colours, readers and clipboard text.
#include "input/grid/TableGrid.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "input/grid/TableGridView.h"
#include "input/grid/TableOwner.h"
#include "input/validation/Validation.h"
#include "model/Arch.h"
#include "model/Geometry.h"
#include "platform/MessageService.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

// Added to a measured text for the column's margins.
constexpr int COLUMN_MARGIN = 15;
// The readers see a cell through a buffer of 20 characters.
constexpr std::size_t CELL_READ_LIMIT = 19;
// Headings are copied through a buffer of 100 characters.
constexpr std::size_t HEADING_COPY_LIMIT = 99;
// Stand-in width of a character until a view measures texts.
constexpr int DEFAULT_CHARACTER_WIDTH = 7;

// The colours of an error mark, of the highlighted row's text and of its background.
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF HIGHLIGHT_GREY = RGB(100, 100, 100);

// The first `limit` characters of UTF-8 text (continuation bytes do not count).
std::string FirstCharacters(const std::string& text, std::size_t limit)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only bytes that do not start with the bits 10 count as characters, so a cut never splits
        // a multi-byte character.
        const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // The count reaches the limit at the first lead byte past it: with limit 2 and "abc" the
        // cut comes at index 2, giving "ab"; shorter texts come back whole.
        if (lead && count++ == limit)
            return text.substr(0, i);
    }
    return text;
}

std::string FirstCharactersWithBlanks(const std::string& text, std::size_t limit)
{
    std::string result = FirstCharacters(text, limit);
    // A heading written over two lines then stays on one line of the clipboard text.
    std::replace(result.begin(), result.end(), '\n', ' ');
    return result;
}

} // namespace

const std::vector<std::string>& CTableGrid::ArchShapeNames()
{
    // Built once on first use; the order of the shapes is the order of the drop-down list.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (ArchShape shape : {ArchShape::Circular, ArchShape::Elliptic, ArchShape::ThreeCentred,
                                ArchShape::Pointed, ArchShape::Flat, ArchShape::TrueShape})
            list.push_back(CArch::GetShapeName(shape));
        return list;
    }();
    return names;
}

const std::vector<std::string>& CTableGrid::BackingTypeNames()
{
    static const std::vector<std::string> names = {"None", "Flat-top", "Tangential"};
    return names;
}

CTableGrid::CTableGrid(IMessageService& messages)
    : m_messages(messages), m_measure([](const std::string& text) {
          // Counts bytes, not characters: "abc" measures 21, so a column sized by it is 21 + 15 =
          // 36 wide.
          return static_cast<int>(text.size()) * DEFAULT_CHARACTER_WIDTH;
      })
{}

// ---- set-up ----

void CTableGrid::SetTextWidthMeasure(std::function<int(const std::string&)> measure)
{
    // An empty function is ignored, so m_measure always has a target; widths already set are not
    // measured again.
    if (measure)
        m_measure = std::move(measure);
}

void CTableGrid::SetPalette(const CGridPalette& palette)
{
    m_palette = palette;
    Redraw();
}

void CTableGrid::SetTallHeader(bool tall)
{
    m_tallHeader = tall;
    if (m_view)
        m_view->HeaderChanged();
}

void CTableGrid::SetHighlightCurrentRow(bool on)
{
    m_highlight = on;
    // Turning the highlight off also forgets the current row, so GetCurrentRow gives -1 until a
    // row is set again.
    if (!on)
        m_current.row = -1;
    Redraw();
}

// ---- columns ----

void CTableGrid::AddColumn(const std::string& heading, int column, const std::string& widthSample)
{
    // A column number past the end appends the column.
    const int at = std::clamp(column, 0, GetColumnCount());
    if (m_view)
        m_view->BeginReset();
    m_columns.insert(m_columns.begin() + at,
                     Column{heading, TextWidth(widthSample.empty() ? heading : widthSample)});
    // Every existing row gets an empty cell at the same index, so each row keeps one text per
    // column.
    for (std::vector<std::string>& cells : m_rows)
        cells.insert(cells.begin() + at, std::string());
    if (m_view) {
        m_view->EndReset();
        m_view->HeaderChanged();
    }
}

std::string CTableGrid::GetColumnHeading(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_columns[column].heading : std::string();
}

void CTableGrid::SetColumnHeading(int column, const std::string& heading)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    m_columns[column].heading = heading;
    if (m_view)
        m_view->HeaderChanged();
}

int CTableGrid::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_columns[column].width : 0;
}

void CTableGrid::FitColumnToText(int column, const std::string& text)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    // An empty text gives width 0, which hides the column.
    m_columns[column].width = text.empty() ? 0 : TextWidth(text);
    if (m_view)
        m_view->HeaderChanged();
}

void CTableGrid::FitColumnToContents(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    int width = 0;
    const std::string& heading = m_columns[column].heading;
    // Measures each line of the heading separately: "Span\n(m)" is measured as "Span" and "(m)".
    // On the last line `end` is npos, and substr then takes the rest of the heading.
    for (std::size_t start = 0;;) {
        const std::size_t end = heading.find('\n', start);
        width = std::max(width, TextWidth(heading.substr(start, end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    for (const std::vector<std::string>& cells : m_rows)
        width = std::max(width, TextWidth(cells[column]));
    m_columns[column].width = width;
    if (m_view)
        m_view->HeaderChanged();
}

void CTableGrid::OnColumnResized(int column, int width)
{
    // No HeaderChanged here: the view already shows the width it reported. A negative width is
    // stored as 0.
    if (column >= 0 && column < GetColumnCount())
        m_columns[column].width = std::max(0, width);
}

int CTableGrid::TextWidth(const std::string& text) const
{
    return m_measure(text) + COLUMN_MARGIN;
}

// ---- rows and cells ----

bool CTableGrid::IsCell(int row, int column) const
{
    return row >= 0 && row < GetRowCount() && column >= 0 && column < GetColumnCount();
}

void CTableGrid::SetCellText(int row, int column, const std::string& text)
{
    // Column 0 always inserts a new row rather than writing into an existing one; a row index past
    // the end appends. It needs at least one column, and a negative row is ignored.
    if (column == 0 && row >= 0 && GetColumnCount() > 0) {
        const int at = std::min(row, GetRowCount());
        if (m_view)
            m_view->BeginInsertRow(at);
        // The new row has one empty text per column before its number goes into column 0.
        m_rows.insert(m_rows.begin() + at, std::vector<std::string>(m_columns.size()));
        m_rows[at][0] = text;
        if (m_view)
            m_view->EndInsertRow();
    } else if (column > 0 && IsCell(row, column)) {
        // Other columns only write into a cell that exists; they never add a row.
        m_rows[row][column] = text;
        Redraw();
    }
}

void CTableGrid::DeleteRow(int row)
{
    EndEditing();
    // Ending the edit ran the owner's handler, which may have changed the rows.
    if (row < 0 || row >= GetRowCount())
        return;
    if (m_view)
        m_view->BeginRemoveRow(row);
    m_rows.erase(m_rows.begin() + row);
    if (m_view)
        m_view->EndRemoveRow();
}

void CTableGrid::DeleteAllRows()
{
    // Any open edit is ended before the rows go, in the same way as DeleteRow.
    EndEditing();
    if (m_view)
        m_view->BeginReset();
    m_rows.clear();
    if (m_view)
        m_view->EndReset();
}

std::string CTableGrid::GetCellText(int row, int column) const
{
    // The readers parse this cut text, so only the first 19 characters of a longer cell are read.
    return FirstCharacters(GetFullCellText(row, column), CELL_READ_LIMIT);
}

std::string CTableGrid::GetFullCellText(int row, int column) const
{
    return IsCell(row, column) ? m_rows[row][column] : std::string();
}

void CTableGrid::RenumberRows()
{
    if (GetColumnCount() == 0)
        return;
    for (int row = 0; row < GetRowCount(); ++row)
        m_rows[row][0] = std::to_string(row + 1);
    Redraw();
}

void CTableGrid::SwapCellText(int row1, int row2, int column)
{
    if (!IsCell(row1, column) || !IsCell(row2, column))
        return;
    std::swap(m_rows[row1][column], m_rows[row2][column]);
    Redraw();
}

// ---- readers ----

bool CTableGrid::GetCellInt(int row, int column, int& value, bool quiet)
{
    // INT_MIN as the minimum accepts any whole number that parses.
    return ReadInt(row, column, value, INT_MIN, IDS_ENTER_VALID_INTEGER, quiet);
}

bool CTableGrid::GetCellNonNegativeInt(int row, int column, int& value, bool quiet)
{
    return ReadInt(row, column, value, 0, IDS_ENTER_VALID_NON_NEGATIVE_INTEGER, quiet);
}

bool CTableGrid::GetCellPositiveInt(int row, int column, int& value, bool quiet)
{
    return ReadInt(row, column, value, 1, IDS_ENTER_VALID_POSITIVE_INTEGER, quiet);
}

bool CTableGrid::ReadInt(int row, int column, int& value, int minimum, unsigned messageId,
                         bool quiet)
{
    int read = 0;
    const bool converted = ParseInt(GetCellText(row, column), read);
    // The value is written whenever the text parses, even when it then fails the minimum: a cell
    // reading -3 gives the positive reader 3... rather -3 in `value` with the result false.
    if (converted)
        value = read;
    // Example: "0" passes GetCellNonNegativeInt (minimum 0) but fails GetCellPositiveInt (minimum
    // 1).
    if (converted && read >= minimum)
        return true;
    if (!quiet)
        ReportBadCell(row, column, messageId, true);
    return false;
}

bool CTableGrid::GetCellSaturatedInt(int row, int column, int& value) const
{
    // Never shows a message, unlike the other readers.
    return ParseSaturatedInt(GetCellText(row, column), value);
}

bool CTableGrid::GetCellDouble(int row, int column, double& value, bool quiet)
{
    if (ParseEditDouble(GetCellText(row, column), value))
        return true;
    if (!quiet)
        ReportBadCell(row, column, IDS_ENTER_VALID_NUMBER, false);
    return false;
}

void CTableGrid::ReportBadCell(int row, int column, unsigned messageId, bool focusRow)
{
    ShowMessage(m_messages, LoadResourceString(messageId), MessageIcon::Warning);
    // Only with the highlight on does the grid take the focus and make the row current, which also
    // scrolls it into view; the editor opens on the cell either way.
    if (focusRow && m_highlight) {
        if (m_view)
            m_view->TakeFocus();
        SetCurrentRow(row);
    }
    EditCell(row, column);
}

// ---- marks and colours ----

void CTableGrid::SetCellDisabled(int row, int column, bool on)
{
    m_marks.SetMark(CellMark::Disabled, row, column, on);
    Redraw();
}

void CTableGrid::SetCellError(int row, int column, bool on)
{
    m_marks.SetMark(CellMark::Error, row, column, on);
    Redraw();
}

void CTableGrid::SetCellBold(int row, int column, bool on)
{
    m_marks.SetMark(CellMark::Bold, row, column, on);
}

void CTableGrid::SetCellBkColor(int row, int column, COLORREF colour)
{
    m_marks.SetBkColor(row, column, colour);
    Redraw();
}

void CTableGrid::SetCellTextColor(int row, int column, COLORREF colour)
{
    m_marks.SetTextColor(row, column, colour);
}

bool CTableGrid::IsCellDisabled(int row, int column) const
{
    return m_marks.HasMark(CellMark::Disabled, row, column);
}

bool CTableGrid::IsCellError(int row, int column) const
{
    return m_marks.HasMark(CellMark::Error, row, column);
}

COLORREF CTableGrid::OnGetCellBkColor(int row, int column) const
{
    // The arch shape column ignores marks and colours and keeps the list's background.
    if (IsShapeColumn(column))
        return m_palette.listBk;
    // An error mark turns the background red only while the cell is empty; with text in it, only
    // the text turns red.
    if (IsCellError(row, column) && GetFullCellText(row, column).empty())
        return RED;
    // The grey highlight applies only when the table has more than one row, so a single row never
    // shows it.
    if (m_highlight && row == m_current.row && GetRowCount() > 1)
        return HIGHLIGHT_GREY;
    // The cell's own colour, if one was set, otherwise the list's background.
    return m_marks.GetBkColor(row, column).value_or(m_palette.listBk);
}

COLORREF CTableGrid::OnGetCellTextColor(int row, int column) const
{
    // In order of priority: shape column, error, disabled, highlighted row, own colour, then the
    // list's colour.
    if (IsShapeColumn(column))
        return m_palette.listText;
    if (IsCellError(row, column))
        return RED;
    if (IsCellDisabled(row, column))
        return m_palette.inactiveCaption;
    if (m_highlight && row == m_current.row && GetRowCount() > 1)
        return WHITE;
    return m_marks.GetTextColor(row, column).value_or(m_palette.listText);
}

GridFont CTableGrid::OnGetCellFont(int row, int column) const
{
    // The shape column is never bold, whatever its marks say.
    if (!IsShapeColumn(column) && m_marks.HasMark(CellMark::Bold, row, column))
        return GridFont::Bold;
    return GridFont::List;
}

bool CTableGrid::IsShapeColumn(int column) const
{
    // Only the arch table has a shape column.
    return m_kind == TableKind::Arches && column == SHAPE_COLUMN;
}

bool CTableGrid::HasShapeButton(int row, int column) const
{
    // The comparison uses the cell's full text and must match exactly.
    return IsShapeColumn(column) && GetFullCellText(row, column) == TRUE_SHAPE;
}

// ---- clipboard ----

std::string CTableGrid::GetClipboardText() const
{
    std::string text;
    for (int column = 0; column < GetColumnCount(); ++column) {
        // Headings are cut to 99 characters; cells are copied whole. Two columns "No" and "Span"
        // with one row "1", "10" give "No\tSpan\n1\t10\n".
        text += FirstCharactersWithBlanks(m_columns[column].heading, HEADING_COPY_LIMIT);
        text += column + 1 < GetColumnCount() ? '\t' : '\n';
    }
    for (const std::vector<std::string>& cells : m_rows) {
        for (std::size_t column = 0; column < cells.size(); ++column) {
            text += cells[column];
            text += column + 1 < cells.size() ? '\t' : '\n';
        }
    }
    return text;
}

// ---- owner ----

// The owner's handlers run inside event handlers: what they throw is reported, not passed on.
void CTableGrid::NotifyOwner(const std::function<void(ITableOwner&)>& call)
{
    // Without an owner nothing happens.
    if (m_owner)
        RunGuarded(m_messages, [&] { call(*m_owner); });
}

void CTableGrid::Redraw()
{
    // Without a view nothing is drawn; the data changes all the same.
    if (m_view)
        m_view->Redraw();
}
