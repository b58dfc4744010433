// The rolling searches' hold on the document's modified structure (the worst-position search,
// Autorun and its envelope roll). The searches set every arch's thrust adjustment aside while
// the session is open and, when it ends, on every path, put them back and reassess the live
// loads; the envelope roll assesses with the adjustments as they stand and reassesses nothing.
#pragma once

class CStructure;
class CTolvanDoc;

// What a search does with the arches' thrust adjustments.
enum class SearchAdjustments {
    SetAside, // the rolling searches: set aside, put back and the live loads reassessed at the end
    Kept,     // the envelope roll: left in effect, nothing reassessed at the end
};

class CSearchSession {
public:
    // SetAside sets every thrust adjustment of the modified structure aside.
    explicit CSearchSession(CTolvanDoc& document,
                            SearchAdjustments adjustments = SearchAdjustments::SetAside);
    // A search left by an exception or by a return before End: with SetAside the adjustments
    // back and the live loads reassessed; a failure of that reassessment is dropped, as the way
    // out already has its own.
    ~CSearchSession();
    CSearchSession(const CSearchSession&) = delete;
    CSearchSession& operator=(const CSearchSession&) = delete;

    // The modified structure, for the search to roll its loads over.
    CStructure& GetStructure() { return m_structure; }
    // With SetAside the adjustments back, then the live loads reassessed with the envelopes
    // kept and the views refreshed. Throws std::logic_error once the search has ended.
    void End();

private:
    CTolvanDoc& m_document;
    CStructure& m_structure;
    SearchAdjustments m_adjustments;
    bool m_open = true;
};
