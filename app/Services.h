// The services the application makes once and hands down through constructors: the desktop's
// opener of addresses, the opener of help articles, the busy indicator, the message service
// and the profile. An unset opener or indicator does nothing (the opener of addresses then
// opens nothing); messages go to the service in use unless one is given; the profile is shared
// by every copy, a fresh one in memory unless one is given.
#pragma once

#include <functional>
#include <memory>

#include "platform/BusyScope.h"
#include "platform/HelpMessageBox.h"
#include "platform/MessageService.h"
#include "platform/Settings.h"

class QUrl;

// Opens an address with the desktop; false when that failed.
using UrlOpener = std::function<bool(const QUrl& url)>;

struct Services {
    UrlOpener openUrl;
    HelpArticleOpener openHelpArticle;
    BusyIndicator busy;
    std::reference_wrapper<IMessageService> messages = MessagesInUse();
    std::shared_ptr<ISettings> settings = std::make_shared<CMemorySettings>();
};
