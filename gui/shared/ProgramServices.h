// The program's version texts, its opener of web and mail addresses, its profile and its message
// service, which the application passes to the widgets that show, open or store them.
#pragma once

#include <functional>
#include <string>

#include "platform/MessageService.h"
#include "platform/Settings.h"

// Opens an address; false when it was refused or failed (the opener says why).
using AddressOpener = std::function<bool(const std::string& address)>;

struct ProgramServices {
    std::string version;
    std::string build;
    std::string legalNotice;
    AddressOpener openAddress;
    ISettings& profile;
    IMessageService& messages;
};
