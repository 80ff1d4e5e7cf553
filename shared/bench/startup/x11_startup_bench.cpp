// Start-up of X11 programs, side by side, on the display in $DISPLAY (a
// virtual one with nothing else on it): each program is started, its first
// window waited for until it is mapped and painted, then ended; the
// programs take turns, round after round, each round in an order rotated by
// one. Prints each program's median time from its start to its first paint
// and its ratio to the first program's (the yardstick), the processor time
// it used until then, and its resident memory once idle with the
// difference to the yardstick's.
//
//   x11_startup_bench <rounds> <name>=<program> ... [-- <arguments>]
//
// The arguments after "--" are given to every program but the first.
//
// "Painted" is seen from outside, the same way for every program, through
// the X DAMAGE extension: every top-level window made on the display gets a
// damage object as it is created; the time is taken when the first drawing
// into a mapped one is reported. (Windows without a background of their own,
// as toolkits make them, are not drawn into by the server when mapped.)
// "Idle" is half a second after the first paint.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "shared/bench/startup/median.h"

namespace {

using sh3::bench::Median;

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name;
    std::string path;
    std::vector<double> milliseconds;
    std::vector<double> cpuMilliseconds;
    std::vector<double> idleMebibytes;
};

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    uint8_t damageEvent = 0;
};

bool OpenDisplay(Display& display)
{
    display.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(display.connection)) {
        std::fprintf(stderr, "cannot open the display $DISPLAY\n");
        return false;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(display.connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the display has no DAMAGE extension\n");
        return false;
    }
    display.damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    free(xcb_damage_query_version_reply(display.connection,
                                        xcb_damage_query_version(display.connection, 1, 1), nullptr));
    display.root = xcb_setup_roots_iterator(xcb_get_setup(display.connection)).data->root;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(display.connection, display.root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(display.connection);
    return true;
}

// True when `window` says it belongs to another (a dialog's, a message
// box's), as a program's main window does not.
bool IsTransient(const Display& display, xcb_window_t window)
{
    auto* reply = xcb_get_property_reply(
        display.connection,
        xcb_get_property(display.connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const bool transient = reply && xcb_get_property_value_length(reply) > 0;
    free(reply);
    return transient;
}

// Processor time used by every thread of `pid` so far, in milliseconds.
double CpuMilliseconds(pid_t pid)
{
    double nanoseconds = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            nanoseconds += onCpu;
    }
    return nanoseconds / 1e6;
}

// The resident memory of `pid`, in MiB (VmRSS).
double ResidentMebibytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

pid_t Start(const Program& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.path.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        std::_Exit(127);
    }
    return pid;
}

void End(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

// Starts `program` once; false (with a message) when it shows no painted
// window within half a minute, ends first, or shows a dialog instead.
bool StartOnce(const Display& display, Program& program, const std::vector<std::string>& arguments)
{
    const auto start = Clock::now();
    const pid_t pid = Start(program, arguments);
    if (pid < 0) {
        std::fprintf(stderr, "%s: cannot start %s\n", program.name.c_str(), program.path.c_str());
        return false;
    }
    std::set<xcb_window_t> mapped;
    std::vector<xcb_damage_damage_t> damages;
    xcb_window_t painted = 0;
    const int fd = xcb_get_file_descriptor(display.connection);
    bool ended = false;
    while (!painted && !ended && Clock::now() - start < std::chrono::seconds(30)) {
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 5);
        while (xcb_generic_event_t* event = xcb_poll_for_event(display.connection)) {
            const uint8_t type = event->response_type & 0x7F;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (created->parent == display.root) {
                    const xcb_damage_damage_t damage = xcb_generate_id(display.connection);
                    xcb_damage_create(display.connection, damage, created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(display.connection);
                    damages.push_back(damage);
                }
            } else if (type == XCB_MAP_NOTIFY) {
                mapped.insert(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
            } else if (type == display.damageEvent) {
                const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (!painted && mapped.count(damaged->drawable))
                    painted = damaged->drawable;
            }
            free(event);
            if (painted)
                break;
        }
        int status = 0;
        ended = waitpid(pid, &status, WNOHANG) == pid;
    }
    bool ok = false;
    if (painted) {
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        const double cpu = CpuMilliseconds(pid);
        if (IsTransient(display, painted)) {
            std::fprintf(stderr, "%s: shows a dialog instead of its window\n", program.name.c_str());
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            program.milliseconds.push_back(took.count());
            program.cpuMilliseconds.push_back(cpu);
            program.idleMebibytes.push_back(ResidentMebibytes(pid));
            ok = true;
        }
    } else {
        std::fprintf(stderr, "%s: %s\n", program.name.c_str(),
                     ended ? "ended without a painted window" : "no painted window");
    }
    if (!ended)
        End(pid);
    for (const xcb_damage_damage_t damage : damages)
        xcb_damage_destroy(display.connection, damage);
    xcb_flush(display.connection);
    // What the ended program's windows still reported.
    while (xcb_generic_event_t* event = xcb_poll_for_event(display.connection))
        free(event);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: x11_startup_bench <rounds> <name>=<program> ... [-- <arguments>]\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::vector<Program> programs;
    std::vector<std::string> arguments;
    int i = 2;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) {
        const std::string given = argv[i];
        const auto equals = given.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "not <name>=<program>: %s\n", given.c_str());
            return 2;
        }
        programs.push_back({given.substr(0, equals), given.substr(equals + 1), {}, {}, {}});
    }
    for (++i; i < argc; ++i)
        arguments.emplace_back(argv[i]);

    Display display;
    if (!OpenDisplay(display))
        return 1;
    for (int round = 0; round < rounds; ++round)
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[(k + static_cast<std::size_t>(round)) % programs.size()];
            if (!StartOnce(display, program,
                           &program == &programs.front() ? std::vector<std::string>() : arguments))
                return 1;
        }

    const Program& yardstick = programs.front();
    const double base = Median(yardstick.milliseconds);
    const double baseMemory = Median(yardstick.idleMebibytes);
    std::printf(
        "First paint: the median of %d rounds (order rotated each round) and its ratio to %s's,\n"
        "the median of each round's ratio, the processor time used until then; resident memory once idle:\n",
        rounds, yardstick.name.c_str());
    for (const Program& program : programs) {
        const double median = Median(program.milliseconds);
        std::vector<double> ratios;
        for (std::size_t round = 0; round < program.milliseconds.size(); ++round)
            ratios.push_back(program.milliseconds[round] / yardstick.milliseconds[round]);
        const double memory = Median(program.idleMebibytes);
        std::printf(
            "  %-16s %6.1f ms %5.2fx  round by round %5.2fx  %6.1f ms on the processor  %5.1f MiB %+5.1f MiB\n",
            program.name.c_str(), median, median / base, Median(ratios), Median(program.cpuMilliseconds),
            memory, memory - baseMemory);
    }
    xcb_disconnect(display.connection);
    return 0;
}
