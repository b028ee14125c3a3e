// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the INI files that the whole-process timings of scripts/bench.sh work on: about BYTES of
// other programs' settings with the nineteen layout sections in the middle ("middle", the
// default) or with only two of them, near the start ("sparse").
//
// Usage: make_bench_file FILE BYTES [middle|sparse]

#include "BenchFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

int main(int argc, char** argv)
{
    const std::string_view shape = argc == 4 ? argv[3] : "middle";
    if (argc < 3 || argc > 4 || (shape != "middle" && shape != "sparse")) {
        std::fprintf(stderr, "usage: make_bench_file FILE BYTES [middle|sparse]\n");
        return 2;
    }
    const auto bytes = std::strtoull(argv[2], nullptr, 10);
    const auto text = shape == "sparse" ? SparseBenchText(bytes) : BenchText(bytes);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out.flush() ? 0 : 1;
}
