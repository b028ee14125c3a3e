#pragma once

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

// The full contents of a regular file; nullopt for a missing or unreadable file, a folder, a FIFO
// or a device, without ever blocking.
std::optional<std::string> ReadRegularFile(const std::string& path);

// Replaces the contents of the file at path (following symbolic links) with what update makes of
// the current contents ("" for a file that does not exist yet), so that the file holds either the
// old or the new bytes at any moment; throws FileWriteError and leaves the file untouched when
// the file cannot be read or written, has no write permission bit, or the write fails.
void RewriteFile(const std::string& path,
                 const std::function<std::string(std::string_view)>& update);

// The path made absolute and lexically normal, as messages show it.
std::string AbsoluteFileName(const std::string& path);

} // namespace tarvilo
