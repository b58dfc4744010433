// The services the application makes once and hands down through constructors: the desktop's
// opener of addresses, the opener of help articles and the busy indicator. An unset one does
// nothing (the opener of addresses then opens nothing).
#pragma once

#include <functional>

#include "platform/BusyScope.h"
#include "platform/HelpMessageBox.h"

class QUrl;

// Opens an address with the desktop; false when that failed.
using UrlOpener = std::function<bool(const QUrl& url)>;

struct Services {
    UrlOpener openUrl;
    HelpArticleOpener openHelpArticle;
    BusyIndicator busy;
};
