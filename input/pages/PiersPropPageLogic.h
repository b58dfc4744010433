// What the piers, abutments and fill page shows and writes into the structure, without widgets:
// the pier grid, the page's values and its check.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "input/grid/SameForAllCopy.h"
#include "input/pages/BasePageLogic.h"

class CStructure;
class CTableGrid;
struct CCellEdit;

// The page's edits in the order of its values.
enum PiersField {
    PierUnitWeightField,
    PierStrengthField,
    LeftBaseField,
    LeftThicknessField,
    RightBaseField,
    RightThicknessField,
    AbutmentStrengthField,
    AbutmentUnitWeightField,
    FillUnitWeightField,
    FillPhiField,
    PIERS_FIELD_COUNT
};
using PiersTexts = std::array<std::string, PIERS_FIELD_COUNT>;

// The pier grid's columns.
enum PierColumn { PierNumberColumn, PierBaseColumn, PierThicknessColumn, PierBatterColumn };

// The limits of the page's values.
inline constexpr int MAX_PIER_BATTER = 10000;
inline constexpr int LOWEST_BASE_LEVEL = -1000000;
inline constexpr int HIGHEST_ABUTMENT_BASE = 1000000;
inline constexpr int MAX_ABUTMENT_THICKNESS = 100000;
// A friction angle of 90 degrees makes the passive-pressure coefficient infinite.
inline constexpr int MAX_FILL_PHI = 89;

// The page's values: loaded from the structure, then the last ones that passed the check.
struct PiersPageValues {
    double pierStrength = 5.0;
    double pierUnitWeight = 20.0;
    bool noAbutments = false;
    int leftBase = 0;
    int rightBase = 0;
    int leftThickness = 0;
    int rightThickness = 0;
    double abutmentStrength = 0.0;
    double abutmentUnitWeight = 0.0;
    double fillUnitWeight = 18.0;
    int fillPhi = 30;
    bool sameBaseLevel = true;
    bool sameBatter = true;
};

// The first refused value of a check: its message and the edit that holds it (none for a
// cell of the pier grid). No error: the check passed.
struct PiersCheckResult {
    std::string error;
    std::optional<PiersField> field;
    bool Passed() const { return error.empty(); }
};

class CPiersPropPageLogic : public CBasePageLogic {
public:
    explicit CPiersPropPageLogic(CTableGrid& grid);

    // The grid's kind and its four columns.
    void OnInitDialog();
    // The values and one row per pier from the current structure.
    void Load();

    const PiersPageValues& GetValues() const { return m_values; }
    // The values as the edits show them.
    PiersTexts GetTexts() const;
    // The pier group is enabled only for a structure with piers.
    bool HasPiers() const;
    void SetNoAbutments(bool on) { m_values.noAbutments = on; }
    void SetSameBaseLevel(bool on) { m_values.sameBaseLevel = on; }
    void SetSameBatter(bool on) { m_values.sameBatter = on; }

    // An edit of a pier cell: with its "same" box checked, a changed text goes into that column
    // of every other row.
    void OnCellEdited(const CCellEdit& edit);

    // The page check over the edits' texts and the grid: piers, abutments, fill. When it passes
    // the edited structure goes to the document and the values are kept; when it fails nothing
    // is written.
    PiersCheckResult Validate(const PiersTexts& texts);

    // The horizontal width of the ring at the left (side 0) or right springing, cut to whole
    // millimetres; 0 without an arch.
    int GetMinAbutmentThickness(int side) const;

private:
    void AddPierRow(int i);
    PiersCheckResult CheckPiers(const PiersTexts& texts, PiersPageValues& values,
                                CStructure& edited);
    PiersCheckResult CheckPier(int i, const PiersTexts& texts, PiersPageValues& values, int& base,
                               int& batter);
    PiersCheckResult CheckAbutments(const PiersTexts& texts, PiersPageValues& values) const;
    PiersCheckResult CheckAbutmentLevels(const PiersTexts& texts, PiersPageValues& values) const;
    PiersCheckResult CheckAbutmentThicknesses(const PiersTexts& texts,
                                              PiersPageValues& values) const;
    static PiersCheckResult CheckFill(const PiersTexts& texts, PiersPageValues& values);
    int LowerSpringingLevel(int pier) const;

    CTableGrid& m_grid;
    PiersPageValues m_values;
    CSameForAllCopy m_copy;
};
