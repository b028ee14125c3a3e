// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/FileAccess.h"
#include "layout/ini/FileUpdate.h"
#include "layout/ini/TemporaryName.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvilo {
namespace {

[[noreturn]] void fail(std::error_code cause, const std::string& what, const std::string& path)
{
    throw FileWriteError(cause, what + " " + path);
}

[[noreturn]] void fail(const std::string& what, const std::string& path, int error = errno)
{
    fail(std::error_code(error, std::generic_category()), what, path);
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

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
            fail(FileError::NotRegularFile, "cannot replace", shown);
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

// For files that a rename would split from their other names, or in folders we may not create
// files in. Space is reserved first so that a full disk is found before any byte changes.
void writeInPlace(FileDescriptor& file, std::string_view oldBytes, std::string_view newBytes,
                  const std::string& shown)
{
    const auto newSize = static_cast<off_t>(newBytes.size());
    if (newBytes.size() > oldBytes.size()) {
        const int error = ::posix_fallocate(file.get(), 0, newSize);
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL)
            fail("no room for", shown, error);
    }
    if (!writeAll(file.get(), newBytes, 0) || ::ftruncate(file.get(), newSize) != 0 ||
        ::fsync(file.get()) != 0) {
        const int error = errno;
        if (writeAll(file.get(), oldBytes, 0))
            (void)::ftruncate(file.get(), static_cast<off_t>(oldBytes.size()));
        fail("cannot write", shown, error);
    }
    if (!file.close())
        fail("cannot write", shown);
}

// Runs update from the file's current contents into memory and writes the result in place.
void rewriteInPlace(FileDescriptor& file, const struct stat& status,
                    const std::function<void(ByteSource&, ByteSink&)>& update,
                    const std::string& shown)
{
    std::string old;
    if (!readAll(file.get(), old, static_cast<std::size_t>(status.st_size)))
        fail("cannot read", shown);
    TextSource source(old);
    TextSink replacement;
    RunFileUpdate(update, source, replacement, shown);
    writeInPlace(file, old, replacement.text(), shown);
}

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

// Writes the new contents into a temporary file and renames it over the file at place; false,
// with the folder as it was, when a file appeared at place after current showed that none was
// there.
bool replaceFile(const Place& place, FileDescriptor current, const struct stat& status,
                 const std::function<void(ByteSource&, ByteSink&)>& update,
                 const std::string& shown)
{
    const bool exists = static_cast<bool>(current);
    TemporaryFile temporary(place.folder.get());
    FileDescriptor& fd = temporary.file();
    if (!fd) {
        if (exists && (errno == EACCES || errno == EPERM)) {
            rewriteInPlace(current, status, update, shown);
            return true;
        }
        fail("cannot create a file in the folder of", shown);
    }
    FileSource source(std::move(current), shown,
                      exists ? static_cast<std::size_t>(status.st_size) : 0);
    FdSink replacement(fd.get(), shown);
    RunFileUpdate(update, source, replacement, shown);
    // Keeping the owner is a courtesy that only a privileged user can extend; it comes before
    // the mode because a change of owner may clear set-id bits.
    if (exists)
        (void)::fchown(fd.get(), status.st_uid, status.st_gid);
    const mode_t mode = exists ? status.st_mode & 07777 : newFileMode();
    if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0 || !temporary.name() || !fd.close())
        fail("cannot write", shown);
    if (!temporary.place(place.name, exists)) {
        if (!exists && errno == EEXIST)
            return false;
        fail("cannot replace", shown);
    }
    // Without this the rename may be lost in a crash; the new file is in place either way.
    (void)::fsync(place.folder.get());
    return true;
}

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

void RewriteFile(const std::string& path, const std::function<void(ByteSource&, ByteSink&)>& update)
{
    if (path.empty())
        fail("no file name", path, ENOENT);
    const Place place = locate(path);
    for (;;) {
        struct stat status = {};
        FileDescriptor file = lockFile(place, status, path);
        if (file) {
            // Like a read-only file on the device, a file without any write bit is not written,
            // not even by root.
            if ((status.st_mode & 0222) == 0)
                fail("is read-only:", path, EACCES);
            if (status.st_nlink > 1)
                return rewriteInPlace(file, status, update, path);
        }
        if (replaceFile(place, std::move(file), status, update, path))
            return;
    }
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
