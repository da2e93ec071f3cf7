// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The verifier's sandbox, entered by a child of the test: what a replay's
// check may not do fails, what it needs still works.
#include "app/records/sandbox.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

namespace {

// The exit status of a child that entered both sandboxes, as a check
// does, and then ran `probe`; 200 and up for a signal.
int InSandbox(const std::function<int()>& probe, SandboxLimits limits = {},
              long long cpuSeconds = 10) {
    // The limits land on the child alone, so the test process can still fork for the next probe.
    const pid_t child = fork();
    if (child == 0) {
        std::string why;
        // 100 marks a sandbox that could not be entered, apart from a probe's own 0 or 1. `_exit`
        // skips the exit handlers and stdio buffers copied from the test process.
        if (!EnterSandbox(limits, &why) || !EnterCheckSandbox(cpuSeconds, &why)) _exit(100);
        _exit(probe());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by signal 9 gives 209, so probes must return less than 200 to stay distinct.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}

TEST(Sandbox, RefusesTheNetworkProgramsAndNewProcesses) {
    const struct {
        const char* what;
        // Returns 0 when the call was refused and 1 when it went through or, where errno is
        // checked, failed for another reason.
        std::function<int()> probe;
    } refused[] = {
        {"a socket", [] { return socket(AF_INET, SOCK_STREAM, 0) < 0 && errno == EPERM ? 0 : 1; }},
        {"a local socket",
         [] { return socket(AF_UNIX, SOCK_STREAM, 0) < 0 && errno == EPERM ? 0 : 1; }},
        {"another program",
         [] {
             char* const argv[] = {const_cast<char*>("/bin/true"), nullptr};
             return execv("/bin/true", argv) < 0 && errno == EPERM ? 0 : 1;
         }},
        {"a new process",
         [] {
             const pid_t pid = fork();
             // Were the fork allowed, the grandchild must leave here and not run on into the
             // probe's return.
             if (pid == 0) _exit(0);
             return pid < 0 ? 0 : 1;
         }},
        {"a signal to another process", [] { return kill(1, 0) < 0 && errno == EPERM ? 0 : 1; }},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(InSandbox(r.probe), 0);
    }
}

TEST(Sandbox, LetsTheCheckPlayWithThreadsAndItsScoreFile) {
    EXPECT_EQ(InSandbox([] {
                  int seen = 0;
                  std::thread helper([&] { seen = 1; });
                  helper.join();
                  {
                      std::ofstream scores("sandbox-test.Scr");
                      scores << "0 \r\n";
                  }
                  std::ifstream back("sandbox-test.Scr");
                  std::string line;
                  // getline drops the "\n" but keeps the "\r", hence the "0 \r" compared below.
                  std::getline(back, line);
                  std::remove("sandbox-test.Scr");
                  return seen == 1 && line == "0 \r" ? 0 : 1;
              }),
              0);
}

TEST(Sandbox, EndsAPieceOfWorkThatOutrunsItsCpuTime) {
    const int status = InSandbox(
        [] {
            // volatile makes each step a real load and store, so the loop cannot be optimised away
            // and burns CPU time.
            volatile unsigned long spin = 0;
            while (spin != ~0UL) spin = spin + 1;
            return 0;
        },
        {}, 1);
    EXPECT_EQ(status, 200 + SIGXCPU);
}

#if PMSKREEL_SANDBOX_LIMITS_MEMORY
TEST(Sandbox, RefusesMemoryBeyondItsLimit) {
    SandboxLimits limits;
    // 64 << 20 is 67,108,864 bytes; the probe asks for twice that in one block, too much however
    // little the child already uses.
    limits.memoryBytes = 64LL << 20;
    EXPECT_EQ(InSandbox(
                  [] {
                      void* block = std::malloc(std::size_t(128) << 20);
                      return block == nullptr ? 0 : 1;
                  },
                  limits),
              0);
}
#endif

}  // namespace
