// Launch to a shown window: the time from starting a process to the main window's first frame
// painted, offscreen, without pressing Start. Each launch is a process of its own (this program
// run again with --launch-child), so loading the libraries and Qt's plugins, fonts and
// translations counts as it does for a user; the child takes the program's own steps
// (ui/main.cpp) and tells the parent through a pipe once the first frame is painted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ProgramStart.h"

extern char** environ;

namespace {

constexpr const char* childFlag = "--launch-child";
constexpr const char* reportVariable = "DELVER_LAUNCH_REPORT_FD";

// Reports once the window's first paint has ended (the timer runs after the paint event).
class FirstFrame : public QObject {
  public:
    FirstFrame(QWidget& window, int report) : report_(report) { window.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                const char shown = 1;
                if (::write(report_, &shown, 1) != 1) {
                    std::perror("launch report");
                }
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    int report_;
    bool seen_ = false;
};

// The program's steps, as ui/main.cpp takes them.
int runChild(int argc, char** argv) {
    const char* report = std::getenv(reportVariable);
    if (report == nullptr) {
        return 2;
    }
    QApplication qtApplication(argc, argv);
    delver::ui::prepareProgram();
    delver::ui::Application application;
    FirstFrame frame(application.mainWindow(), std::atoi(report));
    application.showMainWindow();
    return QApplication::exec();
}

std::string selfPath() {
    std::vector<char> path(4096);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

void BM_LaunchToShownWindow(benchmark::State& state) {
    // Settings of a first start, offscreen: nothing of the machine's user is read or written.
    QTemporaryDir config;
    const std::string program = selfPath();
    for (auto _ : state) {
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        // The write end stays open across exec in the child alone.
        const int childEnd = ::fcntl(pipeEnds[1], F_DUPFD, 3);
        std::vector<std::string> settings = {
            "QT_QPA_PLATFORM=offscreen",
            "XDG_CONFIG_HOME=" + config.path().toStdString(),
            std::string(reportVariable) + "=" + std::to_string(childEnd),
        };
        std::vector<char*> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (std::strncmp(*variable, "QT_QPA_PLATFORM=", 16) != 0 &&
                std::strncmp(*variable, "XDG_CONFIG_HOME=", 16) != 0) {
                environment.push_back(*variable);
            }
        }
        for (std::string& setting : settings) {
            environment.push_back(setting.data());
        }
        environment.push_back(nullptr);
        std::string name = "bench_launch";
        std::string flag = childFlag;
        char* arguments[] = {name.data(), flag.data(), nullptr};

        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        const int spawned =
            ::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data());
        ::close(childEnd);
        ::close(pipeEnds[1]);
        char shown = 0;
        const bool reported = spawned == 0 && ::read(pipeEnds[0], &shown, 1) == 1;
        const auto end = std::chrono::steady_clock::now();
        ::close(pipeEnds[0]);
        int status = 0;
        if (spawned == 0) {
            ::waitpid(child, &status, 0);
        }
        if (!reported) {
            state.SkipWithError("the program did not show its window");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

}  // namespace

BENCHMARK(BM_LaunchToShownWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], childFlag) == 0) {
        return runChild(argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
