// The safety-factor modification dialog: multipliers of the dead-load, live-load and
// material-strength factors on sliders, written into the document while it is open.
#pragma once

#include <array>

#include "gui/dialogs/ModifyDlg.h"
#include "gui/dialogs/ModifySlider.h"
#include "input/dialogs/SafetyFactorsModifyDlgLogic.h"

class CTolvanDoc;
class QGridLayout;
class QLineEdit;

class CSafetyFactorsModifyDlg : public CModifyDlg {
    Q_OBJECT
public:
    explicit CSafetyFactorsModifyDlg(CTolvanDoc& document, QWidget* parent = nullptr);

    void RefreshFromDocument();

protected:
    void Revert() override;
    void Show() override;

private:
    // The three boxes of a row: multiplier, factor, product.
    using RowBoxes = std::array<QLineEdit*, 3>;

    void AddRow(QGridLayout& grid, SafetyRow row, const QString& caption, const char* name);

    CSafetyFactorsModifyDlgLogic m_logic;
    std::array<CModifySlider, SAFETY_SLIDER_COUNT> m_sliders;
    std::array<RowBoxes, SAFETY_ROW_COUNT> m_rows{};
};
