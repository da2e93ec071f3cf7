// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The server's verifier processes (pmskreel-verify-worker), started before
// the first request and kept warm. A replay goes to whichever is free; one
// that outlives its time, or dies, is ended and replaced, and the run is
// refused.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

struct VerifierSettings {
    std::string program;  // the worker's executable
    int workers = 2;
    long long cpuSecondsPerRun = 10;
    long long memoryMegabytes = 256;  // 0: no limit
};

struct Verdict {
    enum class Kind { Match, Mismatch, Unplayable, OutOfBounds } kind = Kind::Unplayable;
    std::string achieved;  // the run's won, top20 and end lines
    std::string reasons;
};

class VerifierPool {
public:
    // Throws std::runtime_error when no worker can be started.
    explicit VerifierPool(VerifierSettings settings);
    ~VerifierPool();
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

    Verdict Verify(const std::string& replay);

private:
    struct Worker {
        pid_t pid = -1;
        int input = -1;   // its standard input
        int output = -1;  // its standard output
    };
    Worker Start() const;
    static void End(Worker& worker);
    Worker Take();
    void Give(Worker worker);

    VerifierSettings settings_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<Worker> idle_;
};

// The worker beside the running program (the build and `cmake --install`
// both put it there), or in ../libexec/pmskreel/ from it.
std::string DefaultVerifierProgram();
