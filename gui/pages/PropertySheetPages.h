// The pages of the bridge property sheet in their order, and the sheet run for a document.
#pragma once

#include <vector>

#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/ProgramServices.h"
#include "view/PropertyPages.h"

// The start pages of the sheet.
enum PropertySheetPage {
    DETAILS_PAGE = PROPERTY_PAGE_DETAILS,
    ARCHES_PAGE = PROPERTY_PAGE_ARCHES,
    PIERS_PAGE = PROPERTY_PAGE_PIERS,
    BACKING_PAGE = PROPERTY_PAGE_BACKING,
    ROAD_PAGE = PROPERTY_PAGE_ROAD
};

// The five pages with their captions; a page that is not built yet has no factory. The pages'
// links open their addresses with the opener.
std::vector<CMultiPropSheet::PageSlot> BridgePropertyPages(const AddressOpener& openAddress);

// The sheet of the document at the start page, as tabs or as the new-bridge wizard, run
// modally; true after OK or Finish. What a Cancel does is the caller's: outside the wizard it
// restores the backup it took before (Apply has made the applied state the backup); after the
// wizard it closes the new document.
bool RunPropertySheet(CTolvanDoc& document, int startPage, bool wizard,
                      const AddressOpener& openAddress, QWidget* parent);
