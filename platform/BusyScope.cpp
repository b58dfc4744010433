// The busy indicator the application installs.
#include "platform/BusyScope.h"

#include <utility>

namespace {

BusyIndicator& Indicator()
{
    static BusyIndicator indicator;
    return indicator;
}

void Tell(bool busy)
{
    if (Indicator())
        Indicator()(busy);
}

} // namespace

void SetBusyIndicator(BusyIndicator indicator)
{
    Indicator() = std::move(indicator);
}

CBusyScope::CBusyScope()
{
    Tell(true);
}

CBusyScope::~CBusyScope()
{
    Tell(false);
}
