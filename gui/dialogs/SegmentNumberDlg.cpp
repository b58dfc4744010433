// The number-of-segments dialog and the command around it.
#include "gui/dialogs/SegmentNumberDlg.h"

#include <optional>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "document/TolvanDoc.h"
#include "gui/shared/DocumentDialogs.h"
#include "input/validation/DialogChecks.h"

CSegmentNumberDlg::CSegmentNumberDlg(IMessageService& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_edit(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Arch segments"));
    m_edit->setObjectName(QStringLiteral("segmentsEdit"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Number of segments"), m_edit);
    layout->addRow(buttons);
    // The edit shows the starting 0 until the command sets the structure's count.
    SetSegmentCount(m_segments);
}

void CSegmentNumberDlg::SetSegmentCount(int segments)
{
    // The edit and m_segments are set together. After this, m_segments changes only when an entry
    // is accepted.
    m_segments = segments;
    m_edit->setText(QString::number(segments));
}

void CSegmentNumberDlg::accept()
{
    // ReadSegmentCount reports a refused text through the message service. An empty result keeps
    // the dialog open.
    const std::optional<int> segments = ReadSegmentCount(m_messages, m_edit->text().toStdString());
    if (!segments) {
        // The whole text is selected, so the user can type a new number over it at once.
        m_edit->selectAll();
        m_edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_segments = *segments;
    QDialog::accept();
}

bool RunSegmentCountCommand(CTolvanDoc& document, const DialogRunner& runDialog, QWidget* parent)
{
    CSegmentNumberDlg dialog(document.GetMessages(), parent);
    dialog.SetSegmentCount(document.GetCurrentStructure().GetSegmentCount());
    // The dialog runs through the given runner. Any result but Accepted leaves the document
    // unchanged.
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    document.SetSegmentCount(dialog.GetSegmentCount());
    return true;
}

namespace {

// A namespace-scope object, built during static initialisation, that gives RunSegmentCountCommand
// to CDocumentDialogs under DocumentDialog::SegmentCount.
const CDocumentDialogs registration(DocumentDialog::SegmentCount, RunSegmentCountCommand);

} // namespace
