/*
 * Starts a program with fork and execvp, with its standard output on a pipe, then reads that
 * output line by line and ends the program with SIGTERM followed by SIGKILL. The constructor sets
 * pid_ and output_. readLine keeps partial reads in pending_ between calls. stop caches the wait
 * status in status_, so the destructor can call it again after a test already did.
 */
#include "tests/netns/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "tests/support/Watchdog.h"

namespace delver::netns {

namespace {

// Reads errno at the moment of the call, which is why the fork error is built before the pipe ends
// are closed.
std::system_error lastError(const char* what) {
    return std::system_error(errno, std::generic_category(), what);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        throw std::system_error(EINVAL, std::generic_category(), "no program to start");
    }
    // The pointers refer into argv's strings and are built before fork, so the child only has to
    // call execvp with them.
    std::vector<char*> arguments;
    for (const auto& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    int pipeEnds[2];
    // O_CLOEXEC keeps both ends out of any program this process or the child execs; the stdout
    // copy made by dup2 does not carry the flag, so it survives exec.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw lastError("pipe");
    }
    // Taken before fork, so the child can tell whether the parent died before PR_SET_PDEATHSIG was
    // set.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        const auto error = lastError("fork");
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        throw error;
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that is already gone can no longer trigger the death signal, so the child ends
        // instead of running unwatched.
        if (getppid() != parent) {
            _exit(127);
        }
        dup2(pipeEnds[1], STDOUT_FILENO);
        execvp(arguments[0], arguments.data());
        // Reached only when execvp fails.
        _exit(127);
    }
    // Closing the parent's write end lets read report end of output once the child's copy closes.
    close(pipeEnds[1]);
    pid_ = pid;
    output_ = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    stop();
    if (output_ >= 0) {
        close(output_);
    }
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
    // One deadline covers the whole call, so several partial reads share a single timeout.
    const auto deadline = std::chrono::steady_clock::now() + test::watchdog(timeout);
    while (true) {
        // Complete lines already buffered are returned before any poll. For example, reading
        // "a\nb" gives "a" and leaves "b" until its newline comes; a last line without a newline
        // is never returned.
        const auto end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || output_ < 0) {
            return std::nullopt;
        }
        pollfd entry{output_, POLLIN, 0};
        const int ready = poll(&entry, 1, static_cast<int>(left.count()));
        // An interrupted poll is retried with whatever time is left.
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        char chunk[512];
        const ssize_t count = read(output_, chunk, sizeof chunk);
        // A count of 0 means the child's output ended; text still buffered stays in pending_.
        if (count <= 0) {
            return std::nullopt;
        }
        pending_.append(chunk, static_cast<std::size_t>(count));
    }
}

int ChildProcess::stop(std::chrono::milliseconds grace) {
    // Returns the cached status after an earlier stop, or 0 when no process was started.
    if (status_ || pid_ < 0) {
        return status_.value_or(0);
    }
    int status = 0;
    // A program that already exited is reaped without being signalled.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return status;
    }
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + test::watchdog(grace);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // After the grace period, the program is killed and reaped with a blocking wait.
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    status_ = status;
    return status;
}

}  // namespace delver::netns
