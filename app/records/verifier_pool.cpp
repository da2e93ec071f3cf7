// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/records/verifier_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "app/records/verifier_protocol.h"
#include "replay/replay_file.h"

// Lends a fixed set of child processes to the threads that call Verify, one replay to one process
// at a time. Verify takes a worker from idle_, sends the replay down one pipe and reads the answer
// from the other, then gives the worker back or ends it and starts a new one. The mutex guards
// only idle_: a worker taken out belongs to its caller, so its pipes need no lock.
extern char** environ;

namespace {

// Whether the descriptor has something to read before the deadline.
bool ReadableBefore(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // Worked out anew on each turn, so that signals interrupting poll do not lengthen the
        // wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd wanted{fd, POLLIN, 0};
        const int ready = poll(&wanted, 1, int(left.count()));
        // A closed pipe also counts as ready; the read that follows then finds the end of the
        // stream.
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

}  // namespace

VerifierPool::VerifierPool(VerifierSettings settings) : settings_(std::move(settings)) {
    // At least one worker, even for a setting of 0, or Take would wait for ever.
    for (int i = 0; i < std::max(1, settings_.workers); ++i) idle_.push_back(Start());
}

VerifierPool::~VerifierPool() {
    // Reaches only idle workers, so calls to Verify must have returned before the pool is
    // destroyed.
    for (Worker& worker : idle_) End(worker);
}

VerifierPool::Worker VerifierPool::Start() const {
    int toWorker[2], fromWorker[2];
    // Close-on-exec keeps one worker from inheriting the pipes of another, which would hold them
    // open after the server closes its ends. The dup2 copies made below for standard input and
    // output do not carry the flag.
    if (pipe2(toWorker, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    if (pipe2(fromWorker, O_CLOEXEC) != 0) {
        close(toWorker[0]);
        close(toWorker[1]);
        throw std::runtime_error("cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toWorker[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromWorker[1], STDOUT_FILENO);
    const std::string memory = std::to_string(settings_.memoryMegabytes);
    const std::string cpu = std::to_string(settings_.cpuSecondsPerRun);
    std::vector<char*> argv = {const_cast<char*>(settings_.program.c_str()),
                               const_cast<char*>("--memory-mb"),
                               const_cast<char*>(memory.c_str()),
                               const_cast<char*>("--cpu-seconds"),
                               const_cast<char*>(cpu.c_str()),
                               nullptr};
    Worker worker;
    // posix_spawn returns its error number instead of setting errno, hence strerror(failed) below.
    const int failed = posix_spawn(&worker.pid, settings_.program.c_str(), &actions, nullptr,
                                   argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The server must drop the worker's ends: while it held the writing end itself, a worker's
    // death would not show as the end of its output.
    close(toWorker[0]);
    close(fromWorker[1]);
    if (failed != 0) {
        close(toWorker[1]);
        close(fromWorker[0]);
        throw std::runtime_error("cannot start the verifier " + settings_.program + ": " +
                                 std::strerror(failed));
    }
    worker.input = toWorker[1];
    worker.output = fromWorker[0];
    return worker;
}

void VerifierPool::End(Worker& worker) {
    if (worker.input >= 0) close(worker.input);
    if (worker.output >= 0) close(worker.output);
    if (worker.pid > 0) {
        // Killed first so that waitpid cannot hang on a stuck worker; waitpid then clears the
        // zombie.
        kill(worker.pid, SIGKILL);
        waitpid(worker.pid, nullptr, 0);
    }
    // Back to -1 throughout, so ending the same worker twice does nothing.
    worker = Worker{};
}

VerifierPool::Worker VerifierPool::Take() {
    std::unique_lock<std::mutex> lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty(); });
    Worker worker = idle_.back();
    idle_.pop_back();
    return worker;
}

void VerifierPool::Give(Worker worker) {
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(worker);
    freed_.notify_one();
}

Verdict VerifierPool::Verify(const std::string& replay) {
    Worker worker = Take();
    // The worker's CPU limit ends a run that plays too long; the wall
    // clock catches one that waits instead, with room for a busy machine.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(3 * settings_.cpuSecondsPerRun + 5);
    VerifierAnswer answer;
    // Reads in the order the worker writes: status, achieved, reasons. The worker sends nothing
    // until its check is over, so the deadline is set on the status; 10 CPU seconds give 3 * 10 +
    // 5 = 35 s.
    const bool answered = WriteText(worker.input, replay) &&
                          ReadableBefore(worker.output, deadline) &&
                          ReadAll(worker.output, &answer.status, sizeof answer.status);
    std::optional<std::string> achieved, reasons;
    if (answered) achieved = ReadText(worker.output, kMostReplayBytes);
    if (achieved) reasons = ReadText(worker.output, kMostReplayBytes);
    // Each part is read only if the one before it came, so missing reasons stand for a failure at
    // any stage.
    if (!reasons) {
        // Not reused, since bytes left in its pipe would be taken for the answer to the next
        // replay.
        End(worker);
        try {
            Give(Start());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "pmskreel-records: %s\n", e.what());
        }
        return {Verdict::Kind::OutOfBounds, "", "the check ran out of its time or memory"};
    }
    // The whole answer has been read, so the worker is ready for another replay even if this check
    // ran out of bounds: that ended the check's own process, not the worker.
    Give(worker);
    if (answer.status == kCheckOutOfBounds)
        return {Verdict::Kind::OutOfBounds, "", "the check ran out of its time or memory"};
    const Verdict::Kind kind = answer.status == 0   ? Verdict::Kind::Match
                               : answer.status == 1 ? Verdict::Kind::Mismatch
                                                    : Verdict::Kind::Unplayable;
    return {kind, *achieved, *reasons};
}

// Goes by the running executable, not the working directory. For a server in /usr/bin it tries
// /usr/bin first, then names /usr/libexec/pmskreel without testing it, so a missing worker shows
// only when Start fails.
std::string DefaultVerifierProgram() {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path beside = self.parent_path() / "pmskreel-verify-worker";
    if (std::filesystem::exists(beside)) return beside.string();
    return (self.parent_path().parent_path() / "libexec/pmskreel/pmskreel-verify-worker").string();
}
