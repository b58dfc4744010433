// The bridge property sheet's page table.
#include "gui/pages/PropertySheetPages.h"

#include "gui/pages/BackingPropPage.h"
#include "gui/pages/MultiArchPropPage.h"
#include "gui/pages/NewBridgePropPage.h"
#include "gui/pages/PiersPropPage.h"
#include "gui/pages/SingleRoadPropPage.h"

namespace {

template <class Page>
CBasePropertyPage* MakePage()
{
    return new Page;
}

} // namespace

std::vector<CMultiPropSheet::PageSlot> BridgePropertyPages(const AddressOpener& openAddress,
                                                           const DialogRunner& runDialog)
{
    return {
        {"Bridge Details", MakePage<CNewBridgePropPage>},
        {"Arches",
         [openAddress, runDialog] { return new CMultiArchPropPage(openAddress, runDialog); }},
        {"Piers, abutments and fill", MakePage<CPiersPropPage>},
        {"Backing", MakePage<CBackingPropPage>},
        {"Road", [runDialog] { return new CSingleRoadPropPage(runDialog); }},
    };
}

bool RunPropertySheet(CTolvanDoc& document, int startPage, bool wizard,
                      const AddressOpener& openAddress, const DialogRunner& runDialog,
                      QWidget* parent)
{
    CMultiPropSheet sheet(document, BridgePropertyPages(openAddress, runDialog), startPage, wizard,
                          parent);
    return runDialog(sheet) == QDialog::Accepted;
}
