// Start-up bench: how long a program takes from exec until its main window is
// mapped on the X display, and its peak resident memory, against a floor
// program. The two are launched one at a time, alternating, so that drifts of
// the machine (caches, other load) fall on both alike; the medians are compared.
//
// Usage: startup_measure [--runs N] [--warmup N] [--settle MS] PROGRAM FLOOR [FORM_FLOOR]
// FORM_FLOOR, when given, is measured in the same rotation: the window's Qt
// classes without the program, so the report can tell what the program adds
// of its own from what its controls cost.
// Needs an X display (DISPLAY), e.g. under xvfb-run; bench/startup/measure.sh
// sets one up.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double mapMs = 0;     // exec to the first MapNotify of a top-level window
    double peakRssMb = 0; // ru_maxrss of the child, MiB
    double cpuMs = 0;     // user + system time of the whole life, first paint included
};

struct Options {
    int runs = 15;
    int warmup = 2;
    int settleMs = 500; // the window paints its first frame before it is closed
    std::string program;
    std::string floor;
    std::string formFloor; // empty when not measured
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "startup_measure: %s\n", message.c_str());
    std::exit(2);
}

std::optional<Options> parseOptions(int argc, char* argv[]) {
    Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto number = [&](int& into) {
            if (i + 1 >= argc)
                return false;
            into = std::atoi(argv[++i]);
            return true;
        };
        if (arg == "--runs") {
            if (!number(options.runs))
                return std::nullopt;
        } else if (arg == "--warmup") {
            if (!number(options.warmup))
                return std::nullopt;
        } else if (arg == "--settle") {
            if (!number(options.settleMs))
                return std::nullopt;
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            positional.emplace_back(arg);
        }
    }
    if (positional.size() < 2 || positional.size() > 3 || options.runs < 1 || options.warmup < 0 ||
        options.settleMs < 0)
        return std::nullopt;
    options.program = positional[0];
    options.floor = positional[1];
    if (positional.size() == 3)
        options.formFloor = positional[2];
    return options;
}

// Watches the root window for windows being mapped. Without a window manager
// a program's top-level windows are the root's children, so their MapNotify
// reaches a client that selected SubstructureNotify on the root.
class MapWatcher {
public:
    MapWatcher() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_) != 0)
            fail("cannot open the X display (is DISPLAY set?)");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t cookie =
            xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            std::free(error);
            fail("cannot watch the root window");
        }
    }
    ~MapWatcher() { xcb_disconnect(connection_); }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    // Drops events left over from the previous run.
    void drain() {
        xcb_flush(connection_);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    // Waits until a top-level window (not a pop-up) is mapped, or until the
    // deadline; returns whether one was.
    bool waitForMap(Clock::time_point deadline, pid_t child) {
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = isTopLevelMap(event);
                std::free(event);
                if (mapped)
                    return true;
            }
            if (xcb_connection_has_error(connection_) != 0)
                fail("lost the X display");
            if (waitpid(child, nullptr, WNOHANG) == child)
                fail("the program ended before it mapped a window");
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            ::poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
        }
    }

private:
    bool isTopLevelMap(const xcb_generic_event_t* event) const {
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            return false;
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        return map->event == root_ && map->override_redirect == 0;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

// A private runtime directory per launch, so that nothing one run leaves there
// (a single-instance lock or socket) is seen by the next.
class RuntimeDir {
public:
    RuntimeDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrevo-bench-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr)
            fail(std::string("mkdtemp: ") + std::strerror(errno));
        path_ = pattern;
    }
    ~RuntimeDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    RuntimeDir(const RuntimeDir&) = delete;
    RuntimeDir& operator=(const RuntimeDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The child's environment: ours, on the real X display, with its own runtime
// directory. Built before fork, as only async-signal-safe calls may follow it.
std::vector<std::string> childEnvironment(const std::string& runtimeDir) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view var = *entry;
        if (!var.starts_with("XDG_RUNTIME_DIR=") && !var.starts_with("QT_QPA_PLATFORM="))
            env.emplace_back(var);
    }
    env.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
    env.emplace_back("QT_QPA_PLATFORM=xcb");
    return env;
}

Sample measureOnce(MapWatcher& watcher, const std::string& program, int settleMs) {
    RuntimeDir runtimeDir;
    std::vector<std::string> env = childEnvironment(runtimeDir.path());
    std::vector<char*> envp;
    for (auto& var : env)
        envp.push_back(var.data());
    envp.push_back(nullptr);
    std::string argv0 = program;
    char* argv[] = {argv0.data(), nullptr};

    watcher.drain();
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0)
        fail(std::string("fork: ") + std::strerror(errno));
    if (child == 0) {
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }

    const bool mapped = watcher.waitForMap(start + std::chrono::seconds(30), child);
    const Clock::time_point mappedAt = Clock::now();
    if (mapped)
        ::usleep(static_cast<useconds_t>(settleMs) * 1000U);
    ::kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child)
        fail(std::string("wait4: ") + std::strerror(errno));
    if (!mapped)
        fail(program + " mapped no window within 30 s");

    Sample sample;
    sample.mapMs = std::chrono::duration<double, std::milli>(mappedAt - start).count();
    sample.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    sample.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Summary {
    double mapMs, minMapMs, maxMapMs, peakRssMb, cpuMs;
};

Summary summarize(const std::vector<Sample>& samples) {
    std::vector<double> times, rss, cpu;
    for (const Sample& s : samples) {
        times.push_back(s.mapMs);
        rss.push_back(s.peakRssMb);
        cpu.push_back(s.cpuMs);
    }
    return {median(times), *std::min_element(times.begin(), times.end()),
            *std::max_element(times.begin(), times.end()), median(rss), median(cpu)};
}

} // namespace

int main(int argc, char* argv[]) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: startup_measure [--runs N] [--warmup N] [--settle MS] "
                             "PROGRAM FLOOR [FORM_FLOOR]\n");
        return 2;
    }
    std::vector<std::string> programs = {options->program, options->floor};
    if (!options->formFloor.empty())
        programs.push_back(options->formFloor);
    for (const std::string& path : programs)
        if (::access(path.c_str(), X_OK) != 0)
            fail(path + " is not an executable file");

    MapWatcher watcher;
    // Warm-up: brings the programs, Qt and the fonts into the page cache.
    for (int i = 0; i < options->warmup; ++i)
        for (const std::string& path : programs)
            measureOnce(watcher, path, options->settleMs);
    std::vector<std::vector<Sample>> samples(programs.size());
    for (int i = 0; i < options->runs; ++i) {
        // Rotate which goes first, so none always follows another.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t which = (std::size_t(i) + k) % programs.size();
            samples[which].push_back(measureOnce(watcher, programs[which], options->settleMs));
        }
    }

    std::vector<Summary> summaries;
    for (const auto& runs : samples)
        summaries.push_back(summarize(runs));
    const Summary& p = summaries[0];
    const Summary& f = summaries[1];
    const double timeRatio = p.mapMs / f.mapMs;
    const double memoryRatio = p.peakRssMb / f.peakRssMb;
    std::printf("%d runs each after %d warm-up, rotating; medians (time range)\n", options->runs,
                options->warmup);
    for (std::size_t k = 0; k < programs.size(); ++k) {
        const std::string name = std::filesystem::path(programs[k]).filename().string();
        const Summary& s = summaries[k];
        std::printf("%-18s exec->map %7.1f ms (%.1f..%.1f)  peak RSS %6.1f MiB  CPU %6.1f ms\n",
                    name.c_str(), s.mapMs, s.minMapMs, s.maxMapMs, s.peakRssMb, s.cpuMs);
    }
    std::printf("ratio to floor     time %.2fx (target <= 1.10x: %s)  memory %.2fx (target <= "
                "1.05x: %s)\n",
                timeRatio, timeRatio <= 1.10 ? "met" : "missed", memoryRatio,
                memoryRatio <= 1.05 ? "met" : "missed");
    // On a busy machine the wall time stretches with the CPU work, so the CPU
    // ratio tells whether a missed time target is the program's or the load's.
    std::printf("                   CPU %.2fx\n", p.cpuMs / f.cpuMs);
    if (programs.size() == 3) {
        const Summary& form = summaries[2];
        std::printf("form floor/floor   time %.2fx  memory %.2fx  CPU %.2fx  (the controls' own "
                    "price)\n",
                    form.mapMs / f.mapMs, form.peakRssMb / f.peakRssMb, form.cpuMs / f.cpuMs);
        std::printf("program/form floor time %.2fx  memory %.2fx  CPU %.2fx  (what the program "
                    "adds)\n",
                    p.mapMs / form.mapMs, p.peakRssMb / form.peakRssMb, p.cpuMs / form.cpuMs);
    }
    return 0;
}
