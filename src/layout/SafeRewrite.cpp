// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/SafeRewrite.h"

#include "layout/LayoutFile.h"
#include "layout/WriteErrorCause.h"
#include "layout/ini/FileAccess.h"

namespace tarvilo {

// Runs the rewrite and turns a FileWriteError into the model's LayoutWriteError through
// ThrowWriteError(), which also serves callers that have a cause of their own. Exceptions of other
// types pass through unchanged.
void SafeRewrite(const std::string& fileName,
                 const std::function<void(ByteSource& current, ByteSink& replacement)>& update)
{
    try {
        RewriteFile(fileName, update);
    } catch (const FileWriteError& error) {
        ThrowWriteError(fileName, WriteErrorCause(error.code()));
    }
}

void ThrowWriteError(const std::string& fileName, std::string cause)
{
    throw LayoutWriteError("nach " + AbsoluteFileName(fileName) + " kann nicht geschrieben werden",
                           std::move(cause));
}

} // namespace tarvilo
