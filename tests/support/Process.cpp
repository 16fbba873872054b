// SPDX-License-Identifier: MIT
#include "Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

// Starts child processes with posix_spawnp and follows them to their end by polling waitpid. The
// exit status is kept once it has been collected, and the state queries, the destructor and
// RunCommand all go through WaitForExit. StartReportingReady adds a pipe on which the child
// announces that it is ready.
extern char** environ;

TProcess::TProcess(const std::vector<std::string>& argv, const std::string& outputFile, int extraFd,
                   int inputFd) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        // The actions run in the order they are added, so descriptor 1 is already the file when 2
        // is made a copy of it.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
    if (inputFd >= 0) posix_spawn_file_actions_adddup2(&actions, inputFd, 0);
    // The child starts with no signal blocked, whatever this process blocks.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    const int failed = posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + argv[0]);
}

TProcess::~TProcess() {
    // Running also collects a child that has just ended, so the signal goes only to a pid that is
    // still this child's.
    if (Running()) {
        kill(pid_, SIGKILL);
        // Collects the killed child, which would otherwise stay as a zombie.
        WaitForExit(std::chrono::seconds(10));
    }
}

bool TProcess::Running() {
    return !WaitForExit(std::chrono::milliseconds(0));
}

std::optional<int> TProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // waitpid gives a child's status once, so later calls answer from status_. With a zero timeout
    // the child is still asked one time before the deadline is looked at.
    while (!status_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

int RunCommand(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
    TProcess process(argv);
    // On a timeout this gives -1, and the destructor of process then kills the command.
    return process.WaitForExit(timeout).value_or(-1);
}

std::unique_ptr<TProcess> StartReportingReady(const std::vector<std::string>& argv,
                                              const std::string& outputFile, const char* what,
                                              std::string& line) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error(std::string("cannot make a pipe for ") + what);
    auto child = std::make_unique<TProcess>(argv, outputFile, pipeEnds[1]);
    // With this copy of the write end closed, the read below can see end of file when the child
    // ends without reporting.
    close(pipeEnds[1]);
    line.clear();
    pollfd readable{pipeEnds[0], POLLIN, 0};
    char c = 0;
    while (poll(&readable, 1, 30000) == 1 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') line += c;
    close(pipeEnds[0]);
    // A line counts only with its newline; when this throws, child is destroyed and the process
    // killed with it.
    if (line.empty() || c != '\n')
        throw std::runtime_error(std::string(what) + " did not start (see " + outputFile + ")");
    return child;
}
