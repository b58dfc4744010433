// Message boxes with a Help button that opens an article of the help site.
#pragma once

#include <functional>
#include <string>

#include "platform/MessageService.h"

// Help id of the article on distribution modes and its path under the help site.
constexpr unsigned HELP_ID_DISTRIBUTION_MODES = 1;
constexpr const char* DISTRIBUTION_MODES_ARTICLE = "/article/159-distribution-modes-and-parameters";

// Opens an article path under the help site (the site's address is a setting); the
// application makes it.
using HelpArticleOpener = std::function<void(const std::string& articlePath)>;

// Shows text with the application's name as caption through the service. Help id 1 adds the Help button, which
// opens the distribution-modes article with the opener unless it is empty; other ids have no
// article and no Help button.
MessageAnswer ShowHelpMessageBox(IMessageService& service, const std::string& text,
                                 MessageIcon icon, MessageButtons buttons, unsigned helpId,
                                 const HelpArticleOpener& opener);
