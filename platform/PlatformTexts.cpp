// The platform's texts, chosen when the program is built.
#include "platform/PlatformTexts.h"

#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

#ifdef _WIN32
constexpr const char* kPlatformName = "Windows";
constexpr const char* kProfileStore = "the registry";
#else
constexpr const char* kPlatformName = "Linux";
constexpr const char* kProfileStore = "the settings file";
#endif

} // namespace

std::string GetPlatformTitle()
{
    return std::string("Tolvan-K for ") + kPlatformName;
}

std::string GetSettingsNotStoredText()
{
    return FillInserts(LoadResourceString(IDS_SETTINGS_NOT_STORED), {kProfileStore});
}
