// What a property page asks of the sheet that holds it; the sheet implements it, so the pages
// need nothing else of it.
#pragma once

class CBasePropertyPage;
class CEditSession;

// The wizard buttons a page asks for (any combination).
enum WizardButton : unsigned { WIZARD_BACK = 1, WIZARD_NEXT = 2, WIZARD_FINISH = 4 };

class IPageSheet {
public:
    virtual ~IPageSheet() = default;

    // The wizard buttons the active page asks for. Next and Back need a page to go to; Next
    // asked for on the last available page offers Finish instead.
    virtual void SetWizardButtons(unsigned buttons) = 0;
    // A modified page enables Apply.
    virtual void SetModified(const CBasePropertyPage& page, bool modified) = 0;
    // The sheet's edit session of the document, which the pages stage their edits in.
    virtual CEditSession& GetEditSession() = 0;
};
