// The distribution-parameters dialog and the command around it.
#include "gui/dialogs/DistributionParamsDlg.h"

#include <optional>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "document/TolvanDoc.h"
#include "gui/shared/DocumentDialogs.h"

namespace {

// Each value is shown in the text that FormatNumberField gives it.
QString Shown(double value)
{
    return QString::fromStdString(FormatNumberField(value));
}

// The form layout reparents both edits into the group box, one row for the constant and one for
// the multiplier.
QGroupBox* MakeGroup(const QString& title, QLineEdit* constant, QLineEdit* multiplier,
                     QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QFormLayout(group);
    layout->addRow(QStringLiteral("Constant [mm]"), constant);
    layout->addRow(QStringLiteral("Multiplier"), multiplier);
    return group;
}

} // namespace

// The four edits are made in field order into m_edits, then grouped by direction; the edits are
// filled last, once every slot of m_edits is set.
CDistributionParamsDlg::CDistributionParamsDlg(IMessageService& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages)
{
    setWindowTitle(QStringLiteral("Distribution Parameters"));
    QLineEdit* tc = AddEdit(TransverseConstant, "transverseConstantEdit");
    QLineEdit* tm = AddEdit(TransverseMultiplier, "transverseMultiplierEdit");
    QLineEdit* lc = AddEdit(LongitudinalConstant, "longitudinalConstantEdit");
    QLineEdit* lm = AddEdit(LongitudinalMultiplier, "longitudinalMultiplierEdit");
    auto* groups = new QHBoxLayout;
    groups->addWidget(MakeGroup(QStringLiteral("Transverse"), tc, tm, this));
    groups->addWidget(MakeGroup(QStringLiteral("Longitudinal"), lc, lm, this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    // Until a caller sets parameters, the edits show the defaults 1.0, 0.0, 1.0 and 0.0 in the
    // order TransverseConstant, TransverseMultiplier, LongitudinalConstant,
    // LongitudinalMultiplier.
    SetParameters(m_parameters);
}

// The edit is stored at the slot of its field, so SetParameters and accept reach it by the field's
// value.
QLineEdit* CDistributionParamsDlg::AddEdit(DistributionField field, const char* name)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    m_edits[field] = edit;
    return edit;
}

// The parameters are kept and each edit gets the formatted value of its own field.
void CDistributionParamsDlg::SetParameters(const CDistributionParameters& parameters)
{
    m_parameters = parameters;
    m_edits[TransverseConstant]->setText(Shown(parameters.GetTransverseConstant()));
    m_edits[TransverseMultiplier]->setText(Shown(parameters.GetTransverseMultiplier()));
    m_edits[LongitudinalConstant]->setText(Shown(parameters.GetLongitudinalConstant()));
    m_edits[LongitudinalMultiplier]->setText(Shown(parameters.GetLongitudinalMultiplier()));
}

void CDistributionParamsDlg::accept()
{
    // All four texts are gathered by field index, from 0 to DISTRIBUTION_FIELD_COUNT - 1, in the
    // same order as m_edits.
    DistributionTexts texts;
    for (int field = 0; field < DISTRIBUTION_FIELD_COUNT; ++field)
        texts[field] = m_edits[field]->text().toStdString();
    // ReadDistributionParameters reports a refusal through the message service and names the
    // refused field; with no refused field it has written the values into m_parameters.
    const std::optional<DistributionField> refused =
        ReadDistributionParameters(m_messages, texts, m_parameters);
    if (refused) {
        // The refused edit gets its text selected and the focus, and the dialog stays open for
        // another try.
        m_edits[*refused]->selectAll();
        m_edits[*refused]->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::accept();
}

// The dialog starts from the current structure's parameters; the document changes only after OK,
// so Cancel leaves it as it was.
bool RunDistributionParametersCommand(CTolvanDoc& document, const DialogRunner& runDialog,
                                      QWidget* parent)
{
    CDistributionParamsDlg dialog(document.GetMessages(), parent);
    dialog.SetParameters(document.GetCurrentStructure().GetDistributionParameters());
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    document.SetDistributionParameters(dialog.GetParameters());
    return true;
}

namespace {

// This namespace-scope object registers the command for DocumentDialog::DistributionParameters
// when the program's static objects are built.
const CDocumentDialogs registration(DocumentDialog::DistributionParameters,
                                    RunDistributionParametersCommand);

} // namespace
