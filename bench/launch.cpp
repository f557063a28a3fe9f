// Launch to a mapped window, as a user sees it: the time from exec of the real program
// (bacnet-delver, first start, settings in a temporary folder) until its main window is mapped on
// an X server, beside the same for a bare Qt window (bench/launch/bare_window.cpp) started the same
// way. The benchmark starts its own Xvfb and watches the server's root window for the map, so
// nothing inside either program is timed by the program itself.
//
// Counters per run (manual time is the program's):
//   bare_ms    the bare Qt window's time, launched alternately with the program
//   over_bare  the program's time / the bare window's time
//
// Neither program presses Start, but as the real program it runs in a network namespace of its
// own all the same:
//   scripts/in-netns.sh build/bench/bench_launch
// Without Xvfb it prints why and exits 77, which ctest counts as skipped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* xvfbPath = "/usr/bin/Xvfb";
// A sanitizer build of the program takes seconds; anything beyond this is a hang.
constexpr auto mapLimit = std::chrono::seconds(60);

// Starts a program with `environment` replacing the variables it names; its pid, or none.
std::optional<pid_t> spawn(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& settings,
                           const posix_spawn_file_actions_t* files = nullptr) {
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const char* equals = std::strchr(*variable, '=');
        const std::size_t nameLength =
            equals ? static_cast<std::size_t>(equals - *variable) + 1 : 0;
        bool replaced = false;
        for (const std::string& setting : settings) {
            replaced = replaced || (nameLength > 0 &&
                                    setting.compare(0, nameLength, *variable, nameLength) == 0);
        }
        if (!replaced) {
            environment.push_back(*variable);
        }
    }
    std::vector<std::string> owned = settings;
    for (std::string& setting : owned) {
        environment.push_back(setting.data());
    }
    environment.push_back(nullptr);
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), files, nullptr, argv.data(), environment.data()) !=
        0) {
        return std::nullopt;
    }
    return child;
}

void end(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

// An Xvfb of the benchmark's own, on the first free display, with a connection that hears every
// top-level window being mapped.
class XServer {
  public:
    static std::unique_ptr<XServer> start() {
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            return nullptr;
        }
        // Xvfb writes its display number to the descriptor it is given, once it accepts clients.
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 3);
        const auto pid =
            spawn(xvfbPath,
                  {"Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"},
                  {}, &files);
        posix_spawn_file_actions_destroy(&files);
        ::close(pipeEnds[1]);
        if (!pid) {
            ::close(pipeEnds[0]);
            return nullptr;
        }
        std::string number;
        char c = 0;
        while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(pipeEnds[0]);
        auto server = std::unique_ptr<XServer>(new XServer(*pid, ":" + number));
        if (number.empty() || !server->connect()) {
            return nullptr;
        }
        return server;
    }

    ~XServer() {
        if (connection_) {
            xcb_disconnect(connection_);
        }
        end(pid_);
    }

    const std::string& display() const { return display_; }

    // Forgets the maps heard so far.
    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            std::free(event);
        }
    }

    // Waits for the next top-level window to be mapped; its moment, or none past the limit.
    std::optional<Clock::time_point> nextMap() {
        const auto limit = Clock::now() + mapLimit;
        while (Clock::now() < limit) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped =
                    (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                    !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
                std::free(event);
                if (mapped) {
                    return Clock::now();
                }
            }
            if (xcb_connection_has_error(connection_)) {
                return std::nullopt;
            }
            pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&wait, 1, 100);
        }
        return std::nullopt;
    }

  private:
    XServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}

    bool connect() {
        connection_ = xcb_connect(display_.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) {
            return false;
        }
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        return true;
    }

    pid_t pid_;
    std::string display_;
    xcb_connection_t* connection_ = nullptr;
};

XServer* server() {
    static std::unique_ptr<XServer> running = XServer::start();
    return running.get();
}

// Exec to mapped window of one launch, in seconds; none when it never mapped.
std::optional<double> launch(const std::string& program, const std::string& settingsHome) {
    XServer& x = *server();
    x.drain();
    const auto begin = Clock::now();
    const auto child =
        spawn(program, {program},
              {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + settingsHome});
    if (!child) {
        return std::nullopt;
    }
    const auto mapped = x.nextMap();
    end(*child);
    if (!mapped) {
        return std::nullopt;
    }
    return std::chrono::duration<double>(*mapped - begin).count();
}

void BM_LaunchToMappedWindow(benchmark::State& state) {
    double bare = 0;
    double own = 0;
    for (auto _ : state) {
        // A first start each time: a settings folder nothing was written to.
        QTemporaryDir programSettings;
        QTemporaryDir bareSettings;
        const auto reference = launch(DELVER_BARE_WINDOW, bareSettings.path().toStdString());
        const auto program = launch(DELVER_PROGRAM, programSettings.path().toStdString());
        if (!reference || !program) {
            state.SkipWithError("a window was not mapped within a minute");
            return;
        }
        bare += *reference;
        own += *program;
        state.SetIterationTime(*program);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare * 1000 / runs;
    state.counters["over_bare"] = bare > 0 ? own / bare : 0;
}

}  // namespace

BENCHMARK(BM_LaunchToMappedWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (::access(xvfbPath, X_OK) != 0 || server() == nullptr) {
        std::fprintf(stderr, "SKIPPED: no Xvfb to launch the program on\n");
        return 77;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
