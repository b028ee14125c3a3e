// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/FileAccess.h"

#include "layout/ini/FileUpdate.h"

#include <cerrno>
#include <new>

namespace tarvilo {
namespace {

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

} // namespace

bool ReadToEnd(std::string& out, std::size_t expected,
               const std::function<long long(char* buffer, std::size_t size)>& readSome)
{
    out.clear();
    // One byte more than expected, so that a file that did not grow ends without a resize.
    out.resize(expected + 1);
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
    if (m_fd >= 0)
        close();
}

FileSource::FileSource(FileDescriptor file, std::string name, std::size_t size)
    : m_file(std::move(file)), m_size(size), m_path(std::move(name))
{}

} // namespace tarvilo
