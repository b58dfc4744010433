// Autorun: the rolls, the results rows, the worst cases and the row actions.
#include "input/dialogs/LogDlgLogic.h"

#include <stdexcept>

#include "assessment/Factors.h"
#include "assessment/Load.h"
#include "assessment/LoadCaseResult.h"
#include "assessment/StructureAssessment.h"
#include "document/SearchSession.h"
#include "document/TolvanDoc.h"
#include "input/grid/TableGrid.h"
#include "model/Geometry.h"
#include "model/Modifications.h"
#include "model/Structure.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/TextFormat.h"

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

constexpr ResultCellStyle PLAIN_STYLE{RGB(255, 255, 255), RGB(0, 0, 0), false};
constexpr ResultCellStyle INSPECT_STYLE{RGB(247, 219, 255), RGB(0, 0, 255), true};
constexpr ResultCellStyle FAIL_STYLE{RGB(255, 219, 219), RGB(255, 0, 0), true};

const char* DirectionText(const CLoad& load)
{
    return load.GetDirection() == -1 ? "Left" : "Right";
}

const CRoad& Road(const CStructure& s)
{
    if (s.GetRoad() == nullptr)
        throw std::invalid_argument("The bridge has no road to roll the load cases along");
    return *s.GetRoad();
}

} // namespace

ResultCellStyle GetResultCellStyle(const std::string& result)
{
    if (result == "Inspect" || result == "Adjust")
        return INSPECT_STYLE;
    if (result == "Fail" || result == "Thrust Fail")
        return FAIL_STYLE;
    return PLAIN_STYLE;
}

// ---- what a run was made with ----

struct CLogDlgLogic::Inputs {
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

bool RollAutorunCase(CStructure& structure, const CFactors& factors, double start, double end,
                     const std::vector<CLoad*>& loads, RollLoadOutputs& outputs)
{
    return StructureAssessment(structure).RollLoad(factors, start, end, loads, 0, ROLLING_LOAD_STEP,
                                                   outputs);
}

CLogDlgLogic::CLogDlgLogic(CTolvanDoc& document, CTableGrid& table, ILogDlgView& view,
                           AutorunViewLinks links, AutorunRoll roll)
    : m_document(document),
      m_table(table),
      m_view(view),
      m_links(std::move(links)),
      m_roll(std::move(roll))
{
    for (int i = 0; i < document.GetAutorunLoadCount(); ++i)
        m_cases.push_back(std::make_unique<CLoad>(document.GetAutorunLoad(i)));
}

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

RollingExtent CLogDlgLogic::GetExtent() const
{
    return GetRollingExtent(Road(m_document.GetModifiedStructure()));
}

void CLogDlgLogic::RunAutorun()
{
    m_view.ShowRerun(false);
    m_table.DeleteAllRows();
    m_inputs.reset();
    const RollingExtent extent = GetExtent();
    auto inputs = std::make_unique<Inputs>(m_document);
    try {
        CSearchSession search(m_document);
        RunCases(search.GetStructure(), extent);
        search.End();
    } catch (...) {
        m_view.ShowRerun(true);
        throw;
    }
    if (m_links.setSelectedLoad)
        m_links.setSelectedLoad(0);
    m_inputs = std::move(inputs);
    m_view.ShowStatus(LoadResourceString(IDS_AUTORUN_FINISHED));
    m_view.ShowRerun(true);
}

// Steps 3 to 7: no active loads, passive pressure off, then every case.
void CLogDlgLogic::RunCases(CStructure& s, const RollingExtent& extent)
{
    m_document.RemoveAllActiveLoads();
    s.SetPassivePressure(false);
    if (m_links.setPassivePressureShown)
        m_links.setPassivePressureShown(s.IsPassivePressureOn() ? 1 : 0);
    m_document.ReassessLiveLoads(true);
    const double first = Road(s).GetOverlayBaseLine().front().x;
    m_worstArch = WorstCase{first, 0.0, 0};
    m_worstPier = WorstCase{first, 0.0, 0};
    m_failureSeen = false;
    m_pierRows = s.GetArchCount() > 1;
    m_hasRun = true;
    const int count = static_cast<int>(m_cases.size());
    for (int entry = 0; entry < count; ++entry)
        RunCase(s, entry, count, extent);
}

void CLogDlgLogic::RunCase(CStructure& s, int entry, int count, const RollingExtent& extent)
{
    CLoad& load = GetCase(entry);
    const int row = FirstRowOf(entry);
    InsertRows(row, load.GetName());
    m_view.ShowStatus(FillInserts(LoadResourceString(IDS_PROCESSING_LOAD_CASE),
                                  {std::to_string(entry + 1), std::to_string(count)}));
    m_view.Repaint();
    RollLoadOutputs out;
    const std::vector<CLoad*> loads{&load};
    const bool ok = m_roll(s, m_document.GetCurrentFactors(), extent.start, extent.end, loads, out);
    if (!ok)
        RecordFailure(out, entry);
    FillArchRow(row, load, ok, out);
    if (m_pierRows)
        FillPierRow(row + 1, load, ok, out);
    m_view.Repaint();
    if (!m_failureSeen)
        TrackBest(out, entry);
    m_document.RemoveAllActiveLoads();
}

CLoad& CLogDlgLogic::GetCase(int entry) const
{
    if (entry < 0 || entry >= static_cast<int>(m_cases.size()))
        throw std::invalid_argument("Autorun case index out of range");
    return *m_cases[static_cast<std::size_t>(entry)];
}

// The marks of earlier rows at these indices are set again.
void CLogDlgLogic::InsertRows(int row, const std::string& name)
{
    m_table.SetCellText(row, LOAD_CASE_COLUMN, name);
    m_table.SetCellText(row, DIRECTION_COLUMN, LoadResourceString(IDS_PROCESSING) + "...");
    SetResult(row, std::string());
    m_table.FitColumnToContents(LOAD_CASE_COLUMN);
    if (m_pierRows) {
        m_table.SetCellText(row + 1, LOAD_CASE_COLUMN, std::string());
        SetResult(row + 1, std::string());
    }
}

void CLogDlgLogic::SetResult(int row, const std::string& result)
{
    const ResultCellStyle style = GetResultCellStyle(result);
    m_table.SetCellText(row, RESULT_COLUMN, result);
    m_table.SetCellBkColor(row, RESULT_COLUMN, style.background);
    m_table.SetCellTextColor(row, RESULT_COLUMN, style.text);
    m_table.SetCellBold(row, RESULT_COLUMN, style.bold);
}

// The first thrust failure decides both worst cases.
void CLogDlgLogic::RecordFailure(const RollLoadOutputs& out, int entry)
{
    if (!m_failureSeen) {
        m_worstArch.position = out.worstPosition;
        m_worstArch.entry = entry;
        if (m_pierRows) {
            m_worstPier.position = out.worstPosition;
            m_worstPier.entry = entry;
        }
    }
    m_failureSeen = true;
}

// Ties keep the earlier case.
void CLogDlgLogic::TrackBest(const RollLoadOutputs& out, int entry)
{
    if (out.offsetProportion > m_worstArch.value)
        m_worstArch = WorstCase{out.worstPosition, out.offsetProportion, entry};
    if (m_pierRows && out.pierUtilisation > m_worstPier.value)
        m_worstPier = WorstCase{out.worstPierPosition, out.pierUtilisation, entry};
}

void CLogDlgLogic::FillArchRow(int row, const CLoad& load, bool ok, const RollLoadOutputs& out)
{
    m_table.SetCellText(row, DIRECTION_COLUMN, DirectionText(load));
    m_table.SetCellText(row, POSITION_COLUMN, FormatText("%.0f", out.worstPosition));
    m_table.SetCellText(row, WHERE_COLUMN,
                        m_pierRows ? FormatText("In arch %d", out.archIndex + 1) : "In arch");
    m_table.SetCellText(row, OFFSET_COLUMN,
                        ok ? FormatText("%.2f", out.offsetProportion) : NO_VALUE);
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
    if (!ok)
        SetResult(row, GetLoadCaseResultText(LoadCaseResult::ThrustFail));
    else
        SetResult(row, out.pierUtilisation > 1.0 ? "Adjust" : "OK");
    m_table.SetCellText(row, WIDTH_COLUMN, FormatText("%d", out.pierMinEffectiveWidth));
}

// ---- the envelope and the row actions ----

void CLogDlgLogic::BuildEnvelope(CLoad& load)
{
    const RollingExtent extent = GetExtent();
    CSearchSession search(m_document, SearchAdjustments::Kept);
    CStructure& s = search.GetStructure();
    const CRoad& road = *s.GetRoad();
    const int span = static_cast<int>(load.GetAxleSpan());
    const std::vector<CLoad*> loads = m_document.GetActiveLoadList();
    const CFactors& factors = m_document.GetCurrentFactors();
    StructureAssessment assessment(s);
    for (int x = static_cast<int>(extent.start) - span; x < extent.end + span;
         x += ROLLING_LOAD_STEP) {
        CDoublePoint lastCentre;
        load.PlaceAt(lastCentre, x, road);
        assessment.AssessLiveLoads(loads, factors);
    }
    search.End();
}

void CLogDlgLogic::PutOnBridge(int entry, double x)
{
    auto load = std::make_unique<CLoad>(GetCase(entry));
    m_document.RemoveAllActiveLoads();
    BuildEnvelope(m_document.AddActiveLoad(std::move(load)));
    m_document.PlaceActiveLoad(0, x);
}

void CLogDlgLogic::GoToWorstArchCase()
{
    m_table.SetCurrentRow(FirstRowOf(m_worstArch.entry));
    PutOnBridge(m_worstArch.entry, m_worstArch.position);
}

void CLogDlgLogic::GoToWorstPierCase()
{
    if (!m_pierRows)
        return;
    m_table.SetCurrentRow(FirstRowOf(m_worstPier.entry) + 1);
    PutOnBridge(m_worstPier.entry, m_worstPier.position);
}

void CLogDlgLogic::OnRowDoubleClicked(int row)
{
    if (row < 0 || row >= m_table.GetRowCount())
        return;
    m_table.SetCurrentRow(row);
    int position = 0;
    if (!m_table.GetCellInt(row, POSITION_COLUMN, position, true))
        return;
    PutOnBridge(m_pierRows ? row / 2 : row, position);
}

// ---- staleness ----

bool CLogDlgLogic::IsStale() const
{
    return !m_inputs || !(*m_inputs == Inputs(m_document));
}

void CLogDlgLogic::RefreshFromDocument()
{
    const bool stale = IsStale();
    m_view.ShowStatus(stale ? STALE_STATUS : LoadResourceString(IDS_AUTORUN_FINISHED));
}

bool CLogDlgLogic::HasPierRows() const
{
    return m_hasRun ? m_pierRows : m_document.GetModifiedStructure().GetArchCount() > 1;
}
