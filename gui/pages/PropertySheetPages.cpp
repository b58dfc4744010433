// The bridge property sheet's page table.
#include "gui/pages/PropertySheetPages.h"

#include "gui/pages/BackingPropPage.h"
#include "gui/pages/MultiArchPropPage.h"
#include "gui/pages/NewBridgePropPage.h"
#include "gui/pages/PiersPropPage.h"
#include "gui/pages/SingleRoadPropPage.h"
#include "gui/shared/DialogRunner.h"

namespace {

template <class Page>
CBasePropertyPage* MakePage()
{
    return new Page;
}

} // namespace

std::vector<CMultiPropSheet::PageSlot> BridgePropertyPages(const AddressOpener& openAddress)
{
    return {
        {"Bridge Details", MakePage<CNewBridgePropPage>},
        {"Arches", [openAddress] { return new CMultiArchPropPage(openAddress); }},
        {"Piers, abutments and fill", MakePage<CPiersPropPage>},
        {"Backing", MakePage<CBackingPropPage>},
        {"Road", MakePage<CSingleRoadPropPage>},
    };
}

bool RunPropertySheet(CTolvanDoc& document, int startPage, bool wizard,
                      const AddressOpener& openAddress, QWidget* parent)
{
    CMultiPropSheet sheet(document, BridgePropertyPages(openAddress), startPage, wizard, parent);
    return RunModal(sheet) == QDialog::Accepted;
}
