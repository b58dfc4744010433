// The base of the bridge property sheet's pages: the document, the wizard flag, the bold error
// label under the page's controls, and the hand-over of the edited structure.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "input/pages/CellEditUndo.h"

class CStructure;
class CTolvanDoc;
class IPageSheet;
class QLabel;

class CBasePropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit CBasePropertyPage(QWidget* parent = nullptr);

    // Set by the sheet when it adds the page.
    void Attach(IPageSheet& sheet, CTolvanDoc& document, bool wizard);
    CTolvanDoc& GetDocument() const { return *m_document; }
    IPageSheet& GetSheet() const { return *m_sheet; }
    bool IsWizard() const { return m_wizard; }

    // The text in the error label, which is hidden when the text is empty; with box, a
    // non-empty text is also shown in an error box.
    void ShowError(const std::string& text, bool box);

    // ---- what the sheet asks of the active page ----
    // The first activation, before OnSetActive.
    virtual void OnInitDialog() {}
    // Marks the page modified, which enables Apply.
    virtual void OnSetActive();
    // False keeps the page active (a tab change, OK and Apply; in the wizard after Back, Next
    // and before Finish).
    virtual bool OnKillActive() { return true; }
    virtual bool OnWizardBack() { return true; }
    virtual bool OnWizardNext() { return true; }
    // False keeps the wizard open; else the sheet commits its edit session.
    virtual bool OnWizardFinish() { return true; }
    // ---- what OK, Apply and Finish ask of every other page ----
    // The page's check of the document's current structure, its controls first loaded from the
    // structure as a visit of the page loads them. A refusal shows in the label; with box also
    // in an error box, with the focus or the editor on the refused value as the page's final
    // check puts it. A page without a check accepts.
    virtual bool CheckStructure(bool /*box*/) { return true; }
    // The check without a box, and an accepted state is not written: what the page would
    // write on a visit stays for that visit.
    bool AcceptsStructure();

    // A page's accepted input: the document takes the edited copy of its structure (modified
    // test, full recompute) and every graphical view's modification dialogs follow it; nothing
    // during AcceptsStructure.
    void ApplyAndRefresh(const CStructure& edited);

protected:
    // One step of an edit of a cell, checked live by check (true: accepted). An edit that ends
    // refused, or is cancelled, gives the document back the structure it found.
    void CheckCellEdit(const CCellEdit& edit, const std::function<bool()>& check);
    // The page's controls go into this widget, above the error label.
    QWidget* GetBody() const { return m_body; }
    void SetModified(bool modified = true);

private:
    IPageSheet* m_sheet = nullptr; // the sheet owns the page
    CTolvanDoc* m_document = nullptr;
    bool m_wizard = false;
    bool m_holdWrites = false; // during AcceptsStructure
    QWidget* m_body;
    QLabel* m_errorLabel;
    CCellEditUndo m_cellEdit;
};
