// The pages of the bridge property sheet in their order, and the sheet run for a document.
#pragma once

#include <vector>

#include "gui/shared/DialogRunner.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/ProgramServices.h"
#include "view/PropertyPages.h"

class IMessageService;

// The five pages with their captions, in the order of the PROPERTY_PAGE_ numbers; the pages'
// links open their addresses with the opener, their dialogs run with runDialog, their messages
// go to messages.
std::vector<CMultiPropSheet::PageSlot> BridgePropertyPages(IMessageService& messages,
                                                           const AddressOpener& openAddress,
                                                           const DialogRunner& runDialog);

// The sheet of the document at the start page, as tabs or as the new-bridge wizard, run
// modally with runDialog, as are the pages' dialogs; true after OK or Finish. A Cancel rolls the sheet's edit back (to the state of the
// last Apply); after the wizard the caller closes the new document.
bool RunPropertySheet(CTolvanDoc& document, int startPage, bool wizard,
                      const AddressOpener& openAddress, const DialogRunner& runDialog,
                      QWidget* parent);
