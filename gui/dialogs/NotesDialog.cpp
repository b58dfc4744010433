// The notes dialog and the command around it.
#include "gui/dialogs/NotesDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "document/TolvanDoc.h"
#include "gui/shared/DialogRunner.h"

// Opens on the document's notes. Tab moves the focus out of the edit rather than typing a tab,
// while Return still adds a new line.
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

void CCommentDlg::SetNotes(const std::string& notes)
{
    // m_notes keeps this text until accept replaces it, so a cancelled dialog still returns the
    // notes it was given.
    m_notes = notes;
    m_edit->setPlainText(QString::fromStdString(notes));
}

void CCommentDlg::accept()
{
    // The text is read before the base accept closes the dialog, so GetNotes returns what was
    // edited.
    m_notes = m_edit->toPlainText().toStdString();
    QDialog::accept();
}

bool RunNotesCommand(CTolvanDoc& document, QWidget* parent)
{
    // The dialog is built on the stack from the document's notes. The document changes only after
    // OK, taking the text that accept read.
    CCommentDlg dialog(document, parent);
    if (RunModal(dialog) != QDialog::Accepted)
        return false;
    document.SetNotes(dialog.GetNotes());
    return true;
}
