// What the measured-shape dialog shows and checks, without widgets: the measured points of one
// arch as X/Z distances or as two tapes, the arch's left springing (LHS) and, for two tapes,
// the level of the right springing (RHS Z).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "model/DoublePoint.h"
#include "model/ModelTypes.h"
#include "model/TrueShapeData.h"

class CTableGrid;

// What OK of the measured-shape dialog hands back: the new shape and the arch's left springing.
struct TrueShapeEntry {
    CTrueShapeData data;
    CDoublePoint lhs;
};

// The dialog's edits in the order they are checked.
enum TrueShapeField { RhsZField, LhsXField, LhsZField, TRUE_SHAPE_FIELD_COUNT };
using TrueShapeFieldTexts = std::array<std::string, TRUE_SHAPE_FIELD_COUNT>;

inline constexpr int MIN_TRUE_SHAPE_POINTS = 7;
inline constexpr int MAX_TAPE_LENGTH = 1000000;      // mm
inline constexpr int MAX_SHAPE_COORDINATE = 1000000; // mm, either sign

class CTrueShapeSingleDlgLogic {
public:
    // What OK asks of the dialog when it refuses.
    struct DialogCommands {
        std::function<void()> focusGrid;
        // The edit gets the focus with its text selected.
        std::function<void(TrueShapeField field)> focusField;
    };

    explicit CTrueShapeSingleDlgLogic(CTableGrid& grid);

    void SetDialogCommands(DialogCommands commands) { m_commands = std::move(commands); }

    // ---- what the caller sets before the dialog and reads after OK ----
    // A copy of the arch's measured shape, or none.
    void SetData(const CTrueShapeData* data);
    // The new measured shape after OK; none after Cancel.
    const CTrueShapeData* GetData() const { return m_data.get(); }
    void SetLHS(const CDoublePoint& lhs) { m_lhs = lhs; }
    const CDoublePoint& GetLHS() const { return m_lhs; }
    // -1 until the dialog is set up.
    int GetMethod() const { return m_method; }

    // The table, and the method, rows and edits of the data given (X/Z and no rows without).
    void OnInitDialog();
    // What the edits show after the set-up.
    const TrueShapeFieldTexts& GetFieldTexts() const { return m_fieldTexts; }
    // RHS Z is entered for two tapes; the first point is copied to the LHS for X/Z.
    bool IsRhsZEnabled() const { return m_method == static_cast<int>(TrueShapeMethod::TwoTapes); }
    bool IsCopyFirstPointEnabled() const { return !IsRhsZEnabled(); }

    // ---- control handlers ----
    // The headings of the method; the rows stay.
    void OnMethod(TrueShapeMethod method);
    // The texts of the first row's two values; false without a row.
    bool GetFirstPointTexts(std::string& x, std::string& z) const;
    void OnInsertBefore();
    void OnInsertAfter();
    void OnDelete();
    // A point file was offered: the warning when lines were skipped.
    void OnPointFileLoaded(bool read, bool skipped);
    // The checks; accepted, the new measured shape and LHS replace the former ones. Refused,
    // after the message, nothing changes (rows, data and LHS as they were).
    bool OnOK(const TrueShapeFieldTexts& texts);
    // The measured shape is dropped: the caller gets none.
    void OnCancel();

private:
    bool IsTwoTapes() const { return IsRhsZEnabled(); }
    void ShowHeadings();
    bool ReadRows(Polyline& points);
    bool ReadRow(int row, CDoublePoint& point);
    bool CheckRange(int row, int column, int value);
    bool CheckOrder(const CDoublePoint& previous, const CDoublePoint& point);
    bool CheckTapeEnds(const Polyline& points);
    bool ReadField(const TrueShapeFieldTexts& texts, TrueShapeField field, int& value);
    bool CheckTapesMeet(const Polyline& points, int lhsZ, int rhsZ);
    bool RefuseField(TrueShapeField field, const std::string& text);
    bool RefuseCell(int row, int column, const std::string& text);

    CTableGrid& m_grid;
    DialogCommands m_commands;
    int m_method = -1;
    std::unique_ptr<CTrueShapeData> m_data;
    CDoublePoint m_lhs;
    TrueShapeFieldTexts m_fieldTexts;
};
