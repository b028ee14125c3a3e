// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveTesting.h"
#include "TempDir.h"
#include "layout/LayoutFile.h"
#include "layout/RectTable.h"
#include "layout/ini/FileAccess.h"

#include <atomic>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvilo;
namespace fs = std::filesystem;

namespace {

// Runs body in a child process and returns its exit status; body's own result is the status.
int inChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// How often umask() has been called in this process.
std::atomic<int> umaskCalls{0};

// The permissions of a file that a save creates while the file mode creation mask is mask.
fs::perms modeOfNewFileUnder(mode_t mask)
{
    TempDir temp;
    const auto file = temp.file("new.ini");
    const mode_t previous = ::umask(mask);
    const auto message = saveError(file);
    ::umask(previous);
    EXPECT_EQ(message, "");
    return fs::status(file).permissions() & fs::perms::all;
}

} // namespace

// Counts the calls of every part of the tests, the file layer's included, and passes them on.
extern "C" mode_t umask(mode_t mask) noexcept
{
    ++umaskCalls;
    using Umask = mode_t (*)(mode_t) noexcept;
    static const auto next = reinterpret_cast<Umask>(::dlsym(RTLD_NEXT, "umask"));
    return next(mask);
}

TEST(SaveFailure, MissingFolderFolderPathAndDevice)
{
    TempDir temp;
    for (const auto& file :
         {temp.file("missing/layout.ini"), temp.path().string(), std::string("/dev/full")}) {
        EXPECT_EQ(saveError(file), expectedMessage(file));
        EXPECT_FALSE(fs::exists(temp.file("missing")));
    }
    EXPECT_TRUE(folderEntries(temp.path()).empty());
}

TEST(SaveFailure, MessageNamesTheAbsoluteFile)
{
    // In work/, link/.. is real/, not work/: the message must not tidy ".." away as text.
    TempDir temp;
    fs::create_directories(temp.file("real/sub"));
    fs::create_directory(temp.file("work"));
    fs::create_symlink("../real/sub", temp.file("work/link"));
    const auto readOnly = temp.write("real/x.ini", Original);
    fs::permissions(readOnly, fs::perms::owner_read);
    const struct
    {
        std::string folder, file, shown;
    } cases[] = {
        {temp.file("work"), "link/../x.ini", temp.file("work/link/../x.ini")},
        {temp.file("work"), "././link/../x.ini", temp.file("work/link/../x.ini")},
        {temp.path(), "./missing/../missing/layout.ini",
         temp.file("missing/../missing/layout.ini")},
    };
    const auto previous = fs::current_path();
    for (const auto& c : cases) {
        fs::current_path(c.folder);
        const auto message = saveError(c.file);
        fs::current_path(previous);
        EXPECT_EQ(message, expectedMessage(c.shown)) << c.file;
    }
    EXPECT_EQ(slurp(readOnly), Original);
}

TEST(SaveFailure, FileTheUserMayNotWriteIsNotReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    TempDir temp;
    fs::permissions(temp.path(), fs::perms::all);
    const auto file = temp.write("layout.ini", Original);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    // The folder is writable for everybody, so only the file's own permission can stop a rename.
    const int status = inChild([&] {
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
            return 2;
        return saveError(file) == expectedMessage(file) ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(slurp(file), Original);
    EXPECT_EQ(folderEntries(temp.path()), std::vector<std::string>{"layout.ini"});
}

TEST(SaveFailure, WriteErrorHalfWayLeavesTheFileAsItWas)
{
    for (const bool hardLinked : {false, true}) {
        TempDir temp;
        const auto file = temp.write("layout.ini", Original);
        if (hardLinked)
            fs::create_hard_link(file, temp.file("other-name.ini"));
        // A file size limit makes the write fail after its first bytes, like a full disk.
        const int status = inChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{200, 200};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 2;
            return saveError(file) == expectedMessage(file) ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << "hard link: " << hardLinked;
        EXPECT_EQ(slurp(file), Original) << "hard link: " << hardLinked;
        EXPECT_EQ(folderEntries(temp.path()).size(), hardLinked ? 2u : 1u);
    }
}

TEST(SaveInPlace, PermissionsAreKept)
{
    TempDir temp;
    const auto file = temp.write("layout.ini", Original);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(saveError(file), "");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(slurp(file).substr(0, 20), "; hand-made\r\n[route]");
}

TEST(SaveInPlace, NewFileGetsTheUsualMode)
{
    EXPECT_EQ(modeOfNewFileUnder(022), fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read | fs::perms::others_read);
}

// The mask in force at the save counts, not the one the program started with: of two masks in
// turn, at most one can be that.
TEST(SaveInPlace, NewFileFollowsTheUmaskOfTheMoment)
{
    EXPECT_EQ(modeOfNewFileUnder(077), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(modeOfNewFileUnder(027),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Reading the mask by setting it to 0 and back would let another thread create a file with mode
// 0666 in between.
TEST(SaveInPlace, NewFileLeavesTheUmaskAlone)
{
    TempDir temp;
    const int before = umaskCalls;
    EXPECT_EQ(saveError(temp.file("new.ini")), "");
    EXPECT_EQ(umaskCalls, before);
}

TEST(SaveInPlace, SymbolicLinksStayLinks)
{
    TempDir temp;
    fs::create_directory(temp.file("skins"));
    const auto target = temp.write("skins/real.ini", Original);
    fs::create_symlink("skins/real.ini", temp.file("link.ini"));
    fs::create_symlink("skins/new.ini", temp.file("dangling.ini"));

    EXPECT_EQ(saveError(temp.file("link.ini")), "");
    EXPECT_EQ(saveError(temp.file("dangling.ini")), "");

    EXPECT_TRUE(fs::is_symlink(temp.file("link.ini")));
    EXPECT_TRUE(fs::is_symlink(temp.file("dangling.ini")));
    EXPECT_NE(slurp(target), Original);
    EXPECT_EQ(slurp(target).substr(0, 13), "; hand-made\r\n");
    EXPECT_EQ(slurp(temp.file("skins/new.ini")).substr(0, 9), "[route]\r\n");
    EXPECT_EQ(folderEntries(temp.file("skins")), (std::vector<std::string>{"new.ini", "real.ini"}));
}

TEST(SaveInPlace, HardLinksShareTheUpdate)
{
    TempDir temp;
    const auto file = temp.write("layout.ini", Original);
    fs::create_hard_link(file, temp.file("other-name.ini"));
    EXPECT_EQ(saveError(file), "");
    EXPECT_EQ(fs::hard_link_count(file), 2u);
    EXPECT_EQ(slurp(temp.file("other-name.ini")), slurp(file));
    EXPECT_NE(slurp(file), Original);
}

TEST(SaveUnnamed, TheNewFileHasNoNameWhileItIsWritten)
{
    TempDir temp;
    const int probe = ::open(temp.path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (probe < 0)
        GTEST_SKIP() << "the file system of " << temp.path() << " has no unnamed files";
    ::close(probe);
    temp.write("layout.ini", Original);
    for (const std::string name : {"layout.ini", "new.ini"}) {
        std::vector<std::string> whileWriting;
        RewriteFile(temp.file(name), [&](ByteSource&, ByteSink& replacement) {
            replacement.write("[route]\r\nx=2\r\n");
            whileWriting = folderEntries(temp.path());
        });
        EXPECT_EQ(whileWriting, std::vector<std::string>{"layout.ini"}) << name;
        EXPECT_EQ(slurp(temp.file(name)), "[route]\r\nx=2\r\n") << name;
    }
    EXPECT_EQ(folderEntries(temp.path()), (std::vector<std::string>{"layout.ini", "new.ini"}));
}

TEST(SaveLongNames, NameAndPathOfTheLongestLengthsAreWritten)
{
    TempDir temp;
    // Folders of 200 bytes until the longest absolute path that the system takes, 4095 bytes,
    // ends in a name of 200 to 255 bytes.
    fs::path deep = temp.path();
    while (4095 - deep.string().size() - 1 > 255) {
        deep /= std::string(200, 'd');
        fs::create_directory(deep);
    }
    const auto deepName = std::string(4095 - deep.string().size() - 1, 'f');
    for (const auto& file : {temp.file(std::string(255, 'n')), (deep / deepName).string()}) {
        for (const bool existing : {true, false}) {
            if (existing)
                std::ofstream(file, std::ios::binary) << Original;
            EXPECT_EQ(saveError(file), "") << file.size() << " bytes, existing: " << existing;
            EXPECT_EQ(slurp(file).substr(0, existing ? 13 : 9),
                      existing ? "; hand-made\r\n" : "[route]\r\n");
            const auto folder = fs::path(file).parent_path();
            EXPECT_EQ(folderEntries(folder).size(), folder == temp.path() ? 2u : 1u);
            fs::remove(file);
        }
    }
}

TEST(ReadLayout, FifoDoesNotBlock)
{
    TempDir temp;
    const auto fifo = temp.file("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    RectTable rects;
    ReadLayoutFile(fifo, rects);
    EXPECT_EQ(rects.rect(PreviewControl::btn_route), TElementRect{});
}
