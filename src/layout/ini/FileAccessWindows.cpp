// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/FileAccess.h"
#include "layout/ini/FileUpdate.h"
#include "layout/ini/SaveTarget.h"
#include "layout/ini/TemporaryName.h"
#include "layout/ini/Utf16.h"
#include "layout/ini/WindowsError.h"
#include "layout/ini/WindowsHandle.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <io.h>
#include <memory>
#include <string_view>
#include <windows.h>

namespace tarvilo {
namespace {

// Saves of files in one folder take turns on this file, which goes away when the last of them
// closes it.
constexpr std::wstring_view LockName = L".tarvilo-lock";

// Windows' functions read and write at most this many bytes at once.
constexpr std::size_t MaxTransfer = 1 << 30;

[[noreturn]] void fail(const std::string& what, const std::string& path, DWORD error)
{
    FailWrite(WindowsError(error), what, path);
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A name that Windows itself resolves to a device ("NUL", "COM1", "\\.\pipe\x").
bool isDevice(const std::wstring& name)
{
    return name.starts_with(L"\\\\.\\");
}

// The absolute form of path that the ...W functions take at any length, behind "\\?\" (a
// network path behind "\\?\UNC\"), with "/" as "\" and "." and ".." resolved as text, as
// Windows does; devices stay "\\.\" names. Empty when path is not UTF-8.
std::wstring systemName(const std::string& path)
{
    const auto wide = Utf16FromUtf8(path);
    if (wide.empty() || wide.starts_with(L"\\\\?\\"))
        return wide;
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size =
            GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (size == 0)
            return {};
        if (size < full.size()) {
            full.resize(size);
            break;
        }
        full.resize(size);
    }
    if (isDevice(full))
        return full;
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// A file named inside a folder; folder ends in "\".
struct Place
{
    std::wstring folder;
    std::wstring name;

    std::wstring path() const { return folder + name; }
};

Place splitName(const std::wstring& path)
{
    const auto slash = path.find_last_of(L'\\');
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The place that a write to path changes: a symbolic link is followed to its target, which
// must exist.
Place locate(const std::string& path)
{
    std::wstring name = systemName(path);
    if (name.empty())
        fail("cannot name", path, ERROR_INVALID_NAME);
    if (isDevice(name))
        FailWrite(FileError::NotRegularFile, "cannot replace", path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        const WindowsHandle link(CreateFileW(name.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                                             FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!link)
            fail("cannot follow the link", path, GetLastError());
        std::wstring target(MAX_PATH, L'\0');
        for (;;) {
            const DWORD size = GetFinalPathNameByHandleW(link.get(), target.data(),
                                                         static_cast<DWORD>(target.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            if (size == 0)
                fail("cannot follow the link", path, GetLastError());
            const bool complete = size < target.size();
            target.resize(size);
            if (complete)
                break;
        }
        name = target;
    }
    return splitName(name);
}

// Held while a save of a file in the folder runs, so that saves by several processes take
// turns. Where the lock cannot be had (a folder that may not be written), the save goes on
// alone.
class FolderLock
{
public:
    FolderLock(const Place& place, const std::string& shown)
    {
        const auto name = place.folder + std::wstring(LockName);
        // Another save's lock file that is just going away refuses to open for a moment.
        for (int attempt = 0; attempt < 20; ++attempt) {
            m_file = WindowsHandle(CreateFileW(
                name.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr, OPEN_ALWAYS,
                FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
            if (m_file)
                break;
            const DWORD error = GetLastError();
            if (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND ||
                error == ERROR_DIRECTORY || error == ERROR_INVALID_NAME)
                fail("cannot open the folder of", shown, error);
            if (error != ERROR_ACCESS_DENIED)
                return;
            Sleep(10);
        }
        OVERLAPPED whole = {};
        if (m_file && !LockFileEx(m_file.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &whole))
            m_file = WindowsHandle();
    }

    // Whether this save holds the folder's lock.
    bool held() const { return static_cast<bool>(m_file); }

private:
    WindowsHandle m_file;
};

// Removes the temporary files that saves killed outright left in the folder; only while the
// folder's lock is held, when no other save is writing one.
void removeLeftovers(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L".tarvilo-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (IsTemporaryName(Utf8FromUtf16(found.cFileName)))
            DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

std::uint64_t fileSize(const BY_HANDLE_FILE_INFORMATION& information)
{
    return (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
}

// The open regular file at name, or nothing for a missing or unreadable file, a folder or a
// device; information receives what Windows knows of it, and cause, where given, why there is no
// file (in the words of the POSIX error numbers where there are such, as FileSource tells them).
WindowsHandle openRegularFile(const std::wstring& name, DWORD access,
                              BY_HANDLE_FILE_INFORMATION& information,
                              std::error_code* cause = nullptr)
{
    const auto none = [cause](std::error_code why) {
        if (cause)
            *cause = why;
        return WindowsHandle();
    };
    const auto folder = std::make_error_code(std::errc::is_a_directory);
    if (name.empty())
        return none(std::make_error_code(std::errc::no_such_file_or_directory));
    if (isDevice(name))
        return none(make_error_code(FileError::NotRegularFile));
    WindowsHandle file(CreateFileW(name.c_str(), access, ShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        // A folder cannot be opened as a file at all: Windows only says that access is denied.
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(name.c_str());
        return none(attributes != INVALID_FILE_ATTRIBUTES &&
                            (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                        ? folder
                        : WindowsError(error));
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return none(make_error_code(FileError::NotRegularFile));
    if (!GetFileInformationByHandle(file.get(), &information))
        return none(WindowsError(GetLastError()));
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return none(folder);
    return file;
}

// The file as a descriptor of the C runtime, which FileSource reads.
FileDescriptor descriptorOf(WindowsHandle file)
{
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file.get()), _O_RDONLY | _O_BINARY);
    if (fd >= 0)
        file.release();
    return FileDescriptor(fd);
}

HANDLE handleOf(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// Reads from the current position of file; the number of bytes read, or -1 with the cause in
// GetLastError().
long long readSome(HANDLE file, char* buffer, std::size_t size)
{
    DWORD read = 0;
    if (ReadFile(file, buffer, static_cast<DWORD>(std::min(size, MaxTransfer)), &read, nullptr))
        return read;
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

bool readAll(HANDLE file, std::string& out, std::size_t expected)
{
    return ReadToEnd(out, expected, [file](char* buffer, std::size_t size) {
        return readSome(file, buffer, size);
    });
}

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), static_cast<DWORD>(std::min(bytes.size(), MaxTransfer)),
                       &written, nullptr) ||
            written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool seek(HANDLE file, std::uint64_t offset)
{
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != 0;
}

// Makes the file size bytes long.
bool truncate(HANDLE file, std::uint64_t size)
{
    return seek(file, size) && SetEndOfFile(file);
}

// The file opened anew for reading and writing, overwritten where it lies.
class WindowsInPlace final : public InPlaceFile
{
public:
    WindowsInPlace(WindowsHandle file, std::uint64_t size) : m_file(std::move(file)), m_size(size)
    {}

    bool readAll(std::string& out) override
    {
        return tarvilo::readAll(m_file.get(), out, static_cast<std::size_t>(m_size));
    }

    // Setting the new size first finds a full disk before any byte changes.
    std::error_code reserve(std::size_t size) override
    {
        return truncate(m_file.get(), size) ? std::error_code() : LastFileError();
    }

    bool writeFromStart(std::string_view bytes) override
    {
        return seek(m_file.get(), 0) && writeAll(m_file.get(), bytes);
    }

    bool resize(std::size_t size) override { return truncate(m_file.get(), size); }

    bool sync() override { return FlushFileBuffers(m_file.get()) != 0; }

    bool close() override { return m_file.close(); }

private:
    WindowsHandle m_file;
    std::uint64_t m_size;
};

class HandleSink final : public ByteSink
{
public:
    HandleSink(HANDLE file, const std::string& path) : m_file(file), m_path(path) {}

    void write(std::string_view bytes) override
    {
        if (!writeAll(m_file, bytes))
            fail("cannot write", m_path, GetLastError());
    }

private:
    HANDLE m_file;
    const std::string& m_path;
};

// A new empty file in the folder, to be put in place of the file saved, with a short random name
// of fixed length, so that a file name of any allowed length leaves room for it. Removed unless
// put in place; a save killed outright leaves it for the next save in the folder to remove.
class TemporaryFile
{
public:
    explicit TemporaryFile(const std::wstring& folder)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_name = folder + Utf16FromUtf8(RandomTemporaryName());
            m_file = WindowsHandle(CreateFileW(m_name.c_str(), GENERIC_WRITE, 0, nullptr,
                                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (m_file)
                return;
            if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
                break;
        }
        m_error = GetLastError();
        m_name.clear();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        m_file.close();
        if (!m_name.empty() && !m_placed)
            DeleteFileW(m_name.c_str());
    }

    // Empty when the file could not be created; error() says why.
    WindowsHandle& file() { return m_file; }
    DWORD error() const { return m_error; }

    // Puts the closed file in place of the file at target, which exists when replace is true;
    // false with the cause in GetLastError() when it was not put there.
    bool place(const std::wstring& target, bool replace)
    {
        m_placed =
            replace ? ReplaceFileW(target.c_str(), m_name.c_str(), nullptr,
                                   REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                                   nullptr, nullptr)
                    : MoveFileExW(m_name.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        return m_placed;
    }

private:
    std::wstring m_name;
    WindowsHandle m_file;
    DWORD m_error = ERROR_SUCCESS;
    bool m_placed = false;
};

// The file in its folder, whose saves take turns on the folder's lock.
class WindowsTarget final : public SaveTarget
{
public:
    explicit WindowsTarget(const std::string& path)
        : m_place(locate(path)), m_shown(path), m_lock(checkedName(m_place, path), path)
    {
        if (m_lock.held())
            removeLeftovers(m_place.folder);
    }

    bool openCurrent() override
    {
        const auto name = m_place.path();
        m_information = {};
        m_current = WindowsHandle(CreateFileW(name.c_str(), GENERIC_READ, ShareAll, nullptr,
                                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (!m_current) {
            const DWORD error = GetLastError();
            const DWORD attributes = GetFileAttributesW(name.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES &&
                (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                FailWrite(std::make_error_code(std::errc::is_a_directory), "cannot open", m_shown);
            if (error == ERROR_PATH_NOT_FOUND)
                fail("cannot open the folder of", m_shown, error);
            if (error != ERROR_FILE_NOT_FOUND)
                fail("cannot open", m_shown, error);
            return false;
        }
        if (GetFileType(m_current.get()) != FILE_TYPE_DISK)
            FailWrite(FileError::NotRegularFile, "cannot replace", m_shown);
        if (!GetFileInformationByHandle(m_current.get(), &m_information))
            fail("cannot examine", m_shown, GetLastError());
        return true;
    }

    bool isReadOnly() const override
    {
        return (m_information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    }

    bool hasOtherNames() const override { return m_information.nNumberOfLinks > 1; }

    std::unique_ptr<InPlaceFile> inPlace() override
    {
        m_current.close();
        BY_HANDLE_FILE_INFORMATION information;
        WindowsHandle file =
            openRegularFile(m_place.path(), GENERIC_READ | GENERIC_WRITE, information);
        if (!file)
            fail("cannot open", m_shown, GetLastError());
        return std::make_unique<WindowsInPlace>(std::move(file), fileSize(information));
    }

    Replacement replace(const std::function<void(ByteSource&, ByteSink&)>& update) override
    {
        const bool exists = static_cast<bool>(m_current);
        // Found before anything is written: a file that another program holds open without leave
        // to remove it cannot be replaced.
        if (exists && !WindowsHandle(CreateFileW(m_place.path().c_str(), DELETE, ShareAll, nullptr,
                                                 OPEN_EXISTING, 0, nullptr)))
            fail("cannot replace", m_shown, GetLastError());
        TemporaryFile temporary(m_place.folder);
        WindowsHandle& file = temporary.file();
        if (!file)
            return {Replacement::Outcome::NoNewFile, WindowsError(temporary.error())};
        {
            FileDescriptor descriptor = descriptorOf(std::move(m_current));
            if (exists && !descriptor)
                fail("cannot read", m_shown, ERROR_TOO_MANY_OPEN_FILES);
            FileSource source(std::move(descriptor), m_shown,
                              exists ? static_cast<std::size_t>(fileSize(m_information)) : 0);
            HandleSink replacement(file.get(), m_shown);
            RunFileUpdate(update, source, replacement, m_shown);
        }
        if (!FlushFileBuffers(file.get()) || !file.close())
            fail("cannot write", m_shown, GetLastError());
        // A file that another program created or removed meanwhile is read again; one that is
        // open in another program without leave to remove it stays as it was.
        if (!temporary.place(m_place.path(), exists)) {
            const DWORD error = GetLastError();
            if ((!exists && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) ||
                (exists && error == ERROR_FILE_NOT_FOUND))
                return {Replacement::Outcome::Raced, {}};
            fail("cannot replace", m_shown, error);
        }
        return {};
    }

private:
    // The place, which must name a file rather than a folder.
    static const Place& checkedName(const Place& place, const std::string& path)
    {
        if (place.name.empty())
            FailWrite(std::make_error_code(std::errc::is_a_directory), "cannot open", path);
        return place;
    }

    Place m_place;
    std::string m_shown;
    FolderLock m_lock;
    WindowsHandle m_current;
    BY_HANDLE_FILE_INFORMATION m_information = {};
};

} // namespace

bool FileDescriptor::close()
{
    return _close(std::exchange(m_fd, -1)) == 0;
}

FileSource::FileSource(const std::string& path) : m_path(path)
{
    BY_HANDLE_FILE_INFORMATION information;
    WindowsHandle file = openRegularFile(systemName(path), GENERIC_READ, information, &m_error);
    if (file) {
        m_size = static_cast<std::size_t>(fileSize(information));
        m_file = descriptorOf(std::move(file));
    }
}

std::size_t FileSource::read(char* buffer, std::size_t size)
{
    if (!m_file)
        return 0;
    const auto n = readSome(handleOf(m_file.get()), buffer, size);
    if (n < 0)
        throw FileReadError(WindowsError(GetLastError()), "cannot read " + m_path);
    return static_cast<std::size_t>(n);
}

std::optional<std::string> ReadRegularFile(const std::string& path)
{
    BY_HANDLE_FILE_INFORMATION information;
    const WindowsHandle file = openRegularFile(systemName(path), GENERIC_READ, information);
    std::string bytes;
    if (!file || !readAll(file.get(), bytes, static_cast<std::size_t>(fileSize(information))))
        return std::nullopt;
    return bytes;
}

std::error_code LastFileError()
{
    return WindowsError(GetLastError());
}

std::unique_ptr<SaveTarget> OpenSaveTarget(const std::string& path)
{
    return std::make_unique<WindowsTarget>(path);
}

std::string AbsoluteFileName(const std::string& path)
{
    namespace fs = std::filesystem;
    const auto wide = Utf16FromUtf8(path);
    if (path.empty() || path.front() == '/' || path.front() == '\\' || wide.empty() ||
        fs::path(wide).is_absolute())
        return path;
    std::error_code error;
    const auto folder = fs::current_path(error);
    if (error)
        return path;
    std::wstring_view name = wide;
    while (name.starts_with(L"./") || name.starts_with(L".\\")) {
        name.remove_prefix(2);
        while (name.starts_with(L'/') || name.starts_with(L'\\'))
            name.remove_prefix(1);
    }
    return Utf8FromUtf16((folder / name).native());
}

} // namespace tarvilo
