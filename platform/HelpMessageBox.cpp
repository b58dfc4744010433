// Message boxes with a Help button that opens an article of the help site.
#include "platform/HelpMessageBox.h"

#include <utility>

namespace {

HelpArticleOpener& Opener()
{
    static HelpArticleOpener opener;
    return opener;
}

} // namespace

void SetHelpArticleOpener(HelpArticleOpener opener)
{
    Opener() = std::move(opener);
}

MessageAnswer ShowHelpMessageBox(const std::string& text, MessageIcon icon, MessageButtons buttons,
                                 unsigned helpId)
{
    Message message;
    message.text = text;
    message.icon = icon;
    message.buttons = buttons;
    message.helpId = helpId;
    if (helpId == HELP_ID_DISTRIBUTION_MODES && Opener())
        message.helpAction = [] { Opener()(DISTRIBUTION_MODES_ARTICLE); };
    return Messages().Show(message);
}
