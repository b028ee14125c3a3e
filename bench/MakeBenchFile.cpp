// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the INI file that the whole-process timings of scripts/bench.sh work on: about BYTES of
// other programs' settings with the nineteen layout sections in the middle.
//
// Usage: make_bench_file FILE BYTES

#include "BenchFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_bench_file FILE BYTES\n");
        return 2;
    }
    const auto text = BenchText(std::strtoull(argv[2], nullptr, 10));
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out.flush() ? 0 : 1;
}
