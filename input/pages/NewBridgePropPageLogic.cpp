// The bridge-details page's texts: from the structure on activation, checked and written back
// on leaving.
#include "input/pages/NewBridgePropPageLogic.h"

#include "input/validation/DialogChecks.h"
#include "model/Structure.h"

// Copies the structure's eight detail strings into the array in DetailsField order, so each index
// matches the enum used by DetailsOfTexts and OnKillActive.
DetailsTexts TextsOfDetails(const BridgeDetails& details)
{
    return {details.bridgeName,  details.bridgeNumber, details.bridgeLocation, details.creatorName,
            details.checkerName, details.reviserName,  details.companyName,    details.date};
}

BridgeDetails DetailsOfTexts(const DetailsTexts& texts)
{
    BridgeDetails details;
    details.bridgeName = texts[DetailsName];
    details.bridgeNumber = texts[DetailsNumber];
    details.bridgeLocation = texts[DetailsLocation];
    details.creatorName = texts[DetailsCreator];
    details.checkerName = texts[DetailsChecker];
    details.reviserName = texts[DetailsReviser];
    details.companyName = texts[DetailsCompany];
    details.date = texts[DetailsDate];
    return details;
}

CNewBridgePropPageLogic::CNewBridgePropPageLogic(std::string today)
{
    // Only the date slot is set; the other seven strings start empty.
    m_texts[DetailsDate] = std::move(today);
}

void CNewBridgePropPageLogic::OnSetActive(const CStructure& structure)
{
    if (!structure.IsNewBridge())
        m_texts = TextsOfDetails(structure.GetDetails());
}

std::optional<DetailsField> CNewBridgePropPageLogic::OnKillActive(IMessageService& messages,
                                                                  const DetailsTexts& texts,
                                                                  CStructure& structure)
{
    // Fields are checked in enum order, so the first one over its limit is the one reported. A
    // limit of 0 skips the check, so the number and company texts accept any length.
    for (int field = 0; field < DETAILS_FIELD_COUNT; ++field) {
        const int limit = DETAILS_TEXT_LIMITS[field];
        if (limit > 0 && !CheckTextLength(messages, texts[field], limit))
            return static_cast<DetailsField>(field);
    }
    // The page's texts and the structure change together, and only after every field has passed.
    m_texts = texts;
    structure.SetDetails(DetailsOfTexts(texts));
    return std::nullopt;
}
