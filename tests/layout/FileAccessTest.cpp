// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/FileAccess.h"

#include "SaveTesting.h"
#include "TempDir.h"
#include "layout/LayoutFile.h"
#include "layout/RectTable.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tarvilo;
namespace fs = std::filesystem;

// Checks what a save does to the bytes already on disk. A refused or failed save must leave the
// file's content alone and no second entry in the folder; a successful one may change the layout's
// values but must carry over what follows them.
TEST(SaveFailure, ReadOnlyFileIsRefusedEvenForRoot)
{
    TempDir temp;
    const auto file = temp.write("layout.ini", Original);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(saveError(file), expectedMessage(file));
    EXPECT_EQ(slurp(file), Original);
    EXPECT_EQ(folderEntries(temp.path()), std::vector<std::string>{"layout.ini"});
}

TEST(SaveFailure, TheCauseOfAFailedUpdateIsItsOwn)
{
    TempDir temp;
    const auto file = temp.write("layout.ini", Original);
    errno = EACCES; // what a careless catcher would take for the cause
    try {
        // The callback fails before it writes anything. Its EIO must come out as the code of a
        // FileWriteError, not the EACCES left in errno.
        RewriteFile(file, [](ByteSource&, ByteSink&) {
            throw FileReadError(std::error_code(EIO, std::generic_category()), "cannot read");
        });
        ADD_FAILURE() << "no error";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.code(), std::errc::io_error);
    }
    EXPECT_EQ(slurp(file), Original);
    EXPECT_EQ(folderEntries(temp.path()), std::vector<std::string>{"layout.ini"});
}

TEST(SaveCopies, EverythingAfterTheLayoutStaysByteForByte)
{
    // Larger than the reading buffer, so that most of it is copied past the INI reader.
    std::string rest;
    // Values of zero to six NUL bytes, lone CRs and lone LFs show up any text conversion on the
    // way.
    for (std::size_t n = 0; rest.size() < 3'000'000; ++n)
        rest += "[other" + std::to_string(n) + "]\r\nkey=" + std::string(n % 7, '\0') + "\rz\n";
    TempDir temp;
    const auto defaults = temp.file("defaults.ini");
    WriteLayoutFile(defaults, RectTable());
    auto layout = slurp(defaults);
    auto changed = layout;
    // Puts a 7 before each value, so "=5" becomes "=75"; the search goes on at + 2, just past the
    // inserted digit.
    for (auto at = changed.find('='); at != std::string::npos; at = changed.find('=', at + 2))
        changed.insert(at + 1, "7");

    const auto file = temp.write("layout.ini", changed + rest);
    EXPECT_EQ(saveError(file), "");
    // The save must have taken back each inserted 7.
    EXPECT_EQ(slurp(file), layout + rest);
}
