// Folders of the source tree and the build, for tests that read fixtures or write outputs.
#pragma once

#include <string>

inline std::string TestDataPath(const std::string& name)
{
    return std::string(TOLVAN_TEST_DATA) + "/" + name;
}
