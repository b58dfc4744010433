// The pane above the graphical view: the bridge's name and widths, the live-load settings and
// the partial safety factors. It never becomes the frame's active view, so the commands keep
// going to the graphical view.
#pragma once

#include <array>
#include <vector>

#include <QWidget>

#include "document/DocumentObserver.h"
#include "input/dialogs/ParameterFormLogic.h"

class CTolvanDoc;
class CTolvanView;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QAbstractSpinBox;

class CParameterForm : public QWidget, public IDocumentObserver {
    Q_OBJECT
public:
    explicit CParameterForm(CTolvanDoc& document, QWidget* parent = nullptr);
    ~CParameterForm() override;

    // Reads the document into the controls; the passive limit starts at 0.3.
    void OnInitialUpdate();

    ViewKind GetViewKind() const override { return ViewKind::Other; }
    void OnDocumentUpdate(IDocumentObserver* sender, int hint) override;

    const CParameterFormLogic& GetLogic() const { return m_logic; }

private:
    QWidget* MakeDetailsGroup();
    QWidget* MakePressureColumn();
    QWidget* MakeDistributionColumn();
    QWidget* MakeFactorsGroup();
    QWidget* MakeFactorButtons();
    void AddFactorEdit(QGridLayout& grid, FactorField field, int bitmap, const char* label, int row,
                       int column);
    void ConnectHandlers();

    void OnSet();
    // Transfers the logic's values to the controls and colours the width texts.
    void ShowValues();
    void ShowWidthColours();
    std::vector<CTolvanView*> GraphicalViews() const;

    CTolvanDoc& m_document;
    CParameterFormLogic m_logic;
    // Controls, owned by the form.
    std::array<QLineEdit*, FACTOR_FIELD_COUNT> m_factorEdits{};
    QLabel* m_name = nullptr;
    QLabel* m_location = nullptr;
    QLabel* m_availableWidth = nullptr;
    QLabel* m_effectiveWidth = nullptr;
    QLabel* m_skew = nullptr;
    QLabel* m_measuredOn = nullptr;
    QAbstractSpinBox* m_passiveLimit = nullptr;
    QRadioButton* m_activePressure = nullptr;
    QRadioButton* m_atRestPressure = nullptr;
    QComboBox* m_distribution = nullptr;
    QPushButton* m_parametersButton = nullptr;
    QCheckBox* m_overlayAsTrack = nullptr;
    QPushButton* m_defaultButton = nullptr;
    QPushButton* m_factoredButton = nullptr;
    QPushButton* m_setButton = nullptr;
};
