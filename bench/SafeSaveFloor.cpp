// SPDX-License-Identifier: GPL-3.0-or-later
// The floor that a safe save of a file cannot go below: read it in 1 MiB pieces into a new file
// beside it, flush that, rename it over the old one and flush the folder. scripts/bench.sh times
// it as a whole process against `tarvilo-layout reset`.
//
// Usage: safe_save_floor FILE

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int failed(const char* what)
{
    std::perror(what);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: safe_save_floor FILE\n");
        return 2;
    }
    const std::string path = argv[1];
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    std::string temporary = folder + ".floor-XXXXXX";

    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (in < 0 || out < 0)
        return failed("open");
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const auto n = ::read(in, buffer.data(), buffer.size());
        if (n < 0)
            return failed("read");
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            const auto written =
                ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (written <= 0)
                return failed("write");
            done += written;
        }
    }
    if (::fsync(out) != 0 || ::close(out) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0)
        return failed("save");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0)
        return failed("sync the folder");
    ::close(dir);
    ::close(in);
    return 0;
}
