// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a large layout file with tarvilo-layout again and again and kills every save with SIGKILL
// at a random moment. Afterwards the layout file must be the old or the new one, byte for byte,
// and the folder must hold nothing else: where the file system has unnamed files, a killed save
// leaves nothing; where it has none, or while the library given refuses them (LD_PRELOAD), at most
// one temporary file. The one moment in which a save may leave a file even with unnamed files,
// between naming the finished new file and renaming it over the layout, is told apart and counted.
// Prints what the kills met.
//
// Usage: killed_saves TARVILO_LAYOUT REFUSE_TMPFILE_LIBRARY [ROUNDS] [MEGABYTES]

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* LayoutName = "layout.ini";

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// Whether the file holds exactly text, read in pieces: a fresh buffer of the file's size would
// cost more than the save itself on some machines.
bool holds(const fs::path& path, std::string_view text)
{
    static std::vector<char> piece(1 << 20);
    std::ifstream in(path, std::ios::binary);
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto n = static_cast<std::size_t>(in.gcount());
        if (text.substr(0, n) != std::string_view(piece.data(), n))
            return false;
        text.remove_prefix(n);
    }
    return text.empty() && in.eof();
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Other programs' settings, about bytes of them, then the element the saves change.
std::string layoutText(std::size_t bytes)
{
    std::string text = "; Skin\r\n";
    for (std::size_t n = 0; text.size() < bytes; ++n)
        text +=
            "[other" + std::to_string(n) + "]\r\nkey=value " + std::to_string(n) + "\r\n; note\r\n";
    return text + "[route]\r\nx=1\r\ny=2\r\ncx=3\r\ncy=4\r\n";
}

// A folder for the files: in memory where there is room, since fsync then costs nothing and the
// rounds take seconds.
fs::path makeFolder(std::size_t bytes)
{
    struct statvfs shm = {};
    const bool roomInMemory = ::statvfs("/dev/shm", &shm) == 0 &&
                              shm.f_bavail * shm.f_frsize > 4 * bytes &&
                              ::access("/dev/shm", W_OK) == 0;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (roomInMemory ? fs::path("/dev/shm") : fs::path(tmp ? tmp : "/tmp")) /
                          "killed-saves-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

bool hasUnnamedFiles(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

using Values = std::array<const char*, 4>;

struct Save
{
    pid_t pid;
    Clock::time_point started;
};

// Starts `tool set file route W H X Y` with the four values, the variables of environment
// added to those of this process.
Save startSave(const std::string& tool, const fs::path& file, const Values& values,
               const std::vector<std::string>& environment)
{
    std::vector<std::string> arguments{tool, "set", file.string(), "route"};
    arguments.insert(arguments.end(), values.begin(), values.end());
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables(environment);
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (auto& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    Save save{0, Clock::now()};
    if (posix_spawn(&save.pid, tool.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    return save;
}

// True when the save exited by itself with status 0.
bool finished(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Tally
{
    int old = 0;
    int replaced = 0;
    int finishedBeforeTheKill = 0;
    int temporaryWhole = 0;    // the new file under its temporary name, the layout still old
    int temporaryCutShort = 0; // a temporary file that the kill cut short
    int wrong = 0;
    Clock::duration wholeSave{}; // median of three saves that nobody killed
};

// Runs the rounds in folder; unnamed tells whether a killed save may leave a temporary file
// only in the moment between naming and renaming.
Tally run(const std::string& tool, const fs::path& folder, int rounds, std::size_t bytes,
          bool unnamed, const std::vector<std::string>& environment)
{
    const fs::path file = folder / LayoutName;
    std::string texts[2] = {layoutText(bytes), {}};
    writeFile(file, texts[0]);
    // The saves flip route between the values of the two texts; the second is what the tool
    // itself makes of the first. The kills come at moments up to a little more than the median
    // of three whole saves.
    const Values values[2] = {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}};
    std::vector<Clock::duration> times;
    for (int i = 0; i < 3; ++i) {
        const Save save = startSave(tool, file, values[(i + 1) % 2], environment);
        if (!finished(save.pid)) {
            std::fprintf(stderr, "killed_saves: a save that nobody killed failed\n");
            std::exit(1);
        }
        times.push_back(Clock::now() - save.started);
    }
    std::sort(times.begin(), times.end());
    Tally tally;
    tally.wholeSave = times[1];
    texts[1] = readFile(file);
    int state = 1;

    std::mt19937 random(20240601);
    const auto limit =
        std::chrono::duration_cast<std::chrono::microseconds>(tally.wholeSave) * 11 / 10;
    std::uniform_int_distribution<long> moment(0, limit.count());
    for (int round = 0; round < rounds; ++round) {
        const int next = 1 - state;
        const Save save = startSave(tool, file, values[next], environment);
        std::this_thread::sleep_until(save.started + std::chrono::microseconds(moment(random)));
        ::kill(save.pid, SIGKILL);
        if (finished(save.pid))
            ++tally.finishedBeforeTheKill;

        const bool isOld = holds(file, texts[state]);
        const bool isNew = !isOld && holds(file, texts[next]);
        std::vector<fs::path> others;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename() != LayoutName)
                others.push_back(entry.path());
        }
        std::string left;
        bool ok = (isOld || isNew) && others.size() <= 1;
        for (const fs::path& other : others) {
            const bool temporary = other.filename().string().starts_with(".tarvilo-");
            const bool whole = temporary && isOld && holds(other, texts[next]);
            ok = ok && temporary && (whole || !unnamed);
            ++(whole ? tally.temporaryWhole : tally.temporaryCutShort);
            left += " " + other.filename().string() + (whole ? " (whole)" : " (cut short)");
            fs::remove(other);
        }
        if (!ok) {
            ++tally.wrong;
            const char* layout = isOld ? "old" : isNew ? "new" : "neither old nor new";
            std::fprintf(stderr, "killed_saves: round %d: the layout is %s; left beside it:%s\n",
                         round, layout, left.empty() ? " nothing" : left.c_str());
        }
        if (isNew)
            state = next;
        else if (!isOld)
            writeFile(file, texts[state]);
        ++(isNew ? tally.replaced : tally.old);
    }
    return tally;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr,
                     "usage: killed_saves TARVILO_LAYOUT REFUSE_TMPFILE_LIBRARY [ROUNDS] [MB]\n");
        return 2;
    }
    const std::string tool = argv[1];
    const std::string refuse = argv[2];
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 200;
    const std::size_t bytes = (argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 64) << 20;

    const fs::path folder = makeFolder(bytes);
    const bool unnamed = hasUnnamedFiles(folder);
    if (!unnamed)
        std::printf("killed_saves: %s has no unnamed files; only the named temporary file is "
                    "tried\n",
                    folder.c_str());
    struct Kind
    {
        const char* name;
        bool unnamed;
        std::vector<std::string> environment;
    };
    std::vector<Kind> kinds;
    if (unnamed)
        kinds.push_back({"unnamed temporary file", true, {}});
    // A sanitized tool would refuse a library loaded before its runtime.
    kinds.push_back({"named temporary file",
                     false,
                     {"LD_PRELOAD=" + refuse, "ASAN_OPTIONS=verify_asan_link_order=0"}});

    int wrong = 0;
    for (const Kind& kind : kinds) {
        const auto started = Clock::now();
        const Tally tally = run(tool, folder, rounds, bytes, kind.unnamed, kind.environment);
        const auto seconds = std::chrono::duration<double>(Clock::now() - started).count();
        std::printf("%s: %d saves of %ju bytes in %s (%.0f ms each when whole), each killed "
                    "at a random moment: old %d, new %d (finished before the kill %d); left "
                    "beside it: the whole new file %d, a file cut short %d; wrong %d; %.1f s\n",
                    kind.name, rounds, fs::file_size(folder / LayoutName), folder.c_str(),
                    std::chrono::duration<double, std::milli>(tally.wholeSave).count(), tally.old,
                    tally.replaced, tally.finishedBeforeTheKill, tally.temporaryWhole,
                    tally.temporaryCutShort, tally.wrong, seconds);
        wrong += tally.wrong;
    }
    fs::remove_all(folder);
    return wrong == 0 ? 0 : 1;
}
