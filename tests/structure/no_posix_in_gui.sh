#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the window's code (src/gui, src/widgets, src/app) reaches the system only through
# Qt and the layout model, so that it builds for Windows as it is: it includes no POSIX header and
# calls no POSIX function, neither as ::name( nor, for the names no Qt class uses, as name(.
# Usage: no_posix_in_gui.sh SOURCE_DIR
set -u
cd "$1/src" || exit 2

headers='unistd|fcntl|sys/[a-z_]+|pwd|grp|dirent|dlfcn|poll|pthread|signal|spawn|termios|sched|semaphore|syslog|netdb|netinet/[a-z_]+|arpa/[a-z_]+'
any_call='open|openat|close|read|write|pread|pwrite|lseek|fsync|fdatasync|ftruncate|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|readlink|readlinkat|stat|lstat|fstat|fstatat|mkdir|rmdir|chmod|fchmod|chown|fchown|access|getuid|geteuid|getgid|getpid|getppid|fork|execv|execvp|execve|waitpid|kill|pipe|dup|dup2|isatty|umask|flock|fcntl|ioctl|mmap|munmap|realpath|mkstemp|mkdtemp|sleep|usleep|nanosleep|setenv|unsetenv|posix_spawn'
own_call='openat|pread|pwrite|fsync|fdatasync|ftruncate|unlinkat|renameat|renameat2|linkat|readlinkat|lstat|fstat|fstatat|fchmod|fchown|getuid|geteuid|getgid|getpid|getppid|fork|execv|execvp|execve|waitpid|isatty|umask|flock|fcntl|ioctl|mmap|munmap|realpath|mkstemp|mkdtemp|usleep|nanosleep|setenv|unsetenv|posix_spawn'

found=$(grep -rnE \
    -e "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($headers)\.h>" \
    -e "(^|[^A-Za-z0-9_>.:])::($any_call)[[:space:]]*\(" \
    -e "(^|[^A-Za-z0-9_>.:])($own_call)[[:space:]]*\(" \
    gui widgets app)
if [ -n "$found" ]; then
    echo "FAIL: the window's code reaches the system past Qt:"
    echo "$found"
    exit 1
fi
echo "no POSIX header or call in src/gui, src/widgets and src/app"
