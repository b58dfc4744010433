// What the arches page shows, checks and writes, without widgets: the arch table on the grid
// core, the masonry and skew fields, the row operations (insert, delete, move) with their
// piers, the neighbour updates while typing, and the row and page checks.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "input/dialogs/TrueShapeSingleDlgLogic.h"
#include "input/grid/TableOwner.h"
#include "input/pages/BasePageLogic.h"
#include "model/DoublePoint.h"
#include "model/ModelTypes.h"
#include "model/Structure.h"
#include "model/TrueShapeData.h"

class CArch;
class CPier;
class CTableGrid;

// The arch table's columns.
enum ArchColumn {
    ArchNumberColumn,
    ArchPierColumn,
    LhsXColumn,
    LhsZColumn,
    ArchShapeColumn,
    SpanColumn,
    RiseColumn,
    QuarterRiseColumn,
    CrownThicknessColumn,
    SpringingThicknessColumn,
    MortarLossColumn,
    ARCH_COLUMN_COUNT
};

// A column's heading and the text whose width the column takes ("": the heading's).
struct ArchColumnHeading {
    const char* heading;
    const char* widthSample;
};

// The arch table's headings, by ArchColumn.
const std::array<ArchColumnHeading, ARCH_COLUMN_COUNT>& ArchColumnHeadings();

// The text of a cell whose value the row's shape or place does not take.
inline constexpr const char* NOT_APPLICABLE = "---";

// The page's edits.
enum ArchPageField {
    MasonryStrengthField,
    MasonryUnitWeightField,
    SkewAngleField,
    ARCH_FIELD_COUNT
};

// Live checks report in the error label only and stop at the first error; final checks also
// show each error in a box and put the editor or the focus on the value concerned.
enum class CheckMode { Live, Final };

enum class ArchInsert { Before, After };

// The skew controls and the Delete button as the page shows them.
struct ArchPageControls {
    bool skewChecked = false;
    bool skewEnabled = false;
    // The angle edit with its label, the mode list and the documentation link.
    bool skewDetailsEnabled = false;
    int skewMode = 0;
    bool deleteEnabled = false;
};

class CMultiArchPropPageLogic : public CBasePageLogic, public ITableOwner {
public:
    // What the logic asks of the page's window.
    struct PageCommands {
        // The error label's text; an empty text hides the label.
        std::function<void(const std::string& text)> showLabel;
        // The edit gets the focus with its text selected.
        std::function<void(ArchPageField field)> focusField;
        // The edits, the skew controls and the buttons from GetFieldText and GetControls.
        std::function<void()> showControls;
        // OpenTrueShapeDialog(row) once the event being handled is over.
        std::function<void(int row)> queueTrueShapeEdit;
        // The measured-shape dialog, modally, for a measured shape (none) and a left springing.
        std::function<std::optional<TrueShapeEntry>(const CTrueShapeData* data,
                                                    const CDoublePoint& lhs)>
            runTrueShapeDialog;
    };

    explicit CMultiArchPropPageLogic(CTableGrid& grid);
    ~CMultiArchPropPageLogic() override;
    CMultiArchPropPageLogic(const CMultiArchPropPageLogic&) = delete;
    CMultiArchPropPageLogic& operator=(const CMultiArchPropPageLogic&) = delete;

    void SetPageCommands(PageCommands commands) { m_commands = std::move(commands); }
    // Runs before rows are inserted, deleted or moved, for the document's span modifications.
    void SetSpanListChanging(std::function<void()> changing)
    {
        m_spanListChanging = std::move(changing);
    }
    // The grid becomes this page's table of eleven columns under a tall header, its current
    // row highlighted; the logic hears its edits.
    void OnInitDialog();
    // A copy of the current structure (one default arch when it has none) with its property
    // sheet open, its rows, the skew and masonry values, and the live check; row 0 current.
    void Load();

    // ---- the page's values ----
    const std::string& GetFieldText(ArchPageField field) const { return m_texts[field]; }
    ArchPageControls GetControls() const;
    // The label's text (empty: hidden).
    const std::string& GetErrorText() const { return m_errorText; }
    // The page's copy of the structure, as the last checks wrote it.
    const CStructure& GetStructure() const { return m_structure; }

    // ---- control handlers ----
    // An edit's text changed: kept, then the live check. A refused text takes back what the
    // edit's earlier texts wrote.
    void OnFieldChanged(ArchPageField field, const std::string& text);
    // The edit lost the focus or took Return: its edit is over.
    void OnFieldEditFinished(ArchPageField field);
    void OnSkewModeChanged(int mode);
    // "Skew bridge:" clicked.
    void OnSkewBridge(bool checked);
    void InsertArchRow(ArchInsert where);
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();

    // ---- the grid's notifications ----
    void OnCellChanged(const CCellEdit& edit) override;
    // An edit that ends refused, or is cancelled, takes back what its keystrokes wrote; one
    // that leaves its cell as it began updates no neighbour.
    void OnCellEdited(const CCellEdit& edit) override;
    // The "..." button of a "True shape" cell: the dialog opens after the current event.
    void EditTrueShape(int row) override;
    // The measured-shape dialog for the row's arch; OK writes the LHS and the measured shape.
    void OpenTrueShapeDialog(int row);

    // ---- checks ----
    // The page's fields, then every row; all passed, the skew is written and the structure
    // goes to the document.
    bool Validate(CheckMode mode);
    // Checks one row, normalises its cells, writes it into its arch and its pier, joins it to
    // its left neighbour and shows the values that follow from the shape.
    bool ValidateRow(int row, CheckMode mode);

    // The shape named by the row's shape cell; Unset for any other text.
    ArchShape GetRowShape(int row) const;
    // The row's span, stretched as its arch is by the skew, to the nearest whole mm; false
    // when the span cell holds no positive integer.
    bool GetSkewedSpan(int row, long long& span) const;

private:
    // The values a row check has read.
    struct RowValues {
        int span = 0;
        int rise = 0;
        int quarterRise = 0;
        int crown = 0;
        int springing = 0;
        int mortarLoss = 0;
        CDoublePoint lhs;
        // Of a measured shape.
        double fittedSpan = 0.0;
        double fittedRise = 0.0;
        double fittedQuarterRise = 0.0;
        bool xCorrected = false;
    };
    // What the page held when an edit of a cell or a field began.
    struct EditStart {
        CCellID cell;     // invalid for a field
        int field = -1;   // ArchPageField, -1 for a cell
        std::string text; // the cell's text before the edit
        CStructure page;
        CStructure document;
        std::vector<std::vector<std::string>> cells;
        std::vector<bool> springingSet;
        int skewAngle = 0;
    };
    // The cells with a check of their own.
    enum class RowCell { Span, Rise, QuarterRise, Crown, Springing, MortarLoss, PierThickness };

    // ---- rows ----
    void LoadRows();
    void FillRow(int row, const CArch& arch, const CPier* pier);
    void UpdateRowStates();
    void UpdateRowState(int row);
    void UpdateSkewControls();
    void ShowControls();
    const CPier* PierOrNull(int i) const;
    void SetCell(int row, int column, double value);

    // ---- neighbours ----
    void SyncNeighbours(int row, int column);
    void SyncFromPierThickness(int row);
    void SyncFromLhsX(int row);
    void SyncLeftPier(int row);
    void SyncRingThicknesses(int row, int column);
    void PropagateLHS(int row);
    // True when the live check that follows accepted the page.
    bool OnShapeChosen(int row, const std::string& text);

    // ---- edits ----
    // The first step of an edit keeps what the page holds; later steps of it keep nothing.
    void BeginEdit(CCellID cell, int field, const std::string& text);
    // The page, the document and every cell but the edited one as the edit found them.
    void RestoreEditStart();
    bool DocumentChangedByEdit() const;

    // ---- row operations ----
    void InsertArch(int c, ArchInsert where);
    void InsertPierWithArch(int c, ArchInsert where);
    int InsertFirstPier(CArch& left, CArch& right);
    int GetSpringingWidths(CArch& a, CArch& b);
    void MoveRow(int step);
    // The copy's thrust adjustments cleared, then the document told.
    void BeginSpanListChange();
    void EndRowChange();

    // ---- row check steps ----
    void NormaliseRow(int row, ArchShape shape);
    bool CheckShapeRules(int row, ArchShape shape, CheckMode mode, RowValues& v);
    bool CheckRiseOfSpan(int row, CheckMode mode, const RowValues& v);
    bool CheckThreeCentred(int row, CheckMode mode, const RowValues& v);
    bool CheckPointed(int row, CheckMode mode, const RowValues& v);
    bool FitTrueShape(int row, CheckMode mode, RowValues& v);
    bool CheckClearOfLeftArch(int row, CheckMode mode, const RowValues& v);
    bool CheckRingThicknesses(int row, ArchShape shape, CheckMode mode, const RowValues& v);
    bool CheckMortarLoss(int row, CheckMode mode, const RowValues& v);
    bool ReadControls(CheckMode mode);
    // The angle edit's text as an angle within the page's range.
    bool ReadSkewAngle(int& angle) const;
    // With skew on, the angle edit holds an angle within range; otherwise its message.
    bool CheckSkewAngle(CheckMode mode);
    void WriteArch(int row, ArchShape shape, const RowValues& v);
    // The skew as the structure and its arches keep it.
    int WrittenSkewAngle() const;
    SkewMode WrittenSkewMode() const;
    bool JoinLeftArch(int row, CheckMode mode);
    bool CheckSpringingWidths(int row, CheckMode mode, double wR, double wL);
    void ShowDerivedValues(int row, ArchShape shape, const RowValues& v);

    // ---- cell checks and readers ----
    // Reads the cell quietly, marks it when refused and reports why in the mode of the check.
    bool CheckCell(RowCell cell, int row, CheckMode mode, int& value);
    bool CheckSpan(int row, CheckMode mode, int& value);
    bool CheckPierThickness(int row, CheckMode mode, int& value);
    bool GetLHS(int row, CDoublePoint& point, CheckMode mode);
    bool ReadLHSQuietly(int row, CDoublePoint& point);
    // read: whether the field's text was read within its range.
    bool CheckField(ArchPageField field, CheckMode mode, bool read, const std::string& message);
    // The field's text as a number within lo..hi; otherwise the message of format, which
    // names lo and hi.
    bool CheckNumberField(ArchPageField field, CheckMode mode, double lo, double hi,
                          const char* format, double& value);
    // Marks the cell and reports the message in the mode of the check; false.
    bool RefuseCell(int row, int column, const std::string& message, CheckMode mode);
    // The text in the label and, in final mode, in an error box.
    void ShowError(const std::string& text, CheckMode mode);
    void EditCellIfFinal(int row, int column, CheckMode mode);
    CArch& ArchOfRow(int row);

    CTableGrid& m_grid;
    std::function<void()> m_spanListChanging;
    PageCommands m_commands;
    CStructure m_structure; // the page's copy
    std::array<std::string, ARCH_FIELD_COUNT> m_texts;
    double m_unitWeight = 0.0; // kN/m^3
    double m_strength = 0.0;   // MPa
    bool m_skew = false;
    bool m_skewPossible = false;
    int m_skewAngle = 0; // degrees
    int m_skewMode = 0;  // SkewMode
    // Per row: the springing thickness has been entered, so the crown's no longer copies.
    std::vector<bool> m_springingSet;
    // On while the page rearranges rows: the grid's notifications are then ignored.
    bool m_suppressChanges = false;
    std::string m_errorText;
    std::optional<EditStart> m_editStart; // the edit in progress
};
