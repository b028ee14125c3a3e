// SPDX-License-Identifier: GPL-3.0-or-later
// The stopwatch of scripts/startup-bench.sh: starts a program, waits until a window of it is
// viewable on the X display, and prints the milliseconds from the start until then and the
// program's peak resident memory in KiB half a second later; then ends the program. One process
// that asks the X server every millisecond, so that watching costs the program under test
// nothing like starting a search program every few milliseconds would.
// Usage: startup_watch PROGRAM [ARGUMENT…]

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> Owned<Reply> owned(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* x, const char* name)
{
    const auto reply = owned(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The property's values of 32 bits, none if the window has no such property.
std::basic_string<uint32_t> property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name,
                                     xcb_atom_t type)
{
    const auto reply = owned(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// Whether the window manager manages a viewable window of the process.
bool windowShown(xcb_connection_t* x, xcb_window_t root, xcb_atom_t clients, xcb_atom_t pidAtom,
                 pid_t pid)
{
    for (const xcb_window_t window : property(x, root, clients, XCB_ATOM_WINDOW)) {
        const std::basic_string<uint32_t> owner = property(x, window, pidAtom, XCB_ATOM_CARDINAL);
        if (owner.empty() || owner.front() != static_cast<uint32_t>(pid))
            continue;
        const auto attributes = owned(
            xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            return true;
    }
    return false;
}

long peakKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s PROGRAM [ARGUMENT…]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_atom_t clients = atom(x, "_NET_CLIENT_LIST");
    const xcb_atom_t pidAtom = atom(x, "_NET_WM_PID");

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        // Without a child, the waits and the kill below would act on every process there is.
        std::perror("fork");
        return 1;
    }
    if (pid == 0) {
        if (const int nothing = open("/dev/null", O_WRONLY); nothing >= 0) {
            dup2(nothing, STDOUT_FILENO);
            dup2(nothing, STDERR_FILENO);
        }
        execv(argv[1], argv + 1);
        _exit(127);
    }
    while (!windowShown(x, root, clients, pidAtom, pid)) {
        if (waitpid(pid, nullptr, WNOHANG) != 0) {
            std::fprintf(stderr, "%s ended before its window showed\n", argv[1]);
            return 1;
        }
        if (Clock::now() - start > std::chrono::seconds(30)) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            std::fprintf(stderr, "%s showed no window within 30 s\n", argv[1]);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    // Whatever the first paint still costs.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long peak = peakKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    std::printf("%.1f %ld\n", elapsed.count(), peak);
    return 0;
}
