// The busy indicator told of a step.
#include "platform/BusyScope.h"

CBusyScope::CBusyScope(const BusyIndicator& indicator) : m_indicator(indicator)
{
    Tell(true);
}

CBusyScope::~CBusyScope()
{
    Tell(false);
}

void CBusyScope::Tell(bool busy) const
{
    if (m_indicator)
        m_indicator(busy);
}
