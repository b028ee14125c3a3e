#pragma once

#include "layout/ini/ByteStream.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvilo {

// Raised when a file cannot be written; what() names the cause in English for logs.
class FileWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Raised when an open file cannot be read on.
class FileReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A regular file read from the start, opened without ever blocking.
class FileSource final : public ByteSource
{
public:
    // Opens the file; isOpen() is false for a missing or unreadable file, a folder, a FIFO or a
    // device.
    explicit FileSource(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // Reads on; 0 at the end or when the file is not open; throws FileReadError on a read error.
    std::size_t read(char* buffer, std::size_t size) override;

    // The size of the file when it was opened.
    std::size_t sizeHint() const override { return m_size; }

    // The open file, read on from where read() stopped; -1 when not open.
    int descriptor() const { return m_fd; }

private:
    int m_fd = -1;
    std::size_t m_size = 0;
    std::string m_path;
};

// The full contents of a regular file; nullopt for a missing or unreadable file, a folder, a FIFO
// or a device, without ever blocking.
std::optional<std::string> ReadRegularFile(const std::string& path);

// Replaces the contents of the file at path (following symbolic links) with what update writes
// to the sink while reading the current contents from the source (empty for a file that does not
// exist yet), so that the file holds either the old or the new bytes at any moment; throws
// FileWriteError and leaves the file untouched when the file cannot be read or written, has no
// write permission bit, the write fails, or update throws.
void RewriteFile(const std::string& path,
                 const std::function<void(ByteSource& current, ByteSink& replacement)>& update);

// The path made absolute and lexically normal, as messages show it.
std::string AbsoluteFileName(const std::string& path);

} // namespace tarvilo
