// The number of segments per arch: an even number from 20 to 200.
#pragma once

#include <QDialog>

#include "gui/shared/DialogRunner.h"

class CTolvanDoc;
class IMessageService;
class QLineEdit;

class CSegmentNumberDlg : public QDialog {
    Q_OBJECT
public:
    // A refused number is shown through the message service.
    explicit CSegmentNumberDlg(IMessageService& messages, QWidget* parent = nullptr);

    int GetSegmentCount() const { return m_segments; }
    void SetSegmentCount(int segments);

    // Closes only when the edit holds an accepted number; otherwise the edit keeps the focus.
    void accept() override;

private:
    IMessageService& m_messages;
    QLineEdit* m_edit; // owned by the dialog
    int m_segments = 0;
};

// The segment-count command: the dialog modally with the current structure's count; after OK
// the current structure takes the new count and the document recomputes. True after OK.
bool RunSegmentCountCommand(CTolvanDoc& document, const DialogRunner& runDialog, QWidget* parent);
