// Long steps of the logic marked as busy, so that the application can show it (the wait cursor)
// without the logic knowing of widgets.
#pragma once

#include <functional>

// Told true when a busy step starts and false when it ends; installed by the application.
using BusyIndicator = std::function<void(bool busy)>;
void SetBusyIndicator(BusyIndicator indicator);

// The step is busy for as long as the scope lives.
class CBusyScope {
public:
    CBusyScope();
    ~CBusyScope();
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;
};
