// The bridge property sheet's page table.
#include "gui/pages/PropertySheetPages.h"

#include <functional>

#include "document/TolvanDoc.h"
#include "gui/pages/BackingPropPage.h"
#include "gui/pages/MultiArchPropPage.h"
#include "gui/pages/NewBridgePropPage.h"
#include "gui/pages/PiersPropPage.h"
#include "gui/pages/SingleRoadPropPage.h"

namespace {

// Factory for pages that need no constructor arguments.
template <class Page>
CBasePropertyPage* MakePage()
{
    return new Page;
}

// A page whose table shows its messages through the given service.
template <class Page>
std::function<CBasePropertyPage*()> MakeTablePage(IMessageService& messages)
{
    // The service is captured by reference, so it must outlive every call of the returned factory.
    // In RunPropertySheet it is the document's own service, and the sheet lives only inside that
    // call.
    return [&messages] { return new Page(messages); };
}

} // namespace

std::vector<CMultiPropSheet::PageSlot> BridgePropertyPages(IMessageService& messages,
                                                           const AddressOpener& openAddress,
                                                           const DialogRunner& runDialog)
{
    // The slots must stay in the order of the PROPERTY_PAGE_ numbers, because a start page is
    // given by that number.
    return {
        {"Bridge Details", MakePage<CNewBridgePropPage>},
        {"Arches",
         [&messages, openAddress, runDialog] {
             return new CMultiArchPropPage(messages, openAddress, runDialog);
         }},
        {"Piers, abutments and fill", MakeTablePage<CPiersPropPage>(messages)},
        {"Backing", MakeTablePage<CBackingPropPage>(messages)},
        {"Road", [&messages, runDialog] { return new CSingleRoadPropPage(messages, runDialog); }},
    };
}

bool RunPropertySheet(CTolvanDoc& document, int startPage, bool wizard,
                      const AddressOpener& openAddress, const DialogRunner& runDialog,
                      QWidget* parent)
{
    CMultiPropSheet sheet(document,
                          BridgePropertyPages(document.GetMessages(), openAddress, runDialog),
                          startPage, wizard, parent);
    // The sheet is run through runDialog, and only an Accepted result counts as true.
    return runDialog(sheet) == QDialog::Accepted;
}
