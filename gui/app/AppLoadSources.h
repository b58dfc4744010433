// The load-case sources of the running application for the load dialogs: its program folder,
// the user load-case folder of the options, and the library time stamp it keeps.
#pragma once

#include <cstdint>
#include <string>

#include "input/dialogs/LoadTreeDlgLogic.h"

class CAppLoadSources : public ILoadSources {
public:
    // The folder and the time stamp are the application's, read and written where they are.
    CAppLoadSources(const std::string& programFolder, std::int64_t& libraryTimeStamp)
        : m_programFolder(programFolder), m_libraryTimeStamp(libraryTimeStamp)
    {}

    std::string GetProgramFolder() const override;
    std::string GetUserLoadFolder() const override;
    std::int64_t GetLibraryTimeStamp() const override;
    void SetLibraryTimeStamp(std::int64_t seconds) override;

private:
    const std::string& m_programFolder;
    std::int64_t& m_libraryTimeStamp;
};
