// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Runs a program as a child process, with pipes on its standard input and output and a file for
// its standard error. The constructor forks, StartChild turns the child into the program, and the
// parent keeps the far ends of both pipes. Output is gathered in output_ only while WaitForOutput
// or Wait calls ReadOutput, so Output() does not grow by itself. Wait collects the end of the
// program and sets ended_, after which pid_ is no longer signalled. Time limits are deadlines on
// the steady clock, which changes of the system time do not move.
int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() < 0 ? 0 : int(left.count());
}

// Goes through microseconds so that fractions of a second count: 0.25 becomes 250000.
Clock::time_point After(double seconds) {
    return Clock::now() + std::chrono::microseconds(long(seconds * 1e6));
}

// Counts matches that do not overlap: "aa" is found twice in "aaaa". `part` must not be empty, or
// the search would never move on.
std::size_t Count(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Runs in the child between fork and exec: only plain system calls.
[[noreturn]] void StartChild(const Launch& launch, int input, int output, int errors,
                             const std::vector<char*>& argv) {
    // The copies made by dup2 stay open across exec, while the pipe ends themselves are
    // close-on-exec. Otherwise the program would hold the write end of its own input and never see
    // it end.
    dup2(input, 0);
    dup2(output, 1);
    dup2(errors, 2);
    // Status 126 tells a directory that cannot be entered from 127, a command that cannot be
    // started.
    if (chdir(launch.directory.c_str()) != 0) _exit(126);
    for (const std::string& setting : launch.environment) {
        // Splits at the first equals sign, so A=b=c sets A to b=c.
        const std::size_t equals = setting.find('=');
        if (equals == std::string::npos)
            unsetenv(setting.c_str());
        else
            setenv(setting.substr(0, equals).c_str(), setting.c_str() + equals + 1, 1);
    }
    // A test runner may ignore these; the program under test must not inherit that.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    execvp(argv[0], argv.data());
    _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const Launch& launch) {
    // A program that ends early must not take the test with it.
    signal(SIGPIPE, SIG_IGN);
    // The program reads in[0] and writes out[1]; the test keeps in[1] and out[0].
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    const int errors =
        open(launch.errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (errors < 0) throw std::runtime_error("cannot create " + launch.errorsFile.string());
    // argv points into this copy, so `words` must stay unchanged until the fork; execvp needs the
    // null pointer at the end.
    std::vector<std::string> words = launch.command;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) StartChild(launch, in[0], out[1], errors, argv);
    // The parent must give up the child's ends: with its own out[1] open, reading out[0] would
    // never report the end of the output.
    close(in[0]);
    close(out[1]);
    close(errors);
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    input_ = in[1];
    outputPipe_ = out[0];
}

ChildProcess::~ChildProcess() {
    // Once the child has been waited for, its number may belong to another process, so only a
    // child not yet collected is killed.
    if (!ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (input_ >= 0) close(input_);
    if (outputPipe_ >= 0) close(outputPipe_);
}

void ChildProcess::Write(std::string_view text) {
    while (input_ >= 0 && !text.empty()) {
        // A pipe may take only part of the text; the loop goes on with the rest.
        const ssize_t n = write(input_, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the program no longer reads
        text.remove_prefix(std::size_t(n));
    }
}

void ChildProcess::CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

ChildProcess::Read ChildProcess::ReadOutput(int timeoutMs) {
    if (outputPipe_ < 0) return Read::Closed;
    pollfd p{outputPipe_, POLLIN, 0};
    // A timeout and an interrupted poll both count as nothing; the callers loop under their own
    // deadline.
    if (poll(&p, 1, timeoutMs) <= 0) return Read::Nothing;
    char buffer[65536];
    const ssize_t n = read(outputPipe_, buffer, sizeof buffer);
    if (n <= 0) {
        close(outputPipe_);
        outputPipe_ = -1;
        return Read::Closed;
    }
    output_.append(buffer, std::size_t(n));
    return Read::Data;
}

bool ChildProcess::WaitForOutput(std::string_view text, double seconds, int times) {
    const auto deadline = After(seconds);
    // Counts over all output so far, so text that came before the call is found without waiting.
    while (Count(output_, text) < std::size_t(times)) {
        if (RemainingMs(deadline) == 0 || ReadOutput(RemainingMs(deadline)) == Read::Closed)
            return false;
    }
    return true;
}

void ChildProcess::Signal(int signal) {
    if (!ended_) kill(pid_, signal);
}

Ending ChildProcess::Wait(double seconds) {
    // A program that reads its input to the end would otherwise not finish.
    CloseInput();
    const auto deadline = After(seconds);
    int raw = 0;
    rusage usage{};
    while (wait4(pid_, &raw, WNOHANG, &usage) == 0) {
        if (RemainingMs(deadline) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            ended_ = true;
            return Ending{};
        }
        // Keep draining, so that a program writing a lot is never stuck.
        if (ReadOutput(20) == Read::Closed)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ended_ = true;
    // The last output may still sit in the pipe after the program has ended. A timeout of 0 takes
    // what is there without waiting for a descendant that holds the pipe open.
    while (ReadOutput(0) == Read::Data) {
    }
    Ending ending;
    ending.exited = WIFEXITED(raw);
    ending.status = ending.exited ? WEXITSTATUS(raw) : -1;
    ending.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    ending.peakKilobytes = usage.ru_maxrss;
    return ending;
}

std::string Describe(const Ending& ending) {
    // Wait returns a default Ending at the time limit, so neither an exit nor a signal means the
    // limit was reached.
    if (ending.exited) return "exited with status " + std::to_string(ending.status);
    if (ending.signal != 0) return "killed by signal " + std::to_string(ending.signal);
    return "still running at the time limit, killed";
}
