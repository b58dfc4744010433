// Autorun's results table: the rows, the row actions and the staleness check.
#include "input/dialogs/LogDlgLogic.h"

#include "assessment/Factors.h"
#include "assessment/Load.h"
#include "assessment/LoadCaseResult.h"
#include "document/TolvanDoc.h"
#include "input/grid/TableGrid.h"
#include "model/Modifications.h"
#include "model/Structure.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/TextFormat.h"

// Each column has a heading and a sample text that sizes its width. The load-case column has no
// sample and is fitted to its contents after each insert.
const std::array<AutorunColumnHeading, AUTORUN_COLUMN_COUNT> AUTORUN_COLUMNS = {{
    {"Load case", ""},
    {"Load\nDirection", "DirectionX"},
    {"Load Position\n[mm]", "Load Position"},
    {"Result", "Thrust FailX"}, // the widest verdict, in bold
    {"Where", "In arch 99"},
    {"Offset\nProportion", "Proportion"},
    {"Backing\nProportion", "Proportion"},
    {"Minimum effective\nwidth [mm]", "Minimum effective"},
}};

namespace {

constexpr const char* NO_VALUE = "--";

// Each style is the result cell's background colour, text colour and bold flag.
constexpr ResultCellStyle PLAIN_STYLE{RGB(255, 255, 255), RGB(0, 0, 0), false};
constexpr ResultCellStyle INSPECT_STYLE{RGB(247, 219, 255), RGB(0, 0, 255), true};
constexpr ResultCellStyle FAIL_STYLE{RGB(255, 219, 219), RGB(255, 0, 0), true};

const char* DirectionText(const CLoad& load)
{
    return load.GetDirection() == -1 ? "Left" : "Right";
}

} // namespace

ResultCellStyle GetResultCellStyle(const std::string& result)
{
    // Inspect and Adjust share one highlight, and Fail and Thrust Fail share another. Any other
    // text, including the empty placeholder, is plain.
    if (result == "Inspect" || result == "Adjust")
        return INSPECT_STYLE;
    if (result == "Fail" || result == "Thrust Fail")
        return FAIL_STYLE;
    return PLAIN_STYLE;
}

// ---- what a run was made with ----

struct CLogDlgLogic::Inputs {
    // A copy of what a run depends on. It is compared with the document later to tell whether the
    // table still matches it.
    CStructure structure;
    CFactors factors;
    CDistributionParameters parameters;
    Modifications modifications;

    explicit Inputs(const CTolvanDoc& d)
        : structure(d.GetCurrentStructure()),
          factors(d.GetCurrentFactors()),
          parameters(d.GetCurrentStructure().GetDistributionParameters()),
          modifications(d.GetModifications())
    {}

    bool operator==(const Inputs& o) const
    {
        return structure == o.structure && factors == o.factors && parameters == o.parameters &&
               modifications == o.modifications;
    }
};

CLogDlgLogic::CLogDlgLogic(CTolvanDoc& document, CTableGrid& table, ILogDlgView& view,
                           AutorunViewLinks links, AutorunRoll roll)
    : m_document(document),
      m_table(table),
      m_view(view),
      m_links(std::move(links)),
      m_search(document, std::move(roll))
{}

CLogDlgLogic::~CLogDlgLogic() = default;

void CLogDlgLogic::SetupColumns()
{
    m_table.SetTableKind(TableKind::AutorunResults);
    m_table.SetCellsEditable(false);
    m_table.SetHighlightCurrentRow(true);
    m_table.SetTallHeader(true);
    for (int column = 0; column < AUTORUN_COLUMN_COUNT; ++column) {
        const AutorunColumnHeading& entry = AUTORUN_COLUMNS[static_cast<std::size_t>(column)];
        m_table.AddColumn(entry.heading, column, entry.widthSample);
    }
}

// ---- the run ----

void CLogDlgLogic::RunAutorun()
{
    // The rerun control is hidden during the run and shown again on both success and failure.
    // m_inputs is dropped first, so IsStale reports stale until a run completes.
    m_view.ShowRerun(false);
    m_table.DeleteAllRows();
    m_inputs.reset();
    const RollingExtent extent = m_search.GetExtent();
    // The inputs are copied before the run but stored only once it returns, so an exception leaves
    // no inputs and the table counts as stale.
    auto inputs = std::make_unique<Inputs>(m_document);
    try {
        m_search.Run(extent, *this);
    } catch (...) {
        m_view.ShowRerun(true);
        throw;
    }
    // The link is optional; when set, the first entry becomes the selected load after the run.
    if (m_links.setSelectedLoad)
        m_links.setSelectedLoad(0);
    m_inputs = std::move(inputs);
    m_view.ShowStatus(LoadResourceString(IDS_AUTORUN_FINISHED));
    m_view.ShowRerun(true);
}

void CLogDlgLogic::OnPassivePressureSet(bool on)
{
    // The view link takes an int: 1 for shown, 0 for not.
    if (m_links.setPassivePressureShown)
        m_links.setPassivePressureShown(on ? 1 : 0);
}

void CLogDlgLogic::OnCaseStarting(int entry, int count, const CLoad& load)
{
    // This is a callback during m_search.Run. An entry's rows are inserted as it starts and filled
    // once it has rolled.
    InsertRows(FirstRowOf(entry), load.GetName());
    m_view.ShowStatus(FillInserts(LoadResourceString(IDS_PROCESSING_LOAD_CASE),
                                  {std::to_string(entry + 1), std::to_string(count)}));
    m_view.Repaint();
}

void CLogDlgLogic::OnCaseRolled(int entry, const CLoad& load, bool ok, const RollLoadOutputs& out)
{
    // With pier rows, each entry has two rows: the arch row, then the pier row at row + 1.
    const int row = FirstRowOf(entry);
    FillArchRow(row, load, ok, out);
    if (m_search.HasPierRows())
        FillPierRow(row + 1, load, ok, out);
    m_view.Repaint();
}

// The marks of earlier rows at these indices are set again.
void CLogDlgLogic::InsertRows(int row, const std::string& name)
{
    m_table.SetCellText(row, LOAD_CASE_COLUMN, name);
    m_table.SetCellText(row, DIRECTION_COLUMN, LoadResourceString(IDS_PROCESSING) + "...");
    // An empty result also resets the result cell to the plain style.
    SetResult(row, std::string());
    m_table.FitColumnToContents(LOAD_CASE_COLUMN);
    if (m_search.HasPierRows()) {
        m_table.SetCellText(row + 1, LOAD_CASE_COLUMN, std::string());
        SetResult(row + 1, std::string());
    }
}

void CLogDlgLogic::SetResult(int row, const std::string& result)
{
    // The style follows the text, so every result write goes through here to keep colour and text
    // in step.
    const ResultCellStyle style = GetResultCellStyle(result);
    m_table.SetCellText(row, RESULT_COLUMN, result);
    m_table.SetCellBkColor(row, RESULT_COLUMN, style.background);
    m_table.SetCellTextColor(row, RESULT_COLUMN, style.text);
    m_table.SetCellBold(row, RESULT_COLUMN, style.bold);
}

void CLogDlgLogic::FillArchRow(int row, const CLoad& load, bool ok, const RollLoadOutputs& out)
{
    m_table.SetCellText(row, DIRECTION_COLUMN, DirectionText(load));
    // Positions are shown rounded to whole millimetres; for example, 1234.6 shows as 1235.
    m_table.SetCellText(row, POSITION_COLUMN, FormatText("%.0f", out.worstPosition));
    // The arch number appears only with pier rows and is one-based, so archIndex 0 shows "In arch
    // 1".
    m_table.SetCellText(row, WHERE_COLUMN,
                        m_search.HasPierRows() ? FormatText("In arch %d", out.archIndex + 1)
                                               : "In arch");
    m_table.SetCellText(row, OFFSET_COLUMN,
                        ok ? FormatText("%.2f", out.offsetProportion) : NO_VALUE);
    // A failed roll or a negative backing proportion shows the no-value mark.
    m_table.SetCellText(
        row, BACKING_COLUMN,
        ok && out.backingProportion >= 0.0 ? FormatText("%.2f", out.backingProportion) : NO_VALUE);
    SetResult(row, GetLoadCaseResultText(out.result));
    m_table.SetCellText(row, WIDTH_COLUMN, FormatText("%d", out.minEffectiveWidth));
}

void CLogDlgLogic::FillPierRow(int row, const CLoad& load, bool ok, const RollLoadOutputs& out)
{
    m_table.SetCellText(row, DIRECTION_COLUMN, DirectionText(load));
    m_table.SetCellText(row, POSITION_COLUMN, FormatText("%.0f", out.worstPierPosition));
    m_table.SetCellText(row, WHERE_COLUMN, "In pier");
    m_table.SetCellText(row, OFFSET_COLUMN,
                        ok ? FormatText("%.2f", out.pierUtilisation) : NO_VALUE);
    m_table.SetCellText(row, BACKING_COLUMN, NO_VALUE);
    // A failed roll marks the pier row Thrust Fail. Otherwise a utilisation above 1.0 gives
    // Adjust: 1.05 shows Adjust, and exactly 1.00 shows OK.
    if (!ok)
        SetResult(row, GetLoadCaseResultText(LoadCaseResult::ThrustFail));
    else
        SetResult(row, out.pierUtilisation > 1.0 ? "Adjust" : "OK");
    m_table.SetCellText(row, WIDTH_COLUMN, FormatText("%d", out.pierMinEffectiveWidth));
}

// ---- the row actions ----

void CLogDlgLogic::GoToWorstArchCase()
{
    // Selects the worst arch case's row and puts its load on the bridge at the recorded position.
    const CAutorunSearch::WorstCase& worst = m_search.GetWorstArch();
    m_table.SetCurrentRow(FirstRowOf(worst.entry));
    m_search.PutOnBridge(worst.entry, worst.position);
}

void CLogDlgLogic::GoToWorstPierCase()
{
    if (!m_search.HasPierRows())
        return;
    const CAutorunSearch::WorstCase& worst = m_search.GetWorstPier();
    // The + 1 selects the pier row below the same entry's arch row.
    m_table.SetCurrentRow(FirstRowOf(worst.entry) + 1);
    m_search.PutOnBridge(worst.entry, worst.position);
}

void CLogDlgLogic::OnRowDoubleClicked(int row)
{
    if (row < 0 || row >= m_table.GetRowCount())
        return;
    m_table.SetCurrentRow(row);
    int position = 0;
    // The position is read back from the table's text; when the cell gives no integer, the row is
    // only selected.
    if (!m_table.GetCellInt(row, POSITION_COLUMN, position, true))
        return;
    // With pier rows, rows 2e and 2e+1 both belong to entry e, so row / 2 maps either one back;
    // for example, row 5 is entry 2's pier row.
    m_search.PutOnBridge(m_search.HasPierRows() ? row / 2 : row, position);
}

// ---- staleness ----

bool CLogDlgLogic::IsStale() const
{
    // No stored inputs, from no run yet or a failed one, counts as stale. Otherwise a fresh copy
    // from the document is compared with the stored one.
    return !m_inputs || !(*m_inputs == Inputs(m_document));
}

void CLogDlgLogic::RefreshFromDocument()
{
    const bool stale = IsStale();
    m_view.ShowStatus(stale ? STALE_STATUS : LoadResourceString(IDS_AUTORUN_FINISHED));
}

bool CLogDlgLogic::HasPierRows() const
{
    // Before any run, the modified structure's arch count decides, and more than one arch means
    // pier rows. After a run, the search's own answer is used.
    return m_search.HasRun() ? m_search.HasPierRows()
                             : m_document.GetModifiedStructure().GetArchCount() > 1;
}
