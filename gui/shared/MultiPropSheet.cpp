// The property sheet's pages, tabs and buttons, and the way from one page to another.
#include "gui/shared/MultiPropSheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "document/TolvanDoc.h"
#include "gui/shared/BasePropertyPage.h"
#include "gui/shared/TabOrder.h"
#include "platform/MessageService.h"

namespace {

// Makes a push button with the given label and object name, owned by parent, and appends it to the
// row. The caller keeps the pointer so that it can connect the button and enable or disable it.
QPushButton* AddButton(QHBoxLayout* row, const char* text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    row->addWidget(button);
    return button;
}

} // namespace

CMultiPropSheet::CMultiPropSheet(CTolvanDoc& document, const std::vector<PageSlot>& pages,
                                 int startPage, bool wizard, QWidget* parent)
    : QDialog(parent),
      m_session(document),
      m_messages(document.GetMessages()),
      m_wizard(wizard),
      m_stack(new QStackedWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    if (!m_wizard) {
        m_tabBar = new QTabBar(this);
        m_tabBar->setObjectName(QStringLiteral("pageTabs"));
        layout->addWidget(m_tabBar);
        m_stack->setFrameShape(QFrame::StyledPanel);
    }
    layout->addWidget(m_stack);
    // The pages go in before the buttons, because BuildWizardButtons ends in UpdateWizardButtons,
    // which looks in m_pages for the neighbours of a page.
    BuildPages(document, pages);
    if (m_wizard)
        BuildWizardButtons();
    else
        BuildTabButtons();
    // Example: with three slots, a startPage of 5, or a startPage whose slot has no factory, falls
    // back to the first slot that has a page. The throw comes only after the widgets are built.
    const int start = FirstPage(startPage);
    if (start < 0)
        throw std::invalid_argument("The property sheet has no page to show.");
    Activate(start);
    // The signal is connected only after the first Activate. Adding the first tab makes it current
    // and emits currentChanged, which would otherwise reach OnTabChanged while m_active is still
    // -1.
    if (m_tabBar)
        connect(m_tabBar, &QTabBar::currentChanged, this, &CMultiPropSheet::OnTabChanged);
    // The sheet opens on the page's first control, not on the page tabs.
    if (QWidget* first = FirstTabStop(ActivePage()))
        first->setFocus(Qt::OtherFocusReason);
}

CMultiPropSheet::~CMultiPropSheet() = default;

// The start page when it is available, else the first available page; -1 when there is none.
int CMultiPropSheet::FirstPage(int startPage) const
{
    // Example: for pages [null, A, B], a startPage of 0 gives 1 because slot 0 is null, and a
    // startPage of 7 also gives 1. When every page is null the result is -1.
    if (startPage >= 0 && startPage < static_cast<int>(m_pages.size()) && m_pages[startPage])
        return startPage;
    const auto first = std::find_if(m_pages.begin(), m_pages.end(),
                                    [](const CBasePropertyPage* page) { return page; });
    return first == m_pages.end() ? -1 : static_cast<int>(first - m_pages.begin());
}

void CMultiPropSheet::BuildPages(CTolvanDoc& document, const std::vector<PageSlot>& pages)
{
    // Each slot adds exactly one stack widget, one tab, one caption and one m_pages entry, so an
    // index means the same slot everywhere. A slot without a factory, or whose factory returns
    // null, gets an empty placeholder widget and a disabled tab.
    for (const PageSlot& slot : pages) {
        CBasePropertyPage* page = slot.make ? slot.make() : nullptr;
        const QString caption = QString::fromStdString(slot.caption);
        if (page) {
            page->setWindowTitle(caption);
            page->Attach(*this, document, m_wizard);
            m_stack->addWidget(page);
        } else {
            m_stack->addWidget(new QWidget(m_stack));
        }
        if (m_tabBar)
            m_tabBar->setTabEnabled(m_tabBar->addTab(caption), page != nullptr);
        m_captions.push_back(slot.caption);
        m_pages.push_back(page);
    }
    // The flag vectors are sized only once every slot is known, so they line up with m_pages index
    // for index.
    m_initialized.assign(m_pages.size(), false);
    m_modified.assign(m_pages.size(), false);
}

void CMultiPropSheet::BuildTabButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    // Apply starts disabled until SetModified reports a changed page. OK is the default button, so
    // Enter accepts the sheet.
    QPushButton* ok = AddButton(row, "OK", "okButton", this);
    QPushButton* cancel = AddButton(row, "Cancel", "cancelButton", this);
    m_applyButton = AddButton(row, "&Apply", "applyButton", this);
    m_applyButton->setEnabled(false);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CMultiPropSheet::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_applyButton, &QPushButton::clicked, this, &CMultiPropSheet::OnApply);
    // layout() is the QVBoxLayout made in the constructor, which makes the cast valid. The button
    // row goes below the stack.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void CMultiPropSheet::BuildWizardButtons()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_backButton = AddButton(row, "< &Back", "backButton", this);
    m_nextButton = AddButton(row, "&Next >", "nextButton", this);
    m_finishButton = AddButton(row, "Finish", "finishButton", this);
    QPushButton* cancel = AddButton(row, "Cancel", "cancelButton", this);
    connect(m_backButton, &QPushButton::clicked, this, &CMultiPropSheet::OnBack);
    connect(m_nextButton, &QPushButton::clicked, this, &CMultiPropSheet::OnNext);
    connect(m_finishButton, &QPushButton::clicked, this, &CMultiPropSheet::OnFinish);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* vertical = static_cast<QVBoxLayout*>(layout());
    vertical->addWidget(line);
    vertical->addLayout(row);
    // No buttons have been asked for yet, so this gives the wizard buttons their disabled state
    // before any page is active.
    UpdateWizardButtons();
}

CBasePropertyPage* CMultiPropSheet::GetPage(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return nullptr;
    return m_pages[index];
}

// Valid only after Activate has set m_active to an available page; before that m_active is -1.
CBasePropertyPage& CMultiPropSheet::ActivePage() const
{
    return *m_pages[m_active];
}

// The page is set up on its first activation, as a dialog is created when first shown, and
// shown once it is set up, so that a control that takes the focus as the old page hides
// finds its contents.
void CMultiPropSheet::Activate(int index)
{
    // The tab is moved with its signals blocked, so a change the sheet makes itself never runs
    // OnTabChanged.
    m_active = index;
    if (m_tabBar) {
        const QSignalBlocker block(m_tabBar);
        m_tabBar->setCurrentIndex(index);
    }
    setWindowTitle(QString::fromStdString(m_captions[index]));
    CBasePropertyPage& page = ActivePage();
    if (m_session.IsOpen())
        m_session.Resume();
    // A page's OnInitDialog runs only the first time, then its OnSetActive runs on every
    // activation, and only after that does the stack show the page.
    Initialize(index);
    page.OnSetActive();
    m_stack->setCurrentIndex(index);
    // The buttons are recomputed for the new position. This also covers a page whose OnSetActive
    // already called SetWizardButtons.
    UpdateWizardButtons();
}

void CMultiPropSheet::Initialize(int index)
{
    // The flag is set before OnInitDialog runs, so a throw from it, or a later check, does not set
    // the page up a second time.
    if (!m_initialized[index]) {
        m_initialized[index] = true;
        m_pages[index]->OnInitDialog();
    }
}

// The nearest available page before (step -1) or after (step 1) the active one, or -1.
int CMultiPropSheet::AdjacentPage(int step) const
{
    // Unavailable pages are stepped over. Example: for pages [A, null, C] with A active, step 1
    // skips index 1 and returns 2; step -1 starts at -1, outside the range, and returns -1 at
    // once.
    for (int index = m_active + step; index >= 0 && index < static_cast<int>(m_pages.size());
         index += step) {
        if (m_pages[index])
            return index;
    }
    return -1;
}

void CMultiPropSheet::SetWizardButtons(unsigned buttons)
{
    // The request is stored, so every later recomputation, including the one in Activate, still
    // honours it.
    m_wizardButtons = buttons;
    UpdateWizardButtons();
}

void CMultiPropSheet::UpdateWizardButtons()
{
    // Edit mode has no wizard buttons.
    if (!m_wizard || !m_nextButton)
        return;
    // Example: the active page asks for BACK|NEXT on the last available page. hasNext is false, so
    // Next is disabled and Finish is enabled in its place, and Back needs an earlier available
    // page. The default button then goes to Finish.
    const bool hasNext = AdjacentPage(1) >= 0;
    const bool next = (m_wizardButtons & WIZARD_NEXT) != 0;
    m_backButton->setEnabled((m_wizardButtons & WIZARD_BACK) != 0 && AdjacentPage(-1) >= 0);
    m_nextButton->setEnabled(next && hasNext);
    m_finishButton->setEnabled((m_wizardButtons & WIZARD_FINISH) != 0 || (next && !hasNext));
    (m_nextButton->isEnabled() ? m_nextButton : m_finishButton)->setDefault(true);
}

void CMultiPropSheet::SetModified(const CBasePropertyPage& page, bool modified)
{
    // Pages are matched by address. A page that is not in this sheet changes nothing.
    const auto found = std::find(m_pages.begin(), m_pages.end(), &page);
    if (found == m_pages.end())
        return;
    m_modified[found - m_pages.begin()] = modified;
    UpdateApplyButton();
}

void CMultiPropSheet::UpdateApplyButton()
{
    // Apply stays enabled while any page is still flagged, so clearing one page's flag leaves it
    // on if another page is modified.
    if (m_applyButton)
        m_applyButton->setEnabled(std::find(m_modified.begin(), m_modified.end(), true) !=
                                  m_modified.end());
}

// ---- leaving the active page ----

void CMultiPropSheet::OnTabChanged(int index)
{
    if (index == m_active)
        return;
    RunGuarded(m_messages, [&] {
        if (ActivePage().OnKillActive())
            Activate(index);
    });
    // Activate leaves the tab on the new page. When the old page refuses to be left, or something
    // throws, the tab returns to the page that is still active.
    const QSignalBlocker block(m_tabBar);
    m_tabBar->setCurrentIndex(m_active);
}

// Each page but the active one, which has just been left, checks the structure as a visit
// would find it, writing nothing; the first that refuses is shown with its check's message.
// The wizard shows its pages in order before its last page offers Finish, and checks the
// pages it has shown.
bool CMultiPropSheet::CheckOtherPages()
{
    // The active page was already checked by the caller's OnKillActive. In edit mode, a page that
    // was never visited is set up here so that it can check.
    for (int index = 0; index < static_cast<int>(m_pages.size()); ++index) {
        if (index == m_active || !m_pages[index] || (m_wizard && !m_initialized[index]))
            continue;
        Initialize(index);
        if (!m_pages[index]->AcceptsStructure()) {
            // Returning false stops OK, Apply or Finish before the session is touched, and the
            // loop stops, so only the first refusing page is reported.
            Activate(index);
            ActivePage().CheckStructure(true);
            return false;
        }
    }
    return true;
}

// The pages' edits are taken: no page counts as modified any more.
void CMultiPropSheet::ClearModified()
{
    std::fill(m_modified.begin(), m_modified.end(), false);
    UpdateApplyButton();
}

void CMultiPropSheet::OnOK()
{
    // The flag carries the outcome out of the guarded lambda, so accept runs outside it. A throw
    // leaves the flag false and the dialog open.
    bool committed = false;
    RunGuarded(m_messages, [&] {
        if (ActivePage().OnKillActive() && CheckOtherPages()) {
            ClearModified();
            m_session.Commit();
            committed = true;
        }
    });
    if (committed)
        accept();
}

void CMultiPropSheet::OnApply()
{
    RunGuarded(m_messages, [&] {
        // Apply runs the same checks as OK but applies the session instead of committing it, and
        // the dialog stays open. ClearModified disables Apply again.
        if (ActivePage().OnKillActive() && CheckOtherPages()) {
            ClearModified();
            m_session.Apply();
        }
    });
}

void CMultiPropSheet::reject()
{
    // QDialog::reject still runs after a failed rollback, because RunGuarded keeps the throw from
    // leaving this method.
    RunGuarded(m_messages, [&] {
        if (m_session.IsOpen())
            m_session.Rollback();
    });
    QDialog::reject();
}

void CMultiPropSheet::OnBack()
{
    RunGuarded(m_messages, [&] {
        const int back = AdjacentPage(-1);
        // The page's OnWizardBack is asked first, then OnKillActive; a false from either keeps the
        // page. When there is no earlier available page, neither is asked.
        if (back >= 0 && ActivePage().OnWizardBack() && ActivePage().OnKillActive())
            Activate(back);
    });
}

void CMultiPropSheet::OnNext()
{
    RunGuarded(m_messages, [&] {
        const int next = AdjacentPage(1);
        // Next follows the same order as Back: OnWizardNext first, then OnKillActive, and nothing
        // is asked when no later available page exists.
        if (next >= 0 && ActivePage().OnWizardNext() && ActivePage().OnKillActive())
            Activate(next);
    });
}

void CMultiPropSheet::OnFinish()
{
    bool finished = false;
    RunGuarded(m_messages, [&] {
        // Finish commits only after the active page lets itself be left, agrees to finish, and
        // every page the wizard has shown accepts the structure.
        if (ActivePage().OnKillActive() && ActivePage().OnWizardFinish() && CheckOtherPages()) {
            m_session.Commit();
            finished = true;
        }
    });
    if (finished)
        accept();
}
