// The arch modification dialog of one span: mortar loss, ring thickness, backing heights and
// quarter rise on sliders, written into the document as increments while it is open.
#pragma once

#include "gui/dialogs/ModifyDlg.h"
#include "gui/dialogs/ModifySlider.h"
#include "input/dialogs/ArchModifyDlgLogic.h"

class CTolvanDoc;
class QLabel;
class QLineEdit;

class CArchModifyDlg : public CModifyDlg {
    Q_OBJECT
public:
    // Opens from the current structure with the span's increments 0. A span outside the
    // structure throws std::invalid_argument.
    CArchModifyDlg(CTolvanDoc& document, int span, QWidget* parent = nullptr);

    int GetSpan() const { return m_logic.GetSpan(); }
    // Limits and values again after the bridge changed elsewhere.
    void RefreshFromDocument();

protected:
    void Revert() override;
    void Show() override;

private:
    void BuildLayout();
    void Connect(CModifySlider& slider, ArchSlider which);

    CArchModifyDlgLogic m_logic;
    CModifySlider m_mortarLoss;
    CModifySlider m_ringThickness;
    CModifySlider m_backingHeight;
    CModifySlider m_quarterRise;
    QLineEdit* m_mortarLossBox;
    QLabel* m_ringLabel;
    QLineEdit* m_ringBox;
    QLineEdit* m_crownBox;
    QLineEdit* m_springingBox;
    QLabel* m_springingMin;
    QLabel* m_springingMax;
    QLineEdit* m_leftBackingBox;
    QLineEdit* m_rightBackingBox;
    QLineEdit* m_quarterRiseBox;
};
