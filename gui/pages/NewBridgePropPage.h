// The bridge-details page: the eight descriptive texts of the bridge.
#pragma once

#include <array>

#include "gui/shared/BasePropertyPage.h"
#include "input/pages/NewBridgePropPageLogic.h"

class QLineEdit;

class CNewBridgePropPage : public CBasePropertyPage {
    Q_OBJECT
public:
    explicit CNewBridgePropPage(QWidget* parent = nullptr);

    // In the wizard only Next; the texts of the structure or, for a new bridge, the page's own.
    void OnSetActive() override;
    // The texts handed to the document; a text longer than its limit is refused and its edit
    // gets the focus.
    bool OnKillActive() override;

private:
    DetailsTexts ReadEdits() const;
    void ShowTexts();

    CNewBridgePropPageLogic m_logic;
    std::array<QLineEdit*, DETAILS_FIELD_COUNT> m_edits{};
};
