// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the fuzz target without libFuzzer: every file of a seed corpus, then a fixed number of
// inputs made from them by seeded random mutations, so that a normal build checks the same
// properties on every test run, quickly and the same way each time. Given a third argument, it
// writes the mutated inputs as files into that folder instead, for tests of whole programs.

#include <algorithm>
#include <array>
#include <cctype>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr std::size_t MaxInputSize = 256 * 1024;

// The name of the fuzz target, and the file its failing input is saved in.
std::string g_target = "fuzz";
std::string g_failureFile = "fuzz-failure.bin";

// The input under test, saved by the abort handler so that a failure can be replayed.
std::string g_input;

extern "C" void saveInput(int signal)
{
    const int fd = ::open(g_failureFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        (void)!::write(fd, g_input.data(), g_input.size());
        ::close(fd);
    }
    const std::string note = g_target + ": the failing input is in " + g_failureFile + "\n";
    (void)!::write(STDERR_FILENO, note.data(), note.size());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void run(const std::string& input)
{
    g_input = input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr std::array<std::string_view, 28> Tokens{
    "[",        "]",        "=",           ";",
    "\r\n",     "\n",       "\r",          " ",
    "\t",       "\"",       "'",           std::string_view("\0", 1),
    "route",    "ROUTE",    "x",           "cy",
    "[route]",  "[pan]",    "x=1",         "\xEF\xBB\xBF",
    "\xFF\xFE", "\xFE\xFF", "@@ASSIGN@@",  "0x",
    "\v",       "\v[pan]",  "[\vroute\v]", "\vx\v="};

class Mutator
{
public:
    Mutator(const std::vector<std::string>& seeds, std::uint32_t seed)
        : m_seeds(seeds), m_random(seed)
    {}

    std::string next()
    {
        std::string input = m_seeds[below(m_seeds.size())];
        const auto count = 1 + below(4);
        for (std::size_t i = 0; i < count; ++i)
            mutate(input);
        if (below(8) == 0)
            input = asUtf16(input, below(2) == 0);
        if (below(2) == 0) {
            input += "@@ASSIGN@@";
            const auto records = below(20);
            for (std::size_t i = 0; i < 5 * records; ++i)
                input += randomByte();
        }
        if (input.size() > MaxInputSize)
            input.resize(MaxInputSize);
        return input;
    }

private:
    std::size_t below(std::size_t bound)
    {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random);
    }

    char randomByte() { return static_cast<char>(below(256)); }

    void mutate(std::string& input)
    {
        const auto at = below(input.size() + 1);
        const auto length = std::min<std::size_t>(1 + below(32), input.size() - at);
        switch (below(7)) {
        case 0:
            if (at < input.size())
                input[at] = randomByte();
            break;
        case 1:
            input.insert(at, Tokens[below(Tokens.size())]);
            break;
        case 2:
            input.erase(at, length);
            break;
        case 3:
            input.insert(below(input.size() + 1), input.substr(at, length));
            break;
        case 4: {
            const auto& other = m_seeds[below(m_seeds.size())];
            const auto from = below(other.size() + 1);
            input.insert(at, other.substr(from, below(256)));
            break;
        }
        case 5:
            // Flip the style of one line break.
            if (const auto lf = input.find('\n', at); lf != std::string::npos) {
                if (lf > 0 && input[lf - 1] == '\r')
                    input.erase(lf - 1, 1);
                else
                    input.insert(lf, "\r");
            }
            break;
        default:
            if (at < input.size() && std::isalpha(static_cast<unsigned char>(input[at])))
                input[at] = static_cast<char>(input[at] ^ 0x20);
            break;
        }
    }

    // The text in UTF-16 with its byte-order mark, one unit per byte, so that the structure of
    // the 8-bit seeds is exercised in the other encodings too.
    static std::string asUtf16(std::string_view text, bool bigEndian)
    {
        std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char c : text) {
            out += bigEndian ? '\0' : c;
            out += bigEndian ? c : '\0';
        }
        return out;
    }

    const std::vector<std::string>& m_seeds;
    std::mt19937 m_random;
};

} // namespace

int main(int argc, char** argv)
{
    g_target = std::filesystem::path(argv[0]).filename().string();
    g_failureFile = g_target + "-failure.bin";
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER [MUTATIONS [OUTPUT_FOLDER]]\n",
                     g_target.c_str());
        return 2;
    }
    const long mutations = argc >= 3 ? std::strtol(argv[2], nullptr, 10) : 20000;
    const bool writeOnly = argc == 4;
    std::signal(SIGABRT, saveInput);

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const auto& file : files) {
        seeds.push_back(readFile(file));
        if (writeOnly)
            continue;
        run(seeds.back());
        // The same text again with a few keys set in mixed spellings and odd values.
        run(seeds.back() + "@@ASSIGN@@" +
            std::string("\x00\x01\x00\x00\x00\xB4\xFF\xFF\xFF\x7F"
                        "\x4D\x00\x00\x00\x80\xE3\x05",
                        17));
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "%s: no seed files in %s\n", g_target.c_str(), argv[1]);
        return 1;
    }

    Mutator mutator(seeds, 20240601);
    if (writeOnly) {
        for (long i = 0; i < mutations; ++i) {
            const auto name =
                std::filesystem::path(argv[3]) / ("mutated-" + std::to_string(i) + ".ini");
            std::ofstream(name, std::ios::binary) << mutator.next();
        }
        return 0;
    }
    for (long i = 0; i < mutations; ++i)
        run(mutator.next());
    std::printf("%s: %zu seeds and %ld mutated inputs checked\n", g_target.c_str(), seeds.size(),
                mutations);
    return 0;
}
