// Values the whole application shares: the user load-case folder, folder texts and the
// screen scaling rule.
#pragma once

#include <string>

class IMessageService;
class ISettings;

// The user load-case folder: read from the profile at start-up, changed by the options dialog,
// read by the load-case library.
const std::string& GetUserLoadDirectory();
void SetUserLoadDirectory(const std::string& folder);

// Stores the folder in the profile (UserSettings/UserLoadDir) and in the user load-case folder;
// when the profile cannot be written, says so (string 135) and returns false.
bool StoreUserLoadDirectory(IMessageService& messages, ISettings& profile,
                            const std::string& folder);

// The path with one trailing separator ("/" stays "/").
std::string WithTrailingSeparator(const std::string& path);

// Screen pixels per logical inch over 96, at least 1.0.
double DpiScaleFactorFromDpi(double dotsPerInch);
