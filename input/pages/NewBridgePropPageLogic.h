// What the bridge-details page shows and writes into the structure, without widgets.
#pragma once

#include <array>
#include <optional>
#include <string>

class CStructure;
class IMessageService;
struct BridgeDetails;

// The page's eight texts in the order of its edits.
enum DetailsField {
    DetailsName,
    DetailsNumber,
    DetailsLocation,
    DetailsCreator,
    DetailsChecker,
    DetailsReviser,
    DetailsCompany,
    DetailsDate,
    DETAILS_FIELD_COUNT
};
using DetailsTexts = std::array<std::string, DETAILS_FIELD_COUNT>;

// The longest text each edit accepts, in characters; 0 for no limit.
inline constexpr std::array<int, DETAILS_FIELD_COUNT> DETAILS_TEXT_LIMITS = {100, 0,   100, 100,
                                                                             100, 100, 0,   50};

DetailsTexts TextsOfDetails(const BridgeDetails& details);
BridgeDetails DetailsOfTexts(const DetailsTexts& texts);

class CNewBridgePropPageLogic {
public:
    // All texts empty but the date, which is today's (empty when it could not be formatted).
    explicit CNewBridgePropPageLogic(std::string today);

    // A new bridge keeps the page's own texts: its company name starts empty (the registered
    // organisation, which this platform does not have) and what was typed survives a later
    // activation. Any other bridge shows its own texts.
    void OnSetActive(const CStructure& structure);
    const DetailsTexts& GetTexts() const { return m_texts; }

    // Leaving the page: the first text longer than its limit, after the message naming the
    // limit, with nothing written; otherwise empty, and the eight texts are the page's and the
    // structure's bridge details.
    std::optional<DetailsField> OnKillActive(IMessageService& messages, const DetailsTexts& texts,
                                             CStructure& structure);

private:
    DetailsTexts m_texts;
};
