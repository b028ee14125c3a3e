// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/TemporaryName.h"

#include <algorithm>
#include <random>

namespace tarvilo {
namespace {

// Makes names for temporary files and recognises them again. Both functions use the same prefix,
// length and letters, so changing one of these constants also changes which existing names are
// recognised.
constexpr std::string_view Prefix = ".tarvilo-";
constexpr std::size_t RandomLength = 8;
constexpr std::string_view Letters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

} // namespace

std::string RandomTemporaryName()
{
    // Each thread seeds a generator of its own once, so calls need no lock.
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, Letters.size() - 1);
    std::string name(Prefix);
    for (std::size_t i = 0; i < RandomLength; ++i)
        name += Letters[letter(random)];
    return name;
}

bool IsTemporaryName(std::string_view name)
{
    // The size, 9 + 8 = 17 characters, is compared first, so substr() cannot start past the end.
    return name.size() == Prefix.size() + RandomLength && name.starts_with(Prefix) &&
           std::ranges::all_of(name.substr(Prefix.size()),
                               [](char c) { return Letters.find(c) != std::string_view::npos; });
}

} // namespace tarvilo
