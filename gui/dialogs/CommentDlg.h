// The notes dialog: free text for the report, filled from its document's notes when it opens.
#pragma once

#include <string>

#include <QDialog>
#include <QString>

#include "gui/shared/DialogRunner.h"

class CTolvanDoc;
class QPlainTextEdit;

class CCommentDlg : public QDialog {
    Q_OBJECT
public:
    // Shows the document's notes.
    explicit CCommentDlg(const CTolvanDoc& document, QWidget* parent = nullptr);

    const std::string& GetNotes() const { return m_notes; }
    void SetNotes(const std::string& notes);

    // Reads a changed edit into the notes, then closes.
    void accept() override;

private:
    QPlainTextEdit* m_edit; // owned by the dialog
    std::string m_notes;
    QString m_shown; // the edit's text for the notes
};

// The notes command: the dialog modally; after OK the document's notes are its text and the
// document's modified test runs. True after OK.
bool RunNotesCommand(CTolvanDoc& document, const DialogRunner& runDialog, QWidget* parent);
