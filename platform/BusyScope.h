// Long steps of the logic marked as busy, so that the application can show it (the wait cursor)
// without the logic knowing of widgets.
#pragma once

#include <functional>

// Told true when a busy step starts and false when it ends; the application makes it.
using BusyIndicator = std::function<void(bool busy)>;

// The step is busy for as long as the scope lives; an empty indicator is told nothing.
class CBusyScope {
public:
    explicit CBusyScope(const BusyIndicator& indicator);
    ~CBusyScope();
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    void Tell(bool busy) const;

    const BusyIndicator& m_indicator;
};
