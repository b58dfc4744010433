// The bridge property sheet: its pages under a tab bar with OK, Cancel and Apply, or the same
// pages as a wizard with Back, Next, Finish and Cancel. The active page decides whether it may
// be left; while it refuses, the sheet stays where it is. OK, Apply and Finish also need every
// other page to accept the structure. The sheet is one edit session of the document: Apply
// applies it, OK and Finish commit it, Cancel rolls it back.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "document/EditSession.h"
#include "gui/shared/PageSheet.h"

class CBasePropertyPage;
class CTolvanDoc;
class IMessageService;
class QPushButton;
class QStackedWidget;
class QTabBar;

class CMultiPropSheet : public QDialog, public IPageSheet {
    Q_OBJECT
public:
    using PageFactory = std::function<CBasePropertyPage*()>;
    // One page: its caption and how it is made. A page without a factory is not available: its
    // tab is disabled and the wizard passes over it.
    struct PageSlot {
        std::string caption;
        PageFactory make;
    };

    // Begins the document's edit session, makes every available page for the document and
    // activates the start page (the first available page when the start page is not
    // available). Throws std::invalid_argument when no page is available.
    CMultiPropSheet(CTolvanDoc& document, const std::vector<PageSlot>& pages, int startPage,
                    bool wizard, QWidget* parent = nullptr);
    ~CMultiPropSheet() override;

    bool IsWizard() const { return m_wizard; }
    int GetActiveIndex() const { return m_active; }
    // Null for an index outside the pages or a page that is not available.
    CBasePropertyPage* GetPage(int index) const;

    // ---- IPageSheet ----
    void SetWizardButtons(unsigned buttons) override;
    void SetModified(const CBasePropertyPage& page, bool modified) override;
    CEditSession& GetEditSession() override { return m_session; }

    // Cancel, Escape and the close button: the edit rolled back.
    void reject() override;

private:
    void BuildPages(CTolvanDoc& document, const std::vector<PageSlot>& pages);
    void BuildTabButtons();
    void BuildWizardButtons();
    int FirstPage(int startPage) const;
    // Sets the page up once, before its first activation or check.
    void Initialize(int index);
    void Activate(int index);
    int AdjacentPage(int step) const;
    void UpdateWizardButtons();
    void UpdateApplyButton();
    CBasePropertyPage& ActivePage() const;

    void OnTabChanged(int index);
    void OnOK();
    void OnApply();
    void OnBack();
    void OnNext();
    void OnFinish();
    bool CheckOtherPages();
    void ClearModified();

    CEditSession m_session;
    IMessageService& m_messages; // shows what a guarded step throws
    bool m_wizard;
    int m_active = -1;
    unsigned m_wizardButtons = 0;
    std::vector<std::string> m_captions;
    std::vector<CBasePropertyPage*> m_pages; // owned by the stack; null where not available
    std::vector<bool> m_initialized;
    std::vector<bool> m_modified;
    QTabBar* m_tabBar = nullptr; // edit mode only
    QStackedWidget* m_stack;
    QPushButton* m_applyButton = nullptr; // edit mode only
    QPushButton* m_backButton = nullptr;  // wizard only
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_finishButton = nullptr;
};
