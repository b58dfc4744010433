// The application's load-case sources.
#include "gui/app/AppLoadSources.h"

#include "app/AppLogicGlobals.h"

std::string CAppLoadSources::GetProgramFolder() const
{
    return m_programFolder;
}

// Not stored in this object; read through GetUserLoadDirectory on every call.
std::string CAppLoadSources::GetUserLoadFolder() const
{
    return GetUserLoadDirectory();
}

std::int64_t CAppLoadSources::GetLibraryTimeStamp() const
{
    return m_libraryTimeStamp;
}

void CAppLoadSources::SetLibraryTimeStamp(std::int64_t seconds)
{
    // Writes through the reference, so the application's own time stamp changes.
    m_libraryTimeStamp = seconds;
}
