// The thrust modification dialog of one span: the thrust adjustment's crown force, vertical
// force and position on sliders, applied to the document while it is open.
#pragma once

#include <array>

#include "gui/dialogs/ModifyDlg.h"
#include "gui/dialogs/ModifySlider.h"
#include "input/dialogs/ThrustModifyDlgLogic.h"

class CTolvanDoc;
class QLineEdit;

class CThrustModifyDlg : public CModifyDlg {
    Q_OBJECT
public:
    // Opens with the adjustment active, or with its sliders disabled (after a message) when
    // the span's thrust could not be calculated. A span outside the structure throws
    // std::invalid_argument.
    CThrustModifyDlg(CTolvanDoc& document, int span, QWidget* parent = nullptr);

    int GetSpan() const { return m_logic.GetSpan(); }

protected:
    void Revert() override;
    void Show() override;

private:
    CThrustModifyDlgLogic m_logic;
    std::array<CModifySlider, THRUST_SLIDER_COUNT> m_sliders;
    std::array<QLineEdit*, THRUST_SLIDER_COUNT> m_boxes;
};
