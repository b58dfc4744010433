// The shared application values and their small rules.
#include "app/AppLogicGlobals.h"

#include <algorithm>

#include "platform/MessageService.h"
#include "platform/PlatformTexts.h"
#include "platform/Settings.h"

namespace {

std::string g_userLoadDirectory;

} // namespace

const std::string& GetUserLoadDirectory()
{
    return g_userLoadDirectory;
}

void SetUserLoadDirectory(const std::string& folder)
{
    g_userLoadDirectory = folder;
}

bool StoreUserLoadDirectory(IMessageService& messages, ISettings& profile,
                            const std::string& folder)
{
    const bool written =
        profile.WriteString(SettingsKeys::USER_SETTINGS, SettingsKeys::USER_LOAD_DIR, folder);
    SetUserLoadDirectory(folder);
    if (!written)
        ShowMessage(messages, GetSettingsNotStoredText(), MessageIcon::Warning);
    return written;
}

std::string WithTrailingSeparator(const std::string& path)
{
    if (!path.empty() && path.back() == '/')
        return path;
    return path + "/";
}

double DpiScaleFactorFromDpi(double dotsPerInch)
{
    return std::max(1.0, dotsPerInch / 96.0);
}
