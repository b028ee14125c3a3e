// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveTesting.h"

#include "layout/LayoutFile.h"
#include "layout/RectTable.h"

#include <algorithm>

using namespace tarvilo;

// Helpers for tests of failing saves: they give the expected message, the message a save really
// produced, and the folder's contents afterwards.
std::string expectedMessage(const std::string& absolutePath)
{
    return "nach " + absolutePath + " kann nicht geschrieben werden";
}

std::string saveError(const std::string& file)
{
    try {
        WriteLayoutFile(file, RectTable());
    } catch (const LayoutWriteError& error) {
        // Only a write error becomes a string; another exception passes on to the test.
        return error.what();
    }
    return {};
}

std::vector<std::string> folderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The iteration order of a directory is unspecified, so comparisons need the sorting.
    std::sort(names.begin(), names.end());
    return names;
}
