// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// pmskreel-verify-worker: one of the records server's verifier processes.
// It enters its sandbox once, then checks one replay after another from
// standard input, as skreel-sim --verify would, answering on standard
// output; it ends when its input does. Kept warm by the server, it pays
// the program's start once rather than for every run; each check runs in
// a process forked for it, so that no check sees what one before it left
// in the game's memory, and each has its own CPU time.
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/records/sandbox.h"
#include "app/records/verifier_protocol.h"
#include "replay/numbers.h"
#include "replay/replay_file.h"
#include "tools/sim/verify.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr,
                 "pmskreel-verify-worker: %s\n"
                 "usage: pmskreel-verify-worker [--memory-mb N] [--cpu-seconds N]\n"
                 "(started by pmskreel-records, which talks to it over its standard input "
                 "and output)\n",
                 why);
    return 2;
}

// What the check printed to standard error while it ran: each run's
// reasons go to a fresh file in memory standing in for it.
class CapturedErrors {
public:
    CapturedErrors() : saved_(dup(STDERR_FILENO)), file_(memfd_create("reasons", MFD_CLOEXEC)) {
        std::fflush(stderr);
        if (file_ >= 0) dup2(file_, STDERR_FILENO);
    }
    ~CapturedErrors() {
        if (saved_ >= 0) close(saved_);
        if (file_ >= 0) close(file_);
    }
    std::string Take() {
        std::fflush(stderr);
        if (saved_ >= 0) dup2(saved_, STDERR_FILENO);
        std::string text;
        char chunk[4096];
        if (file_ < 0 || lseek(file_, 0, SEEK_SET) != 0) return text;
        for (ssize_t got; (got = read(file_, chunk, sizeof chunk)) > 0;)
            text.append(chunk, std::size_t(got));
        return text;
    }

private:
    int saved_;
    int file_;
};

VerifierAnswer Check(const std::string& replay) {
    VerifierAnswer answer;
    char* out = nullptr;
    std::size_t size = 0;
    std::FILE* achieved = open_memstream(&out, &size);
    CapturedErrors errors;
    answer.status = achieved ? VerifyReplayText(replay, "the run", achieved) : 2;
    if (achieved) std::fclose(achieved);
    answer.reasons = errors.Take();
    if (out) answer.achieved.assign(out, size);
    std::free(out);
    return answer;
}

// The answer of a check run in a process of its own, which writes it to a
// file in memory for this one to read once it has ended in order.
VerifierAnswer CheckInProcess(const std::string& replay, long long cpuSeconds) {
    VerifierAnswer failed{kCheckOutOfBounds, "", ""};
    const int file = memfd_create("answer", MFD_CLOEXEC);
    if (file < 0) return failed;
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::string why;
        if (!EnterCheckSandbox(cpuSeconds, &why)) _exit(1);
        const VerifierAnswer answer = Check(replay);
        const bool written = WriteAll(file, &answer.status, sizeof answer.status) &&
                             WriteText(file, answer.achieved) && WriteText(file, answer.reasons);
        _exit(written ? 0 : 1);
    }
    int status = 0;
    const bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                       WEXITSTATUS(status) == 0;
    if (!ended) {
        // A check ended by its limits leaves the folder it played in.
        std::error_code ignored;
        for (const auto& left : std::filesystem::directory_iterator(".", ignored))
            std::filesystem::remove_all(left.path(), ignored);
    }
    VerifierAnswer answer;
    std::optional<std::string> achieved, reasons;
    if (ended && lseek(file, 0, SEEK_SET) == 0 &&
        ReadAll(file, &answer.status, sizeof answer.status))
        achieved = ReadText(file, kMostReplayBytes);
    if (achieved) reasons = ReadText(file, kMostReplayBytes);
    close(file);
    if (!reasons) return failed;
    answer.achieved = *achieved;
    answer.reasons = *reasons;
    return answer;
}

}  // namespace

int main(int argc, char** argv) {
    SandboxLimits limits;
    long long cpuSeconds = 10;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        const auto value =
            i + 1 < argc ? ParseNumber<long long>(argv[i + 1], 0, 1 << 20) : std::nullopt;
        if (!value) return Usage("each option takes a whole number");
        if (option == "--memory-mb")
            limits.memoryBytes = *value * 1024 * 1024;
        else if (option == "--cpu-seconds")
            cpuSeconds = std::max(1LL, *value);
        else
            return Usage(("unknown option " + option).c_str());
    }
    // The check plays in folders it makes under TMPDIR: a folder of this
    // process's own, made while it may still make one.
    std::string folder = (std::filesystem::temp_directory_path() / "skreel-verify-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("pmskreel-verify-worker: cannot make its folder");
        return 1;
    }
    setenv("TMPDIR", folder.c_str(), 1);
    if (chdir(folder.c_str()) != 0) {
        std::perror("pmskreel-verify-worker: cannot enter its folder");
        return 1;
    }
    // The game's text finds its fonts through fontconfig, whose start
    // (reading its configuration and caches) is most of a short check's
    // time: done once here, each check's process is forked with it done.
    FcInit();
    std::string why;
    if (!EnterSandbox(limits, &why)) {
        std::fprintf(stderr, "pmskreel-verify-worker: %s\n", why.c_str());
        return 1;
    }
    while (const auto replay = ReadText(STDIN_FILENO, kMostReplayBytes)) {
        const VerifierAnswer answer = CheckInProcess(*replay, cpuSeconds);
        if (!WriteAll(STDOUT_FILENO, &answer.status, sizeof answer.status) ||
            !WriteText(STDOUT_FILENO, answer.achieved) || !WriteText(STDOUT_FILENO, answer.reasons))
            break;
    }
    rmdir(folder.c_str());
    // Ended at once: a sanitizer's leak check at exit would need ptrace,
    // which the sandbox refuses, and would wait for it for ever.
    std::fflush(stdout);
    _exit(0);
}
