// The load-case sources of the running application for the load dialogs: its program folder,
// the user load-case folder of the options, and the library time stamp it keeps.
#pragma once

#include "input/dialogs/LoadTreeDlgLogic.h"

class CTolvanApp;

class CAppLoadSources : public ILoadSources {
public:
    explicit CAppLoadSources(CTolvanApp& app) : m_app(app) {}

    std::string GetProgramFolder() const override;
    std::string GetUserLoadFolder() const override;
    std::int64_t GetLibraryTimeStamp() const override;
    void SetLibraryTimeStamp(std::int64_t seconds) override;

private:
    CTolvanApp& m_app;
};
