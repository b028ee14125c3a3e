// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD, makes opening an unnamed file (O_TMPFILE) fail as on a file system
// without them, so that a save takes its other way; every other open goes on as usual.

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>

extern "C" int openat(int folder, const char* path, int flags, ...)
{
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, mode_t);
        va_end(rest);
    }
    using OpenAt = int (*)(int, const char*, int, ...);
    static const auto next = reinterpret_cast<OpenAt>(dlsym(RTLD_NEXT, "openat"));
    return next(folder, path, flags, mode);
}

// The same function under its large-file name, which callers may be bound to instead.
extern "C" int openat64(int folder, const char* path, int flags, ...)
    __attribute__((alias("openat")));
