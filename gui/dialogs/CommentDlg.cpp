// The notes dialog and the command around it.
#include "gui/dialogs/CommentDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "document/TolvanDoc.h"
#include "gui/shared/DocumentDialogs.h"

CCommentDlg::CCommentDlg(const CTolvanDoc& document, QWidget* parent)
    : QDialog(parent), m_edit(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Notes"));
    auto* label = new QLabel(QStringLiteral("Notes (hit <Return> for new line):"), this);
    label->setTextFormat(Qt::PlainText);
    m_edit->setObjectName(QStringLiteral("notesEdit"));
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    resize(420, 260);
    SetNotes(document.GetNotes());
}

namespace {

const QString CR_LF = QStringLiteral("\r\n");

} // namespace

// The edit shows every line break as a line feed.
void CCommentDlg::SetNotes(const std::string& notes)
{
    m_notes = notes;
    m_edit->setPlainText(QString::fromStdString(notes).replace(CR_LF, QStringLiteral("\n")));
    m_shown = m_edit->toPlainText();
}

// Notes left as they were shown keep their exact text; changed notes keep their line breaks,
// CR LF when they held one.
void CCommentDlg::accept()
{
    QString text = m_edit->toPlainText();
    if (text != m_shown) {
        if (QString::fromStdString(m_notes).contains(CR_LF))
            text.replace(QLatin1Char('\n'), CR_LF);
        m_notes = text.toStdString();
    }
    QDialog::accept();
}

bool RunNotesCommand(CTolvanDoc& document, const DialogRunner& runDialog, QWidget* parent)
{
    CCommentDlg dialog(document, parent);
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    document.SetNotes(dialog.GetNotes());
    return true;
}

namespace {

const CDocumentDialogs registration(DocumentDialog::Notes, RunNotesCommand);

} // namespace
