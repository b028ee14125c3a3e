// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/ini/ByteStream.h"

#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace tarvilo {

// Causes of a failed write for which the system has no error number.
enum class FileError { NotRegularFile = 1 };

// The category of FileError, with English messages.
const std::error_category& FileErrorCategory();

std::error_code make_error_code(FileError error);

} // namespace tarvilo

template <> struct std::is_error_code_enum<tarvilo::FileError> : std::true_type
{};

namespace tarvilo {

// Raised when a file cannot be written; code() is the cause (an errno value in the generic
// category, or a FileError), what() says in English what failed, for logs.
class FileWriteError : public std::system_error
{
public:
    using std::system_error::system_error;
};

// Raised when an open file cannot be read on; code() is the errno value.
class FileReadError : public std::system_error
{
public:
    using std::system_error::system_error;
};

// Owns an open file descriptor (on Windows the C runtime's, for a file handle) and closes it at
// the end.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) noexcept : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

    // Closes now and says whether the close succeeded, so that its error can be reported.
    bool close();

private:
    int m_fd;
};

// A regular file read from the start, opened without ever blocking.
class FileSource final : public ByteSource
{
public:
    // Opens the file; isOpen() is false for a missing or unreadable file, a folder, a FIFO or a
    // device.
    explicit FileSource(const std::string& path);

    // Reads file, open on a regular file of size bytes, from its current offset; read errors name
    // the file as name.
    FileSource(FileDescriptor file, std::string name, std::size_t size);

    bool isOpen() const { return static_cast<bool>(m_file); }

    // Reads on; 0 at the end or when the file is not open; throws FileReadError on a read error.
    std::size_t read(char* buffer, std::size_t size) override;

    // The size of the file when it was opened.
    std::size_t sizeHint() const override { return m_size; }

    // The open file, read on from where read() stopped; -1 when not open.
    int descriptor() const { return m_file.get(); }

private:
    FileDescriptor m_file;
    std::size_t m_size = 0;
    std::string m_path;
};

// The full contents of a regular file; nullopt for a missing or unreadable file, a folder, a FIFO
// or a device, without ever blocking.
std::optional<std::string> ReadRegularFile(const std::string& path);

// Replaces the contents of the file at path (following symbolic links) with what update writes to
// the sink while reading the current contents from the source (empty for a file that does not exist
// yet), so that the file holds either the old or the new bytes at any moment and its folder holds
// nothing else afterwards, even when folders on the path are renamed meanwhile; a save killed
// outright leaves nothing else either where the file system has unnamed files (O_TMPFILE), except
// in the moment between naming the new file and renaming it (on Windows, which has none, the next
// save in the folder removes what a killed save left); saves of one file by several processes
// take turns, each reading the result of the one before. Throws FileWriteError and leaves the file
// untouched when the file cannot be read or written, has no write permission bit, the write fails,
// or update throws.
void RewriteFile(const std::string& path,
                 const std::function<void(ByteSource& current, ByteSink& replacement)>& update);

// The path made absolute, as messages show it: the working folder joined with the path as given,
// less leading "./"; ".." stays, since a link on the way makes it mean something else than
// dropping the folder before it.
std::string AbsoluteFileName(const std::string& path);

} // namespace tarvilo
