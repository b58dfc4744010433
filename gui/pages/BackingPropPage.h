// The backing page: the backing at both springings of every arch in a grid, with "Same backing
// for all", checked on every change and when the page is left.
#pragma once

#include "gui/shared/BasePropertyPage.h"
#include "input/grid/TableOwner.h"
#include "input/pages/BackingPropPageLogic.h"

class CTableListCtrl;
class IMessageService;
class QCheckBox;

class CBackingPropPage : public CBasePropertyPage, public ITableOwner {
    Q_OBJECT
public:
    // The table's bad cells and guarded steps are shown through messages.
    explicit CBackingPropPage(IMessageService& messages, QWidget* parent = nullptr);
    ~CBackingPropPage() override;

    void OnInitDialog() override;
    // The rows of the current structure with their states.
    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnWizardBack() override;
    bool OnWizardNext() override;
    bool OnWizardFinish() override;
    bool CheckStructure(bool box) override;

    // The page check. Live: an error shows in the label only; final: also in a box. The
    // refused cell is marked in the grid.
    bool Validate(bool live);

    // ---- ITableOwner ----
    void OnCellEdited(const CCellEdit& edit) override;

private:
    void ShowStructure();

    // The box above the grid is made first: the focus chain follows the making.
    QCheckBox* m_sameForAll;
    CTableListCtrl* m_grid;
    CBackingPropPageLogic m_logic;
};
