// The application's load-case sources.
#include "gui/app/AppLoadSources.h"

#include "app/AppLogicGlobals.h"
#include "gui/app/TolvanApp.h"

std::string CAppLoadSources::GetProgramFolder() const
{
    return m_app.GetProgramFolder();
}

std::string CAppLoadSources::GetUserLoadFolder() const
{
    return GetUserLoadDirectory();
}

std::int64_t CAppLoadSources::GetLibraryTimeStamp() const
{
    return m_app.GetLibraryTimeStamp();
}

void CAppLoadSources::SetLibraryTimeStamp(std::int64_t seconds)
{
    m_app.SetLibraryTimeStamp(seconds);
}
