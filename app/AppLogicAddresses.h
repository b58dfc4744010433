// Addresses the application opens (support page, support mail, welcome page) and the rule of
// which addresses may be opened at all.
#pragma once

#include <string>

// supportPage + "?utm_source=tolvank" + version + "&utm_medium=app&utm_campaign=helpmenu";
// empty when no support page is configured.
std::string BuildSupportPageAddress(const std::string& supportPage, const std::string& version);

// "mailto:" + mail + the prepared body with the version and build texts; empty when no mail
// address is configured.
std::string BuildSupportMailAddress(const std::string& mail, const std::string& version,
                                    const std::string& build);

// welcomePage + "?utm_source=tolvank" + version + "&utm_medium=app&utm_campaign=welcomdlg";
// empty when no welcome page is configured.
std::string BuildWelcomeAddress(const std::string& welcomePage, const std::string& version);

// An article path ("/article/...") under the help site; empty when no help site is configured.
std::string BuildHelpArticleAddress(const std::string& helpSite, const std::string& articlePath);

// Only https: and mailto: addresses with something after the scheme are opened (any case).
bool IsOpenableAddress(const std::string& address);

// Texts shown when an address is not opened.
std::string UnconfiguredAddressMessage();
// Which value to set for the endpoint setting `key`, in which group, and where the profile is
// kept (settingsLocation, a file; empty when the profile is not stored).
std::string SetEndpointText(const std::string& key, const std::string& settingsLocation);
// The same after the note that a link has no address.
std::string UnsetEndpointMessage(const std::string& key, const std::string& settingsLocation);
std::string RefusedAddressMessage(const std::string& address);
std::string FailedAddressMessage(const std::string& address);
