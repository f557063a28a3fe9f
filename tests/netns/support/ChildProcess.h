#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace delver::netns {

// A program started by a test, with its standard output readable line by line (its standard
// error goes to the test's). It is stopped when this object goes, and it gets SIGTERM if the test
// process dies first, so nothing a test starts outlives it.
class ChildProcess {
  public:
    // Starts argv[0], searched in PATH. Throws std::system_error when it cannot be started.
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // The next line of output without its line break; nothing when none came in time (stretched by
    // test::watchdog) or the output ended.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);

    // Asks the program to end (SIGTERM), waits up to `grace` (stretched likewise), then kills it;
    // gives its wait status.
    // Later calls give the same status.
    int stop(std::chrono::milliseconds grace = std::chrono::seconds(3));

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
    std::optional<int> status_;
};

}  // namespace delver::netns
