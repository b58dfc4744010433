// A saved document for the modification dialogs' logic tests.
#pragma once

#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "support/ModifyBridges.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"
#include "support/TempFolder.h"

namespace modify_test {

// A document holding the bridge, assessed and saved, so that it starts unmodified; every
// message it shows must be expected.
struct ModifyDocument {
    ScriptedMessageService messages;
    TempFolder folder;
    CTolvanDoc doc;

    explicit ModifyDocument(const CStructure& bridge)
    {
        StageBridge(doc, bridge);
        EXPECT_TRUE(doc.DoSave(folder / "modify.brg", true));
    }

    // The bridge changed elsewhere (the property sheet's apply).
    void Apply(const CStructure& edited) { StageBridge(doc, edited); }

    // The modified structure equals the current one and nothing asks to be saved.
    bool Neutral() const
    {
        return doc.GetModifiedStructure() == doc.GetCurrentStructure() && !doc.IsModified();
    }
};

} // namespace modify_test
