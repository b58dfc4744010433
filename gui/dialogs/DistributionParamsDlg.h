// The four values of the custom load distribution: constants and multipliers, transverse and
// longitudinal.
#pragma once

#include <array>

#include <QDialog>

#include "gui/shared/DialogRunner.h"
#include "input/validation/DialogChecks.h"
#include "model/DistributionParameters.h"

class CTolvanDoc;
class IMessageService;
class QLineEdit;

class CDistributionParamsDlg : public QDialog {
    Q_OBJECT
public:
    // A refused value is shown through the message service.
    explicit CDistributionParamsDlg(IMessageService& messages, QWidget* parent = nullptr);

    const CDistributionParameters& GetParameters() const { return m_parameters; }
    void SetParameters(const CDistributionParameters& parameters);

    // Closes only when every value is a number not below 0; otherwise the first refused edit
    // keeps the focus.
    void accept() override;

private:
    QLineEdit* AddEdit(DistributionField field, const char* name);

    IMessageService& m_messages;
    std::array<QLineEdit*, DISTRIBUTION_FIELD_COUNT> m_edits{}; // owned by the dialog
    CDistributionParameters m_parameters{1.0, 0.0, 1.0, 0.0};
};

// The distribution-parameters command: the dialog modally on a copy of the current structure's
// parameters; after OK they go back into the current structure and the document recomputes.
// True after OK.
bool RunDistributionParametersCommand(CTolvanDoc& document, const DialogRunner& runDialog,
                                      QWidget* parent);
