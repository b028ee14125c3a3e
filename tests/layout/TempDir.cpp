// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempDir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

// Gives a test a folder of its own with a random name, removes it in the destructor, and writes
// and reads files byte for byte.
TempDir::TempDir()
{
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("tarvilo-test-" + std::to_string(random()));
        // Fails when the name is taken, or when the folder cannot be made at all.
        if (std::filesystem::create_directory(candidate)) {
            // Sets the owner's rights regardless of the process's umask.
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all);
            m_path = std::move(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // Passing an error_code keeps these calls from reporting file system errors by throwing out of
    // the destructor.
    std::error_code ignored;
    // A test may have taken rights from the folder, and without them its entries could not be
    // removed.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const
{
    const auto path = file(name);
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
