// Autorun's results table without widgets: one row per case and span kind as Autorun's search
// rolls the cases, the row actions that put a case on the bridge, and the check that the
// results still fit the document.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "document/AutorunSearch.h"
#include "input/grid/CellMarks.h"

class CLoad;
class CTableGrid;
class CTolvanDoc;
struct RollLoadOutputs;

// The columns of the results table.
enum AutorunColumn {
    LOAD_CASE_COLUMN,
    DIRECTION_COLUMN,
    POSITION_COLUMN,
    RESULT_COLUMN,
    WHERE_COLUMN,
    OFFSET_COLUMN,
    BACKING_COLUMN,
    WIDTH_COLUMN,
    AUTORUN_COLUMN_COUNT
};

struct AutorunColumnHeading {
    const char* heading;     // two-line headings break at "\n"
    const char* widthSample; // the column is as wide as this text plus 15 pixels
};
extern const std::array<AutorunColumnHeading, AUTORUN_COLUMN_COUNT> AUTORUN_COLUMNS;

// How a result cell is drawn.
struct ResultCellStyle {
    COLORREF background;
    COLORREF text;
    bool bold;
    friend bool operator==(const ResultCellStyle&, const ResultCellStyle&) = default;
};
// "Inspect" and "Adjust" in bold blue on lilac, "Fail" and "Thrust Fail" in bold red on pink,
// any other text (an "OK", an empty cell) plain black on white.
ResultCellStyle GetResultCellStyle(const std::string& result);

// What the results dialog shows besides its table. Autorun does not return to the event loop
// until it has finished, so each call shows its change at once.
class ILogDlgView {
public:
    virtual ~ILogDlgView() = default;
    // The table and the status painted now.
    virtual void Repaint() = 0;
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void ShowRerun(bool visible) = 0;
};

// What Autorun changes in the graphical view that opened it.
struct AutorunViewLinks {
    std::function<void(int shown)> setPassivePressureShown;
    std::function<void(int index)> setSelectedLoad;
};

class CLogDlgLogic : private IAutorunProgress {
public:
    static constexpr const char* STALE_STATUS = "Structure changes detected - you should re-run";

    // The rows go into table, the results table's grid core. The cases are copies of the
    // document's Autorun selection as it stands now: every run, row action and Rerun acts on
    // them, whatever the selection becomes later.
    CLogDlgLogic(CTolvanDoc& document, CTableGrid& table, ILogDlgView& view, AutorunViewLinks links,
                 AutorunRoll roll = RollAutorunCase);
    ~CLogDlgLogic() override;

    // The table's columns with their two-line headings; read only, a click selects a row.
    void SetupColumns();

    // One run of the search over the cases, their rows filled as they roll, with the thrust
    // adjustments set aside and passive pressure off in the modified structure. The
    // adjustments come back and the live loads are reassessed on every path; what a roll
    // throws goes on to the caller.
    void RunAutorun();

    // The row actions: the case on the bridge alone, its envelope built, at its worst arch or
    // pier position or at the position of a row.
    void GoToWorstArchCase();
    void GoToWorstPierCase();
    // Nothing when the row does not exist or its position is not an integer.
    void OnRowDoubleClicked(int row);

    // After a change elsewhere: the status says whether the document still holds what the
    // last run was made with (structure, factors, distribution parameters, increments and
    // multipliers). Rerun shows from the end of a run on, since Escape reruns.
    void RefreshFromDocument();
    bool IsStale() const;

    // Whether the last run had pier rows (more than one span); before a run, whether the
    // modified structure has more than one span.
    bool HasPierRows() const;
    double GetWorstArchPosition() const { return m_search.GetWorstArch().position; }
    int GetWorstArchCase() const { return m_search.GetWorstArch().entry; }

private:
    struct Inputs;
    // The search's progress: the view links and the rows.
    void OnPassivePressureSet(bool on) override;
    void OnCaseStarting(int entry, int count, const CLoad& load) override;
    void OnCaseRolled(int entry, const CLoad& load, bool ok, const RollLoadOutputs& out) override;
    void InsertRows(int row, const std::string& name);
    void FillArchRow(int row, const CLoad& load, bool ok, const RollLoadOutputs& out);
    void FillPierRow(int row, const CLoad& load, bool ok, const RollLoadOutputs& out);
    void SetResult(int row, const std::string& result);
    int FirstRowOf(int entry) const { return m_search.HasPierRows() ? 2 * entry : entry; }

    CTolvanDoc& m_document;
    CTableGrid& m_table;
    ILogDlgView& m_view;
    AutorunViewLinks m_links;
    CAutorunSearch m_search;
    std::unique_ptr<Inputs> m_inputs; // what the last finished run was made with
};
