// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/FileAccess.h"
#include "layout/ini/FileUpdate.h"
#include "layout/ini/SaveTarget.h"
#include "layout/ini/TemporaryName.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvilo {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int error = errno)
{
    FailWrite(std::error_code(error, std::generic_category()), what, path);
}

bool readAll(int fd, std::string& out, std::size_t expected)
{
    return ReadToEnd(out, expected, [fd](char* buffer, std::size_t size) -> long long {
        for (;;) {
            const auto n = ::read(fd, buffer, size);
            if (n >= 0 || errno != EINTR)
                return n;
        }
    });
}

bool writeAll(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        const auto n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

// The open regular file at path, or nothing for a missing or unreadable file, a folder, a FIFO or
// a device, with the cause in error; status receives its status.
FileDescriptor openRegularFile(const std::string& path, struct stat& status, std::error_code& error)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file || ::fstat(file.get(), &status) != 0) {
        error.assign(errno, std::generic_category());
        return FileDescriptor();
    }
    if (S_ISDIR(status.st_mode))
        error.assign(EISDIR, std::generic_category());
    else if (!S_ISREG(status.st_mode))
        error = FileError::NotRegularFile;
    return error ? FileDescriptor() : std::move(file);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file mode creation mask as /proc/self/status shows it (Linux 4.7 and later); nothing where
// it does not.
std::optional<mode_t> shownUmask()
{
    const std::optional<std::string> status = ReadRegularFile("/proc/self/status");
    constexpr std::string_view Key = "\nUmask:";
    const std::size_t at = status ? status->find(Key) : std::string::npos;
    if (at == std::string::npos)
        return std::nullopt;
    const char* first = status->data() + at + Key.size();
    while (*first == ' ' || *first == '\t')
        ++first;
    unsigned mask = 0;
    const auto [end, error] = std::from_chars(first, status->data() + status->size(), mask, 8);
    if (error != std::errc() || end == first || mask > 0777)
        return std::nullopt;
    return static_cast<mode_t>(mask);
}

// Where the system does not show the mask, the mask the program started with: reading it means
// setting it, which happens here, before main() starts any thread that could create a file
// meanwhile.
const mode_t StartUmask = [] {
    if (const std::optional<mode_t> mask = shownUmask())
        return *mask;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}();

mode_t newFileMode()
{
    return 0666 & ~shownUmask().value_or(StartUmask);
}

// A file named inside a folder that is held open: whatever happens to the folder's path
// meanwhile, every step of a save reaches the same folder.
struct Place
{
    FileDescriptor folder;
    std::string name;
};

// The folder of path, opened relative to the folder base, and the last part of path ("." for a
// path that ends in "/", which then names a folder); messages show the file as shown.
Place openPlace(int base, const std::filesystem::path& path, const std::string& shown)
{
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
    FileDescriptor folder(::openat(base, parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that may be written but not listed can still hold the file; it only cannot be
    // synced.
    if (!folder && errno == EACCES)
        folder = FileDescriptor(::openat(base, parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        fail("cannot open the folder of", shown);
    const auto name = path.filename().string();
    return {std::move(folder), name.empty() ? "." : name};
}

// The place that a write to path changes: symbolic links are followed, also dangling ones, whose
// target is then created.
Place locate(const std::string& path)
{
    Place place = openPlace(AT_FDCWD, path, path);
    for (int depth = 0; depth < 40; ++depth) {
        std::string target(PATH_MAX, '\0');
        const auto length =
            ::readlinkat(place.folder.get(), place.name.c_str(), target.data(), target.size());
        if (length < 0) {
            if (errno == EINVAL || errno == ENOENT)
                return place;
            fail("cannot follow the link", path);
        }
        target.resize(static_cast<std::size_t>(length));
        place = openPlace(place.folder.get(), target, path);
    }
    fail("too many levels of links at", path, ELOOP);
}

// The file at place, open for reading and writing and locked against the saves of other
// processes, which lock it the same way; nothing when there is no file yet. A save replaces the
// file by a rename, so a file that was replaced while this process waited for its lock is left
// for the new one. status receives the file's status.
FileDescriptor lockFile(const Place& place, struct stat& status, const std::string& shown)
{
    for (;;) {
        // Checked before opening, because opening a device or a FIFO may have effects of its own.
        if (::fstatat(place.folder.get(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
            FailWrite(FileError::NotRegularFile, "cannot replace", shown);
        FileDescriptor file(::openat(place.folder.get(), place.name.c_str(),
                                     O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (!file) {
            if (errno == ENOENT)
                return file;
            fail("cannot open", shown);
        }
        while (::flock(file.get(), LOCK_EX) != 0) {
            if (errno == ENOLCK || errno == EOPNOTSUPP)
                break; // a file system without locks: the save goes on alone
            if (errno != EINTR)
                fail("cannot lock", shown);
        }
        struct stat named = {};
        if (::fstat(file.get(), &status) != 0)
            fail("cannot examine", shown);
        if (::fstatat(place.folder.get(), place.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(status, named))
            return file;
    }
}

// The locked file, overwritten where it lies.
class PosixInPlace final : public InPlaceFile
{
public:
    PosixInPlace(FileDescriptor file, std::size_t size) : m_file(std::move(file)), m_size(size) {}

    bool readAll(std::string& out) override { return tarvilo::readAll(m_file.get(), out, m_size); }

    std::error_code reserve(std::size_t size) override
    {
        const int error = ::posix_fallocate(m_file.get(), 0, static_cast<off_t>(size));
        if (error == EOPNOTSUPP || error == EINVAL)
            return {};
        return {error, std::generic_category()};
    }

    bool writeFromStart(std::string_view bytes) override
    {
        return writeAll(m_file.get(), bytes, 0);
    }

    bool resize(std::size_t size) override
    {
        return ::ftruncate(m_file.get(), static_cast<off_t>(size)) == 0;
    }

    bool sync() override { return ::fsync(m_file.get()) == 0; }

    bool close() override { return m_file.close(); }

private:
    FileDescriptor m_file;
    std::size_t m_size;
};

// Copies from the file position of in to out at offset until the end of in, in the kernel; false
// when the file systems cannot (the positions then mark how far it came).
bool copyFileRange(int in, int out, off_t& offset)
{
    for (;;) {
        const auto n = ::copy_file_range(in, nullptr, out, &offset, 1 << 30, 0);
        if (n == 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

// A buffer-less sink: the INI writer hands over large pieces already.
class FdSink final : public ByteSink
{
public:
    FdSink(int fd, const std::string& path) : m_fd(fd), m_path(path) {}

    void write(std::string_view bytes) override
    {
        if (!writeAll(m_fd, bytes, m_offset))
            fail("cannot write", m_path);
        m_offset += static_cast<off_t>(bytes.size());
    }

    // The rest of a file is copied by the kernel where it can, without passing through here.
    void writeRest(ByteSource& source) override
    {
        if (const auto* file = dynamic_cast<FileSource*>(&source); file && file->isOpen()) {
            if (copyFileRange(file->descriptor(), m_fd, m_offset))
                return;
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
                fail("cannot copy to", m_path);
        }
        ByteSink::writeRest(source);
    }

private:
    int m_fd;
    const std::string& m_path;
    off_t m_offset = 0;
};

// A new empty file in the folder, to be put in place of the file saved. Where the file system
// allows, it has no name until just before that, so that a save cut short, even by SIGKILL or a
// power loss, leaves nothing behind; elsewhere it has a short random name of fixed length, so
// that a file name of any allowed length leaves room for it. Removed unless put in place.
class TemporaryFile
{
public:
    explicit TemporaryFile(int folder) : m_folder(folder)
    {
        m_file = FileDescriptor(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
        // Without /proc the unnamed file could not be given a name.
        if (m_file && ::access(linkSource().c_str(), F_OK) == 0)
            return;
        m_file = FileDescriptor();
        withFreeName([&] {
            m_file = FileDescriptor(
                ::openat(folder, m_name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            return static_cast<bool>(m_file);
        });
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (!m_name.empty() && !m_placed)
            ::unlinkat(m_folder, m_name.c_str(), 0);
    }

    // Empty when the file could not be created; errno says why.
    FileDescriptor& file() { return m_file; }

    // Gives a file without a name its temporary name, which it can get only while open: the
    // last step before it is closed and put in place. False with errno set when it cannot.
    bool name()
    {
        return !m_name.empty() || withFreeName([&] { return link(m_name); });
    }

    // Renames the named file to name in its folder, over a file of that name only when replace
    // is true; false with errno set when it was not renamed.
    bool place(const std::string& name, bool replace)
    {
        int result = ::renameat2(m_folder, m_name.c_str(), m_folder, name.c_str(),
                                 replace ? 0 : RENAME_NOREPLACE);
        // File systems that cannot refuse to replace leave the race with a new file open.
        if (result != 0 && errno == EINVAL && !replace)
            result = ::renameat(m_folder, m_name.c_str(), m_folder, name.c_str());
        m_placed = result == 0;
        return m_placed;
    }

private:
    // The unnamed file as a link in /proc, which linkat follows to the file itself; linking by
    // the descriptor alone (AT_EMPTY_PATH) needs a privilege.
    std::string linkSource() const { return "/proc/self/fd/" + std::to_string(m_file.get()); }

    bool link(const std::string& name) const
    {
        return ::linkat(AT_FDCWD, linkSource().c_str(), m_folder, name.c_str(),
                        AT_SYMLINK_FOLLOW) == 0;
    }

    // Sets m_name to random names until create succeeds or fails for another reason than the
    // name being taken; false, with m_name empty and errno set, when no name could be had.
    template <class Create> bool withFreeName(Create&& create)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_name = RandomTemporaryName();
            if (create())
                return true;
            if (errno != EEXIST)
                break;
        }
        m_name.clear();
        return false;
    }

    int m_folder;
    std::string m_name; // empty while the file has no name of its own
    FileDescriptor m_file;
    bool m_placed = false;
};

// The file at a place held open, locked while a save looks at it and writes it.
class PosixTarget final : public SaveTarget
{
public:
    explicit PosixTarget(const std::string& path) : m_place(locate(path)), m_shown(path) {}

    bool openCurrent() override
    {
        m_status = {};
        m_current = lockFile(m_place, m_status, m_shown);
        return static_cast<bool>(m_current);
    }

    bool isReadOnly() const override { return (m_status.st_mode & 0222) == 0; }

    bool hasOtherNames() const override { return m_status.st_nlink > 1; }

    std::unique_ptr<InPlaceFile> inPlace() override
    {
        return std::make_unique<PosixInPlace>(std::move(m_current),
                                              static_cast<std::size_t>(m_status.st_size));
    }

    Replacement replace(const std::function<void(ByteSource&, ByteSink&)>& update) override
    {
        const bool exists = static_cast<bool>(m_current);
        TemporaryFile temporary(m_place.folder.get());
        FileDescriptor& fd = temporary.file();
        if (!fd)
            return {Replacement::Outcome::NoNewFile, LastFileError()};
        FileSource source(std::move(m_current), m_shown,
                          exists ? static_cast<std::size_t>(m_status.st_size) : 0);
        FdSink replacement(fd.get(), m_shown);
        RunFileUpdate(update, source, replacement, m_shown);
        // Keeping the owner is a courtesy that only a privileged user can extend; it comes before
        // the mode because a change of owner may clear set-id bits.
        if (exists)
            (void)::fchown(fd.get(), m_status.st_uid, m_status.st_gid);
        const mode_t mode = exists ? m_status.st_mode & 07777 : newFileMode();
        if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0 || !temporary.name() ||
            !fd.close())
            fail("cannot write", m_shown);
        if (!temporary.place(m_place.name, exists)) {
            if (!exists && errno == EEXIST)
                return {Replacement::Outcome::Raced, {}};
            fail("cannot replace", m_shown);
        }
        // Without this the rename may be lost in a crash; the new file is in place either way.
        (void)::fsync(m_place.folder.get());
        return {};
    }

private:
    Place m_place;
    std::string m_shown;
    FileDescriptor m_current;
    struct stat m_status = {};
};

} // namespace

bool FileDescriptor::close()
{
    return ::close(std::exchange(m_fd, -1)) == 0;
}

FileSource::FileSource(const std::string& path) : m_path(path)
{
    struct stat status = {};
    m_file = openRegularFile(path, status, m_error);
    m_size = m_file ? static_cast<std::size_t>(status.st_size) : 0;
}

std::size_t FileSource::read(char* buffer, std::size_t size)
{
    if (!m_file)
        return 0;
    for (;;) {
        const auto n = ::read(m_file.get(), buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throw FileReadError(std::error_code(errno, std::generic_category()),
                                "cannot read " + m_path);
    }
}

std::optional<std::string> ReadRegularFile(const std::string& path)
{
    struct stat status = {};
    std::error_code error;
    const FileDescriptor file = openRegularFile(path, status, error);
    std::string bytes;
    if (!file || !readAll(file.get(), bytes, static_cast<std::size_t>(status.st_size)))
        return std::nullopt;
    return bytes;
}

std::error_code LastFileError()
{
    return {errno, std::generic_category()};
}

std::unique_ptr<SaveTarget> OpenSaveTarget(const std::string& path)
{
    return std::make_unique<PosixTarget>(path);
}

std::string AbsoluteFileName(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    std::error_code error;
    const auto folder = std::filesystem::current_path(error);
    if (error)
        return path;
    std::string_view name = path;
    while (name.starts_with("./")) {
        name.remove_prefix(2);
        while (name.starts_with('/'))
            name.remove_prefix(1);
    }
    return (folder / name).string();
}

} // namespace tarvilo
