// The rolling searches' hold on the document's modified structure (the worst-position search and
// Autorun): while it is open every arch's thrust adjustment is set aside; when it ends, on every
// path, they are put back and the live loads reassessed.
#pragma once

class CStructure;
class CTolvanDoc;

class CSearchSession {
public:
    // Sets every thrust adjustment of the modified structure aside.
    explicit CSearchSession(CTolvanDoc& document);
    // A search left by an exception or by a return before End: the adjustments back and the
    // live loads reassessed; a failure of that reassessment is dropped, as the way out already
    // has its own.
    ~CSearchSession();
    CSearchSession(const CSearchSession&) = delete;
    CSearchSession& operator=(const CSearchSession&) = delete;

    // The modified structure, for the search to roll its loads over.
    CStructure& GetStructure() { return m_structure; }
    // The adjustments back, then the live loads reassessed with the envelopes kept and the
    // views refreshed. Throws std::logic_error once the search has ended.
    void End();

private:
    CTolvanDoc& m_document;
    CStructure& m_structure;
    bool m_open = true;
};
