// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

// INI text of other programs' settings, about otherBytes of them, with the nineteen layout
// sections in the middle, all of them holding other values than the default layout.
std::string BenchText(std::size_t otherBytes);

// INI text of other programs' settings, about otherBytes of them, with only the first two layout
// sections, near the start: whoever looks for the others must read every byte.
std::string SparseBenchText(std::size_t otherBytes);

// The files the layout benchmarks work on, made on first use in a temporary folder that is
// removed at exit, each holding a BenchText.
class BenchFiles
{
public:
    struct Set
    {
        std::filesystem::path original; // never changed
        std::filesystem::path saved;    // starts as a copy; the saves go here
        std::string savedBytes;         // what saving the default layout makes of the original
        std::size_t size = 0;           // bytes of the original
    };

    // The one instance; throws std::runtime_error when no temporary folder can be made.
    static BenchFiles& instance();

    // The files with about otherBytes of other settings around the layout, made on first use.
    const Set& forSize(std::size_t otherBytes);

    // The temporary folder.
    const std::filesystem::path& folder() const { return m_folder; }

    BenchFiles(const BenchFiles&) = delete;
    BenchFiles& operator=(const BenchFiles&) = delete;

private:
    BenchFiles();
    ~BenchFiles();

    std::filesystem::path m_folder;
    std::map<std::size_t, Set> m_sets;
};
