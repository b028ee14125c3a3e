// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveTesting.h"
#include "TempDir.h"
#include "layout/LayoutFile.h"
#include "layout/RectTable.h"
#include "layout/WriteErrorCause.h"
#include "layout/ini/FileAccess.h"
#include "layout/ini/WindowsError.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <windows.h>

using namespace tarvilo;
namespace fs = std::filesystem;

namespace {

// The German cause of a failed save of the default layout, or "<saved>".
std::string saveCause(const std::string& file)
{
    try {
        WriteLayoutFile(file, RectTable());
    } catch (const LayoutWriteError& error) {
        return error.cause();
    }
    return "<saved>";
}

// Goes through u8string() because string() may use a narrow encoding that lacks some of the
// characters in the names below.
std::string utf8(const fs::path& path)
{
    const auto text = path.u8string();
    return {text.begin(), text.end()};
}

// The path as the test itself reaches it at any length and in any script: the C++ library
// passes paths on to Windows as they are.
fs::path reachable(const fs::path& path)
{
    // Behind this prefix Windows no longer resolves "..", "." or forward slashes, so the path must
    // be absolute and written with backslashes.
    return fs::path(L"\\\\?\\" + path.wstring());
}

std::string contents(const fs::path& path)
{
    // A file that cannot be opened gives "<missing>", which keeps it apart from an empty one.
    std::ifstream in(reachable(path), std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<missing>";
}

// How many files and folders the folder holds; the C++ library cannot list a folder named
// beyond the old limit.
std::size_t namesIn(const fs::path& folder)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((reachable(folder) / L"*").c_str(), &found);
    std::size_t count = 0;
    if (search == INVALID_HANDLE_VALUE)
        return count;
    // FindFirstFileW has already filled in the first entry, so it is counted before the next one
    // is asked for.
    do {
        const std::wstring_view name = found.cFileName;
        // The entries for the folder itself and its parent do not count.
        count += name != L"." && name != L"..";
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

// How many names the file has.
DWORD linkCount(const fs::path& path)
{
    // Access 0 is enough to query a file's information and asks for neither reading nor writing.
    const HANDLE file = CreateFileW(reachable(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    // Zeroed first, so that a failed query does not report a random number of links.
    BY_HANDLE_FILE_INFORMATION information = {};
    GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    return information.nNumberOfLinks;
}

} // namespace

// Several codes may share one cause. ERROR_FILE_NOT_FOUND also means a missing folder here, since
// a save creates a missing file itself.
TEST(WindowsErrors, SaveFailuresNameTheCausesOfOtherSystems)
{
    const struct
    {
        DWORD code;
        std::string cause;
    } cases[] = {
        {ERROR_ACCESS_DENIED, "keine Schreibberechtigung"},
        {ERROR_WRITE_PROTECT, "Schreibschutz"},
        {ERROR_PATH_NOT_FOUND, "Ordner nicht gefunden"},
        {ERROR_FILE_NOT_FOUND, "Ordner nicht gefunden"},
        {ERROR_DIRECTORY, "ein Teil des Pfades ist kein Ordner"},
        {ERROR_DISK_FULL, "Datenträger voll"},
        {ERROR_HANDLE_DISK_FULL, "Datenträger voll"},
        {1295 /* ERROR_DISK_QUOTA_EXCEEDED */, "Datenträger voll"},
        {ERROR_FILE_TOO_LARGE, "Datei zu groß"},
        {ERROR_FILENAME_EXCED_RANGE, "Name zu lang"},
        {ERROR_SHARING_VIOLATION, "Datei oder Gerät belegt"},
        {ERROR_NOT_ENOUGH_MEMORY, "zu wenig Arbeitsspeicher"},
        {ERROR_WRITE_FAULT, "Ein-/Ausgabefehler"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteErrorCause(WindowsError(c.code)), c.cause) << c.code;
}

TEST(WindowsErrors, OtherCodesKeepTheirOwnMeaning)
{
    // 21 and 2 are also the numbers of EISDIR and ENOENT: a code must never be taken for those.
    for (const DWORD code : {DWORD{ERROR_NOT_READY}, DWORD{ERROR_INVALID_FUNCTION}}) {
        const auto cause = WriteErrorCause(WindowsError(code));
        EXPECT_NE(cause, "ist ein Ordner") << code;
        EXPECT_NE(cause, "Ordner nicht gefunden") << code;
        // The wording for these codes is left open, but there must be one.
        EXPECT_FALSE(cause.empty()) << code;
    }
}

TEST(SaveFailure, FoldersDevicesAndReadOnlyFilesAreLeftAsTheyWere)
{
    TempDir temp;
    const auto readOnly = temp.write("read-only.ini", Original);
    fs::permissions(readOnly, fs::perms::owner_read);
    // A missing parent, a folder with and without a closing backslash, two device names and a
    // read-only file each have to be told apart by their cause.
    const struct
    {
        std::string file, cause;
    } cases[] = {
        {temp.file("missing\\layout.ini"), "Ordner nicht gefunden"},
        {temp.path().string(), "ist ein Ordner"},
        {temp.path().string() + "\\", "ist ein Ordner"},
        {"NUL", "keine gewöhnliche Datei"},
        {"COM1", "keine gewöhnliche Datei"},
        {readOnly, "keine Schreibberechtigung"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(saveCause(c.file), c.cause) << c.file;
    EXPECT_EQ(slurp(readOnly), Original);
    // Neither the folder "missing" nor a temporary file may have appeared.
    EXPECT_EQ(folderEntries(temp.path()), std::vector<std::string>{"read-only.ini"});
    // Windows can refuse to delete a read-only file, which would keep the temporary folder from
    // being removed.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
}

TEST(SaveFailure, MessageNamesTheAbsoluteFile)
{
    TempDir temp;
    const auto previous = fs::current_path();
    fs::current_path(temp.path());
    // Read back from the system rather than taken from temp, as the two spellings of the folder
    // may differ.
    const auto folder = utf8(fs::current_path());
    // Leading "." parts disappear, while the rest stays as typed: "./missing/x.ini" keeps its
    // forward slash and "missing\\..\\missing" is not shortened.
    const struct
    {
        std::string file, shown;
    } cases[] = {
        {"missing\\x.ini", folder + "\\missing\\x.ini"},
        {".\\.\\missing\\x.ini", folder + "\\missing\\x.ini"},
        {"./missing/x.ini", folder + "\\missing/x.ini"},
        {folder + "\\missing\\..\\missing\\x.ini", folder + "\\missing\\..\\missing\\x.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(saveError(c.file), expectedMessage(c.shown)) << c.file;
    // Must happen before temp goes out of scope, because Windows does not remove a folder that is
    // some process's current one.
    fs::current_path(previous);
}

TEST(SaveFailure, FileOpenElsewhereWithoutLeaveIsNotReplaced)
{
    TempDir temp;
    const auto file = temp.write("layout.ini", Original);
    // Sharing for reading only: while this handle is open, nobody else can open the file for
    // writing, delete it or rename it.
    const HANDLE other = CreateFileW(fs::path(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    const auto cause = saveCause(file);
    // The cause is fetched while the handle is still open; after this line a save would no longer
    // meet the conflict.
    CloseHandle(other);
    EXPECT_EQ(cause, "Datei oder Gerät belegt");
    EXPECT_EQ(slurp(file), Original);
    EXPECT_EQ(folderEntries(temp.path()), std::vector<std::string>{"layout.ini"});
}

TEST(SaveLongNames, NamesBeyondTheOldLimitAndInAnyScriptAreWritten)
{
    TempDir temp;
    // The two folders alone take 240 characters, and the first name adds 204, well past the
    // classic limit of 260.
    const fs::path deep = temp.path() / std::string(120, 'd') / std::string(120, 'e');
    fs::create_directories(reachable(deep));
    // The second name mixes scripts and holds an emoji, which needs two UTF-16 units.
    const std::u8string names[] = {std::u8string(200, u8'f') + u8".ini", u8"Grüße – Λ 日本 😀.ini"};
    for (const auto& name : names) {
        const auto path = deep / name;
        const auto file = utf8(path);
        for (const bool existing : {true, false}) {
            if (existing)
                std::ofstream(reachable(path), std::ios::binary) << Original;
            // The save gets the plain path without the prefix, so the file layer has to cope with
            // its length by itself.
            EXPECT_EQ(saveError(file), "") << file.size() << " bytes, existing: " << existing;
            EXPECT_EQ(contents(path).substr(0, existing ? 13 : 9),
                      existing ? "; hand-made\r\n" : "[route]\r\n")
                << file;
            // The layout is the only name in the folder, so no temporary file was left behind.
            EXPECT_EQ(namesIn(deep), 1u);
            RectTable read;
            EXPECT_TRUE(ReadLayoutFile(file, read)) << file;
            // The second round needs the file gone, since it tests creating a new one.
            fs::remove(reachable(path));
        }
    }
}

TEST(SaveInPlace, HardLinksShareTheUpdate)
{
    TempDir temp;
    const auto file = temp.write("layout.ini", Original);
    ASSERT_TRUE(CreateHardLinkW(fs::path(temp.file("other-name.ini")).c_str(),
                                fs::path(file).c_str(), nullptr));
    EXPECT_EQ(saveError(file), "");
    // Renaming a new file over the old one would leave the other name with the old content and a
    // link count of 1.
    EXPECT_EQ(linkCount(file), 2u);
    EXPECT_EQ(slurp(temp.file("other-name.ini")), slurp(file));
    EXPECT_NE(slurp(file), Original);
}

// A leftover is recognised by its whole name, not by the prefix alone: "AbCd1234" goes, while
// "notes" is too short and "Ab-d1234" has a hyphen among its eight characters, so both stay.
TEST(SaveLeftovers, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    TempDir temp;
    const auto file = temp.write("layout.ini", Original);
    temp.write(".tarvilo-AbCd1234", "half a layout");
    temp.write(".tarvilo-notes", "a file of the user's own");
    temp.write(".tarvilo-Ab-d1234", "a file of the user's own");
    EXPECT_EQ(saveError(file), "");
    EXPECT_EQ(folderEntries(temp.path()),
              (std::vector<std::string>{".tarvilo-Ab-d1234", ".tarvilo-notes", "layout.ini"}));
}

TEST(SaveTurns, SavesAtOnceEachKeepTheOthersChange)
{
    // Each thread saves one element again and again; without turns one save would write back
    // what another had read before the other's save, and lose its change.
    TempDir temp;
    const auto file = temp.write("layout.ini", Original);
    const auto& elements = FileOrder();
    std::vector<std::thread> savers;
    // One slot for each thread, so that they need no lock; an exception leaving a thread would end
    // the program, hence the text is stored here and checked after the joins.
    std::vector<std::string> errors(4);
    for (std::size_t i = 0; i < 4; ++i) {
        // i is captured by value because the loop changes it while the threads run.
        savers.emplace_back([&, i] {
            try {
                for (std::int32_t round = 1; round <= 25; ++round)
                    WriteElementRect(file, *elements[i], {round, round, round, round});
            } catch (const LayoutWriteError& error) {
                errors[i] = error.what() + (" (" + error.cause() + ")");
            }
        });
    }
    for (auto& saver : savers)
        saver.join();
    EXPECT_EQ(errors, std::vector<std::string>(4));
    RectTable read;
    ASSERT_TRUE(ReadLayoutFile(file, read));
    // Each element is written by one thread only, with 1 to 25 in turn, so anything below 25 means
    // that another thread's save overwrote a newer value.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(CurrentRect(read, *elements[i]), (TElementRect{25, 25, 25, 25}))
            << elements[i]->Section;
    EXPECT_EQ(slurp(file).substr(0, 13), "; hand-made\r\n");
    EXPECT_EQ(folderEntries(temp.path()), std::vector<std::string>{"layout.ini"});
}

TEST(SaveInPlace, SymbolicLinksStayLinks)
{
    TempDir temp;
    fs::create_directory(temp.file("skins"));
    const auto target = temp.write("skins\\real.ini", Original);
    const auto link = fs::path(temp.file("link.ini"));
    // The target is relative to the link's folder. The flag lets accounts without administrator
    // rights create links where the system permits it.
    if (!CreateSymbolicLinkW(link.c_str(), L"skins\\real.ini",
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        GTEST_SKIP() << "no one here may create symbolic links (error " << GetLastError() << ")";
    const HANDLE opened = CreateFileW(link.c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    std::wstring final(1024, L'\0');
    // The returned length leaves out the closing NUL, so resizing cuts the buffer to the path
    // itself. If the link could not be opened, the length is 0 and the test is skipped below.
    final.resize(GetFinalPathNameByHandleW(opened, final.data(), 1024, VOLUME_NAME_DOS));
    CloseHandle(opened);
    if (!final.ends_with(L"real.ini"))
        GTEST_SKIP() << "this system names an opened link by the link's name, not its target's "
                        "(Wine does)";
    EXPECT_EQ(saveError(link.string()), "");
    // GetFileAttributesW describes the link, not its target, so a link replaced by an ordinary
    // file would lack this bit.
    EXPECT_NE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
    EXPECT_EQ(slurp(target).substr(0, 13), "; hand-made\r\n");
    EXPECT_NE(slurp(target), Original);
}
