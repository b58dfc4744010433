// The document link that every structure page's logic keeps.
#include "input/pages/BasePageLogic.h"

#include <utility>

void CBasePageLogic::Attach(const CStructure& current, ApplyFunction apply)
{
    m_current = &current;
    m_apply = std::move(apply);
}

void CBasePageLogic::Apply(const CStructure& edited) const
{
    if (m_apply)
        m_apply(edited);
}
