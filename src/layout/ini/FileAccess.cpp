// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/FileAccess.h"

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

const std::error_category& FileErrorCategory()
{
    static const FileErrorCategoryImpl category;
    return category;
}

std::error_code make_error_code(FileError error)
{
    return {static_cast<int>(error), FileErrorCategory()};
}

} // namespace tarvilo
