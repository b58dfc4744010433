// What the logic of a structure page keeps of the document: its current structure and where
// the page's accepted edits go.
#pragma once

#include <functional>

class CStructure;

class CBasePageLogic {
public:
    // Hands an accepted structure to the document.
    using ApplyFunction = std::function<void(const CStructure&)>;

    // The document's current structure (kept, not owned) and where accepted edits go.
    void Attach(const CStructure& current, ApplyFunction apply);

protected:
    CBasePageLogic() = default;
    ~CBasePageLogic() = default;

    const CStructure& Current() const { return *m_current; }
    // Hands the edited structure on; nothing happens before Attach.
    void Apply(const CStructure& edited) const;

private:
    const CStructure* m_current = nullptr; // the document's
    ApplyFunction m_apply;
};
