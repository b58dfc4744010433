// The measured-shape dialog ("True shape data") of one arch: its intrados points as X/Z
// distances or as two tapes, and its left springing (LHS).
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "gui/shared/DialogRunner.h"
#include "input/dialogs/TrueShapeSingleDlgLogic.h"

class CTableListCtrl;
class IMessageService;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CTrueShapeSingleDlg : public QDialog {
    Q_OBJECT
public:
    // data: the arch's measured shape (copied; null when it has none); lhs: its left springing.
    // The dialog shows them at once. After OK GetData() is the new shape and GetLHS() the LHS
    // entered; after Cancel GetData() is null. The point-file dialog runs with runDialog.
    // What a step throws, the table's bad cells and the refusals of OK go to messages.
    CTrueShapeSingleDlg(IMessageService& messages, const CTrueShapeData* data,
                        const CDoublePoint& lhs, DialogRunner runDialog, QWidget* parent = nullptr);
    ~CTrueShapeSingleDlg() override;

    // Owned by the dialog: the caller copies it before the dialog goes.
    const CTrueShapeData* GetData() const { return m_logic.GetData(); }
    const CDoublePoint& GetLHS() const { return m_logic.GetLHS(); }

    // Closes only when the rows and edits pass the checks; otherwise the rows stay as typed.
    void accept() override;
    void reject() override;

private:
    QWidget* BuildMethodRow();
    QWidget* BuildEditsRow();
    QWidget* BuildTableButtons();
    void ShowFields();
    void ShowMethod();

    void OnMethod(TrueShapeMethod method);
    void OnCopyFirstPoint();
    void OnInsertBefore();
    void OnInsertAfter();
    void OnDelete();
    void OnLoadFromFile();

    CTableListCtrl* m_grid; // owned through the Qt parent, as every widget below
    CTrueShapeSingleDlgLogic m_logic;
    DialogRunner m_runDialog;
    QRadioButton* m_xzRadio = nullptr;
    QRadioButton* m_tapesRadio = nullptr;
    QPushButton* m_copyButton = nullptr;
    QLabel* m_rhsZLabel = nullptr;
    std::array<QLineEdit*, TRUE_SHAPE_FIELD_COUNT> m_edits{};
};

// The dialog modally for an arch's measured shape (null for none) and left springing; the new
// shape and LHS after OK, nothing after Cancel.
std::optional<TrueShapeEntry> RunTrueShapeDialog(IMessageService& messages,
                                                 const CTrueShapeData* data,
                                                 const CDoublePoint& lhs,
                                                 const DialogRunner& runDialog, QWidget* parent);
