// Message boxes with a Help button that opens an article of the help site.
#include "platform/HelpMessageBox.h"

MessageAnswer ShowHelpMessageBox(IMessageService& service, const std::string& text,
                                 MessageIcon icon, MessageButtons buttons, unsigned helpId,
                                 const HelpArticleOpener& opener)
{
    Message message;
    message.text = text;
    message.icon = icon;
    message.buttons = buttons;
    message.helpId = helpId;
    if (helpId == HELP_ID_DISTRIBUTION_MODES && opener)
        message.helpAction = [opener] { opener(DISTRIBUTION_MODES_ARTICLE); };
    return service.Show(message);
}
