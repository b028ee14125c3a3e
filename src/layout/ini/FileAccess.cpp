#include "layout/ini/FileAccess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvilo {
namespace {

class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // Closes now, so that an error of the close itself can be reported.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

[[noreturn]] void fail(const std::string& what, const std::string& path, int error = errno)
{
    throw FileWriteError(what + " " + path + ": " + std::strerror(error));
}

bool readAll(int fd, std::string& out, std::size_t expected)
{
    out.clear();
    out.resize(expected + 1);
    std::size_t size = 0;
    for (;;) {
        if (size == out.size())
            out.resize(out.size() * 2);
        const auto n = ::read(fd, out.data() + size, out.size() - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    out.resize(size);
    return true;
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

// The file that a write to path changes: symbolic links are followed, also dangling ones, whose
// target is then created.
std::filesystem::path linkTarget(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path current(path);
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error)))
            return current;
        const auto next = fs::read_symlink(current, error);
        if (error)
            fail("cannot follow the link", current.string(), error.value());
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    fail("too many levels of links at", path, ELOOP);
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const std::filesystem::path& folder)
{
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        ::fsync(fd.get());
}

// For files that a rename would split from their other names, or in folders we may not create
// files in. Space is reserved first so that a full disk is found before any byte changes.
void writeInPlace(const std::string& path, std::string_view oldBytes, std::string_view newBytes)
{
    Fd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd)
        fail("cannot open", path);
    const auto newSize = static_cast<off_t>(newBytes.size());
    if (newBytes.size() > oldBytes.size()) {
        const int error = ::posix_fallocate(fd.get(), 0, newSize);
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL)
            fail("no room for", path, error);
    }
    if (!writeAll(fd.get(), newBytes, 0) || ::ftruncate(fd.get(), newSize) != 0 ||
        ::fsync(fd.get()) != 0) {
        const int error = errno;
        if (writeAll(fd.get(), oldBytes, 0))
            (void)::ftruncate(fd.get(), static_cast<off_t>(oldBytes.size()));
        fail("cannot write", path, error);
    }
    if (!fd.close())
        fail("cannot write", path);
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
    FdSink(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}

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
    std::string m_path;
    off_t m_offset = 0;
};

struct Existing
{
    bool exists = false;
    struct stat status = {};
};

Existing examine(const std::string& path)
{
    Existing file;
    if (::stat(path.c_str(), &file.status) != 0) {
        if (errno != ENOENT)
            fail("cannot examine", path);
        return file;
    }
    file.exists = true;
    if (S_ISDIR(file.status.st_mode))
        fail("is a folder:", path, EISDIR);
    if (!S_ISREG(file.status.st_mode))
        fail("is no regular file:", path, EINVAL);
    // Like a read-only file on the device, a file without any write bit is not written, not
    // even by root.
    if ((file.status.st_mode & 0222) == 0 ||
        ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        fail("is read-only:", path, EACCES);
    return file;
}

// Runs update from the file's current contents into memory, for the cases that write in place.
void rewriteInPlace(const std::string& path,
                    const std::function<void(ByteSource&, ByteSink&)>& update)
{
    const auto old = ReadRegularFile(path);
    if (!old)
        fail("cannot read", path);
    TextSource source(*old);
    TextSink replacement;
    update(source, replacement);
    writeInPlace(path, *old, replacement.text());
}

} // namespace

FileSource::FileSource(const std::string& path)
    : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)), m_path(path)
{
    struct stat status = {};
    if (m_fd >= 0 && (::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_size = m_fd >= 0 ? static_cast<std::size_t>(status.st_size) : 0;
}

FileSource::~FileSource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::size_t FileSource::read(char* buffer, std::size_t size)
{
    if (m_fd < 0)
        return 0;
    for (;;) {
        const auto n = ::read(m_fd, buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throw FileReadError("cannot read " + m_path + ": " + std::strerror(errno));
    }
}

std::optional<std::string> ReadRegularFile(const std::string& path)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status = {};
    if (!fd || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    std::string bytes;
    if (!readAll(fd.get(), bytes, static_cast<std::size_t>(status.st_size)))
        return std::nullopt;
    return bytes;
}

void RewriteFile(const std::string& path, const std::function<void(ByteSource&, ByteSink&)>& update)
{
    if (path.empty())
        fail("no file name", path, ENOENT);
    const auto target = linkTarget(path);
    const auto targetName = target.string();
    const auto file = examine(targetName);

    if (file.exists && file.status.st_nlink > 1)
        return rewriteInPlace(targetName, update);

    FileSource current(file.exists ? targetName : std::string());
    if (file.exists && !current.isOpen())
        fail("cannot read", targetName);

    const auto folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    auto temporaryName = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    Fd fd(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (!fd) {
        if (file.exists && (errno == EACCES || errno == EPERM))
            return rewriteInPlace(targetName, update);
        fail("cannot create a file in", folder.string());
    }
    auto discard = [&](const std::string& what, int error) {
        ::unlink(temporaryName.c_str());
        fail(what, targetName, error);
    };
    try {
        FdSink replacement(fd.get(), temporaryName);
        update(current, replacement);
    } catch (const std::exception& error) {
        discard(std::string("cannot rewrite (") + error.what() + ")", errno);
    }
    // Keeping the owner is a courtesy that only a privileged user can extend; it comes before
    // the mode because a change of owner may clear set-id bits.
    if (file.exists)
        (void)::fchown(fd.get(), file.status.st_uid, file.status.st_gid);
    const mode_t mode = file.exists ? file.status.st_mode & 07777 : newFileMode();
    if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0 || !fd.close())
        discard("cannot write", errno);
    if (::rename(temporaryName.c_str(), targetName.c_str()) != 0)
        discard("cannot replace", errno);
    syncFolder(folder);
}

std::string AbsoluteFileName(const std::string& path)
{
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    return error || path.empty() ? path : absolute.lexically_normal().string();
}

} // namespace tarvilo
