// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD, makes opening an unnamed file (O_TMPFILE) fail as on a file system
// without them, so that a save takes its other way; every other open goes on as usual.

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>

namespace {

using OpenAt = int (*)(int, const char*, int, ...);

int refusedOrOpened(OpenAt open, int folder, const char* path, int flags, va_list rest)
{
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const mode_t mode = (flags & O_CREAT) != 0 ? va_arg(rest, mode_t) : 0;
    return open(folder, path, flags, mode);
}

} // namespace

extern "C" int openat(int folder, const char* path, int flags, ...)
{
    static const auto next = reinterpret_cast<OpenAt>(dlsym(RTLD_NEXT, "openat"));
    va_list rest;
    va_start(rest, flags);
    const int fd = refusedOrOpened(next, folder, path, flags, rest);
    va_end(rest);
    return fd;
}

extern "C" int openat64(int folder, const char* path, int flags, ...)
{
    static const auto next = reinterpret_cast<OpenAt>(dlsym(RTLD_NEXT, "openat64"));
    va_list rest;
    va_start(rest, flags);
    const int fd = refusedOrOpened(next, folder, path, flags, rest);
    va_end(rest);
    return fd;
}
