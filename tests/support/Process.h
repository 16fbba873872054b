// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A child process started from an argument list (the program is looked up in PATH), with its
// standard output and error going to a file when one is given.
class TProcess {
public:
    // extraFd, when not negative, is handed to the child as its descriptor 3; inputFd as its
    // standard input.
    explicit TProcess(const std::vector<std::string>& argv, const std::string& outputFile = {},
                      int extraFd = -1, int inputFd = -1);
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;
    // Kills a child that is still running.
    ~TProcess();

    pid_t Pid() const { return pid_; }
    // The exit status (128 + signal number for a child killed by a signal), or nothing if it
    // has not ended within the timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    bool Running();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Starts a child that writes one line to its descriptor 3 once it accepts clients (as Xvfb
// -displayfd and dbus-daemon --print-address do) and waits up to 30 s for that line, which is
// left in `line` without its newline; throws, naming `what`, when none comes.
std::unique_ptr<TProcess> StartReportingReady(const std::vector<std::string>& argv,
                                              const std::string& outputFile, const char* what,
                                              std::string& line);

// Runs a command to its end and gives its exit status; a command that outlives the timeout is
// killed and counts as failed.
int RunCommand(const std::vector<std::string>& argv,
               std::chrono::milliseconds timeout = std::chrono::seconds(60));
