// The arches page: the arch table, the masonry values all arches share and the skew, over its
// logic.
#pragma once

#include <array>

#include "gui/shared/BasePropertyPage.h"
#include "gui/shared/DialogRunner.h"
#include "gui/shared/ProgramServices.h"
#include "input/pages/MultiArchPropPageLogic.h"

class CHyperlinkStatic;
class CTableListCtrl;
class IMessageService;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CMultiArchPropPage : public CBasePropertyPage {
    Q_OBJECT
public:
    // The skew documentation link opens its address with the opener; the true shape dialog
    // runs with runDialog; the table's bad cells and refusals are shown through messages.
    CMultiArchPropPage(IMessageService& messages, AddressOpener openAddress, DialogRunner runDialog,
                       QWidget* parent = nullptr);

    // The table's columns; the logic works on the document's current structure.
    void OnInitDialog() override;
    // Back and Next in the wizard; the rows, skew and masonry values of the structure.
    void OnSetActive() override;
    // Outside the wizard only a page that passes its final check may be left.
    bool OnKillActive() override;
    bool OnWizardNext() override;
    bool CheckStructure(bool box) override;

private:
    QWidget* BuildFields();
    QWidget* BuildSkewRow(AddressOpener openAddress);
    QWidget* BuildButtons();
    QLineEdit* AddFieldEdit(ArchPageField field, const char* name);
    CMultiArchPropPageLogic::PageCommands Commands();
    void FitTableWidth();
    void ShowControls();
    void FocusField(ArchPageField field);
    void QueueTrueShapeEdit(int row);

    CTableListCtrl* m_table; // owned through the Qt parent, as every widget below
    CMultiArchPropPageLogic m_logic;
    DialogRunner m_runDialog;
    std::array<QLineEdit*, ARCH_FIELD_COUNT> m_edits{};
    QCheckBox* m_skewCheck = nullptr;
    QLabel* m_skewLabel = nullptr;
    QComboBox* m_skewMode = nullptr;
    CHyperlinkStatic* m_skewLink = nullptr;
    QPushButton* m_deleteButton = nullptr;
};
