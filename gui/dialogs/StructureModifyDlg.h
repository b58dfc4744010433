// The structure modification dialog: overlay depth and available width on sliders, written
// into the document as increments while it is open.
#pragma once

#include "gui/dialogs/ModifyDlg.h"
#include "gui/dialogs/ModifySlider.h"
#include "input/dialogs/StructureModifyDlgLogic.h"

class CTolvanDoc;
class QLineEdit;

class CStructureModifyDlg : public CModifyDlg {
    Q_OBJECT
public:
    explicit CStructureModifyDlg(CTolvanDoc& document, QWidget* parent = nullptr);

    void RefreshFromDocument();

protected:
    void Revert() override;
    void Show() override;

private:
    void Connect(CModifySlider& slider, StructureSlider which);

    CStructureModifyDlgLogic m_logic;
    CModifySlider m_overlayDepth;
    CModifySlider m_availableWidth;
    QLineEdit* m_overlayDepthBox;
    QLineEdit* m_availableWidthBox;
};
