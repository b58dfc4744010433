// Building and vetting the web and mail addresses of the application.
#include "app/AppLogicAddresses.h"

#include <cctype>

#include "platform/Settings.h"

namespace {

std::string Tracked(const std::string& page, const std::string& version, const char* campaign)
{
    if (page.empty())
        return {};
    return page + "?utm_source=tolvank" + version + "&utm_medium=app&utm_campaign=" + campaign;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::tolower(c) != prefix[i])
            return false;
    }
    return true;
}

} // namespace

std::string BuildSupportPageAddress(const std::string& supportPage, const std::string& version)
{
    return Tracked(supportPage, version, "helpmenu");
}

std::string BuildSupportMailAddress(const std::string& mail, const std::string& version,
                                    const std::string& build)
{
    if (mail.empty())
        return {};
    return "mailto:" + mail +
           "?body=%0A%0APlease%20fill%20in%20the%20following%3A%0ACompany%3A%0AOffice%3A%0A%0A%0A"
           "Tolvan-K%20Version%20" +
           version + "%20Build%20" + build + "%0A";
}

std::string BuildWelcomeAddress(const std::string& welcomePage, const std::string& version)
{
    return Tracked(welcomePage, version, "welcomdlg");
}

std::string BuildHelpArticleAddress(const std::string& helpSite, const std::string& articlePath)
{
    if (helpSite.empty())
        return {};
    std::string site = helpSite;
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    return site + articlePath;
}

bool IsOpenableAddress(const std::string& address)
{
    for (const std::string scheme : {"https:", "mailto:"}) {
        if (address.size() > scheme.size() && StartsWithNoCase(address, scheme))
            return true;
    }
    return false;
}

std::string UnconfiguredAddressMessage()
{
    return "No address is configured for this link.";
}

std::string SetEndpointText(const std::string& key, const std::string& settingsLocation)
{
    const std::string text =
        "Set the value " + key + " in the group [" + SettingsKeys::ENDPOINTS + "] of the settings";
    if (settingsLocation.empty())
        return text + ".";
    return text + " file:\n\n" + settingsLocation;
}

std::string UnsetEndpointMessage(const std::string& key, const std::string& settingsLocation)
{
    return "No address is set for this link.\n\n" + SetEndpointText(key, settingsLocation);
}

std::string RefusedAddressMessage(const std::string& address)
{
    return "Only https: and mailto: addresses can be opened. This address was refused:\n\n" +
           address;
}

std::string FailedAddressMessage(const std::string& address)
{
    return "The address could not be opened:\n\n" + address;
}
