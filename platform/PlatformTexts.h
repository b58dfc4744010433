// The texts that name the platform the program was built for.
#pragma once

#include <string>

// The About box's first line: "Tolvan-K for Windows" or "Tolvan-K for Linux".
std::string GetPlatformTitle();

// String 135 naming where the profile is kept: the registry on Windows, a settings file
// elsewhere.
std::string GetSettingsNotStoredText();
