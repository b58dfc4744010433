// The piers, abutments and fill page: the pier grid with its two "same" boxes, the abutment
// and fill edits, checked on every change and when the page is left.
#pragma once

#include <array>
#include <vector>

#include "gui/shared/BasePropertyPage.h"
#include "input/grid/TableOwner.h"
#include "input/pages/PiersPropPageLogic.h"

class CTableListCtrl;
class IMessageService;
class QCheckBox;
class QGroupBox;
class QLineEdit;

class CPiersPropPage : public CBasePropertyPage, public ITableOwner {
    Q_OBJECT
public:
    // The table's bad cells and guarded steps are shown through messages.
    explicit CPiersPropPage(IMessageService& messages, QWidget* parent = nullptr);
    ~CPiersPropPage() override;

    void OnInitDialog() override;
    // The values and pier rows of the current structure, then the live check.
    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnWizardBack() override;
    bool OnWizardNext() override;
    bool CheckStructure(bool box) override;

    // The page check. Live: an error shows in the label only; final: also in a box, and the
    // edit that holds the refused value gets the focus with its text selected.
    bool Validate(bool live);

    // ---- ITableOwner ----
    void OnCellEdited(const CCellEdit& edit) override;

private:
    QWidget* BuildPierGroup();
    QWidget* BuildAbutmentGroup();
    QWidget* BuildFillGroup();
    QLineEdit* AddEdit(PiersField field, const char* name);
    void ShowStructure();
    void OnNoAbutments();
    void EnableAbutmentControls(bool enable);
    void ShowValues();
    void ReadCheckBoxes();
    PiersTexts ReadEdits() const;

    CTableListCtrl* m_grid;
    CPiersPropPageLogic m_logic;
    std::array<QLineEdit*, PIERS_FIELD_COUNT> m_edits{};
    QGroupBox* m_pierGroup = nullptr;
    QCheckBox* m_sameBaseLevel = nullptr;
    QCheckBox* m_sameBatter = nullptr;
    QCheckBox* m_noAbutments = nullptr;
    std::vector<QWidget*> m_abutmentControls;
};
