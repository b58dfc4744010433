// The program's version texts and its opener of web and mail addresses, which the application
// passes to the widgets that show or open them.
#pragma once

#include <functional>
#include <string>

// Opens an address; false when it was refused or failed (the opener says why).
using AddressOpener = std::function<bool(const std::string& address)>;

struct ProgramServices {
    std::string version;
    std::string build;
    std::string legalNotice;
    AddressOpener openAddress;
};
