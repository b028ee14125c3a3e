// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/FileAccess.h"

#include "layout/ini/FileUpdate.h"
#include "layout/ini/SaveTarget.h"

#include <cerrno>
#include <memory>
#include <new>

namespace tarvilo {
namespace {

// Carries the steps of a save that do not depend on the platform, and the category for failures
// without an errno value. RewriteFile opens a save target, then either has it replace the file or
// overwrites the file where it lies. Overwriting is kept for files with other names and folders
// that refuse a new file. RunFileUpdate turns system errors and lack of memory in the caller's
// update into FileWriteError.
class FileErrorCategoryImpl final : public std::error_category
{
public:
    const char* name() const noexcept override { return "tarvilo-file"; }
    std::string message(int value) const override
    {
        switch (static_cast<FileError>(value)) {
        case FileError::NotRegularFile:
            return "not a regular file";
        }
        return "unknown file error " + std::to_string(value);
    }
};

// Runs update from the file's current contents into memory and writes the result over the file;
// a failed write puts the old bytes back as far as it can.
void rewriteInPlace(InPlaceFile& file, const std::function<void(ByteSource&, ByteSink&)>& update,
                    const std::string& shown)
{
    std::string old;
    if (!file.readAll(old))
        FailWrite(LastFileError(), "cannot read", shown);
    // The source reads from memory because the file itself is overwritten below; an update that
    // throws leaves it untouched.
    TextSource source(old);
    TextSink replacement;
    RunFileUpdate(update, source, replacement, shown);
    const std::string& bytes = replacement.text();
    // Only growth needs room. Claiming it first lets a full disk end the save before any old byte
    // is overwritten.
    if (bytes.size() > old.size()) {
        if (const std::error_code error = file.reserve(bytes.size()))
            FailWrite(error, "no room for", shown);
    }
    // The resize cuts off the tail of a longer old file: 80 new bytes over 100 old ones leave 20
    // to drop.
    if (!file.writeFromStart(bytes) || !file.resize(bytes.size()) || !file.sync()) {
        // Taken before the old bytes go back, since those calls can change the last error.
        const std::error_code error = LastFileError();
        if (file.writeFromStart(old))
            (void)file.resize(old.size());
        FailWrite(error, "cannot write", shown);
    }
    if (!file.close())
        FailWrite(LastFileError(), "cannot write", shown);
}

// Other causes, such as a full disk, end the save instead of leading to an overwrite in place.
bool isRefusal(std::error_code error)
{
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

} // namespace

void FailWrite(std::error_code cause, const std::string& what, const std::string& shown)
{
    throw FileWriteError(cause, what + " " + shown);
}

void RewriteFile(const std::string& path, const std::function<void(ByteSource&, ByteSink&)>& update)
{
    if (path.empty())
        FailWrite(std::make_error_code(std::errc::no_such_file_or_directory), "no file name", path);
    const std::unique_ptr<SaveTarget> target = OpenSaveTarget(path);
    // Goes round again only when a file appeared after openCurrent() found none. The next round
    // checks and reads that file, so update may run more than once and must not count on a single
    // call.
    for (;;) {
        const bool exists = target->openCurrent();
        if (exists) {
            // Like a read-only file on the device, a read-only file is not written, not even by
            // an administrator.
            if (target->isReadOnly())
                FailWrite(std::make_error_code(std::errc::permission_denied),
                          "is read-only:", path);
            // A new file in its place would split it from its other names.
            if (target->hasOtherNames())
                return rewriteInPlace(*target->inPlace(), update, path);
        }
        const SaveTarget::Replacement replaced = target->replace(update);
        switch (replaced.outcome) {
        case SaveTarget::Replacement::Outcome::Done:
            return;
        case SaveTarget::Replacement::Outcome::Raced:
            continue;
        case SaveTarget::Replacement::Outcome::NoNewFile:
            // A folder that may not be written can still hold a file that may.
            if (exists && isRefusal(replaced.error))
                return rewriteInPlace(*target->inPlace(), update, path);
            FailWrite(replaced.error, "cannot create a file in the folder of", path);
        }
    }
}

bool ReadToEnd(std::string& out, std::size_t expected,
               const std::function<long long(char* buffer, std::size_t size)>& readSome)
{
    out.clear();
    // One byte more than expected, so that a file that did not grow ends without a resize.
    out.resize(expected + 1);
    // A read into no space would return 0 and look like the end, so the buffer grows first. With
    // 100 bytes expected and found, it holds 101: one read takes 100, the next returns 0.
    std::size_t size = 0;
    for (;;) {
        if (size == out.size())
            out.resize(out.size() * 2);
        const long long n = readSome(out.data() + size, out.size() - size);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    out.resize(size);
    return true;
}

void RunFileUpdate(const std::function<void(ByteSource&, ByteSink&)>& update, ByteSource& source,
                   ByteSink& sink, const std::string& shown)
{
    // FileWriteError is a system_error too, so its handler has to stand first, or its finished
    // message would be wrapped again. Exceptions of other types pass through.
    try {
        update(source, sink);
    } catch (const FileWriteError&) {
        throw;
    } catch (const std::system_error& error) {
        throw FileWriteError(error.code(),
                             std::string("cannot rewrite (") + error.what() + ") " + shown);
    } catch (const std::bad_alloc&) {
        throw FileWriteError(std::error_code(ENOMEM, std::generic_category()),
                             "cannot rewrite " + shown);
    }
}

const std::error_category& FileErrorCategory()
{
    // One object for the whole program, because error codes compare their categories by address.
    static const FileErrorCategoryImpl category;
    return category;
}

std::error_code make_error_code(FileError error)
{
    return {static_cast<int>(error), FileErrorCategory()};
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    // A destructor cannot report a failed close, so code that needs the result calls close()
    // itself beforehand.
    if (m_fd >= 0)
        close();
}

FileSource::FileSource(FileDescriptor file, std::string name, std::size_t size)
    : m_file(std::move(file)), m_size(size), m_path(std::move(name))
{}

} // namespace tarvilo
