// The road page of the bridge property sheet: the road method and its points, the depths and
// unit weights of surfacing and overlay, and the available width.
#pragma once

#include <array>

#include "gui/shared/BasePropertyPage.h"
#include "gui/shared/DialogRunner.h"
#include "input/grid/TableOwner.h"
#include "input/pages/SingleRoadPropPageLogic.h"

class CTableListCtrl;
class IMessageService;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CSingleRoadPropPage : public CBasePropertyPage, private ITableOwner {
    Q_OBJECT
public:
    // The point-file dialog runs with runDialog.
    // The table's bad cells and the point file's warnings are shown through messages.
    CSingleRoadPropPage(IMessageService& messages, DialogRunner runDialog,
                        QWidget* parent = nullptr);
    ~CSingleRoadPropPage() override;

    // The structure's property-sheet flag set; the table's columns.
    void OnInitDialog() override;
    // In the wizard Back and Finish; the structure's road shown, no check.
    void OnSetActive() override;
    // Outside the wizard only when the final check passes.
    bool OnKillActive() override;
    bool OnWizardBack() override;
    bool OnWizardFinish() override;
    bool CheckStructure(bool box) override;

private:
    // Every keystroke in a cell and the end of every edit.
    void OnCellEdited(const CCellEdit& edit) override;

    QWidget* BuildMethodGroup();
    QWidget* BuildPointsGroup();
    QWidget* BuildEdits();
    void ShowStructure();
    void ShowState();
    void ShowRowButtons();
    RoadFieldTexts ReadEdits() const;
    bool Validate(bool live);

    void OnMethod(RoadMethod method);
    void OnInsertAfter();
    void OnInsertBefore();
    void OnDelete();
    void OnLoadFromFile();

    CTableListCtrl* m_grid; // owned through the Qt parent, as every widget below
    CSingleRoadPropPageLogic m_logic;
    DialogRunner m_runDialog;
    std::array<QRadioButton*, 5> m_methodButtons{};
    std::array<QLineEdit*, ROAD_FIELD_COUNT> m_edits{};
    std::array<QPushButton*, 4> m_rowButtons{};
};
