// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/records/sandbox.h"

#include <sched.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// What the game needs to play a replay headless: memory, its threads,
// clocks, and the score file in the folder it plays in; and what the
// verifier needs to fork a process for each check and wait for it.
// Nothing that opens a socket, starts a program, or reaches another
// process.
constexpr int kAllowed[] = {
    SCMP_SYS(read),
    SCMP_SYS(write),
    SCMP_SYS(readv),
    SCMP_SYS(writev),
    SCMP_SYS(pread64),
    SCMP_SYS(pwrite64),
    SCMP_SYS(close),
    SCMP_SYS(fstat),
    SCMP_SYS(newfstatat),
    SCMP_SYS(statx),
    SCMP_SYS(lseek),
    SCMP_SYS(openat),
    SCMP_SYS(mkdir),
    SCMP_SYS(mkdirat),
    SCMP_SYS(unlink),
    SCMP_SYS(unlinkat),
    SCMP_SYS(rename),
    SCMP_SYS(renameat),
    SCMP_SYS(renameat2),
    SCMP_SYS(rmdir),
    SCMP_SYS(chdir),
    SCMP_SYS(fchdir),
    SCMP_SYS(getcwd),
    SCMP_SYS(getdents64),
    SCMP_SYS(fsync),
    SCMP_SYS(fdatasync),
    SCMP_SYS(ftruncate),
    SCMP_SYS(fcntl),
    SCMP_SYS(access),
    SCMP_SYS(faccessat),
    SCMP_SYS(faccessat2),
    SCMP_SYS(readlink),
    SCMP_SYS(readlinkat),
    SCMP_SYS(memfd_create),
    SCMP_SYS(mmap),
    SCMP_SYS(munmap),
    SCMP_SYS(mremap),
    SCMP_SYS(mprotect),
    SCMP_SYS(madvise),
    SCMP_SYS(brk),
    SCMP_SYS(rt_sigaction),
    SCMP_SYS(rt_sigprocmask),
    SCMP_SYS(rt_sigreturn),
    SCMP_SYS(sigaltstack),
    SCMP_SYS(futex),
    SCMP_SYS(set_robust_list),
    SCMP_SYS(rseq),
    SCMP_SYS(sched_yield),
    SCMP_SYS(sched_getaffinity),
    SCMP_SYS(getpid),
    SCMP_SYS(gettid),
    SCMP_SYS(getuid),
    SCMP_SYS(geteuid),
    SCMP_SYS(getgid),
    SCMP_SYS(getegid),
    SCMP_SYS(clock_gettime),
    SCMP_SYS(clock_getres),
    SCMP_SYS(clock_nanosleep),
    SCMP_SYS(nanosleep),
    SCMP_SYS(gettimeofday),
    SCMP_SYS(getrandom),
    SCMP_SYS(getrusage),
    SCMP_SYS(prlimit64),
    SCMP_SYS(getrlimit),
    SCMP_SYS(setrlimit),
    SCMP_SYS(poll),
    SCMP_SYS(ppoll),
    SCMP_SYS(exit),
    SCMP_SYS(exit_group),
    SCMP_SYS(uname),
    SCMP_SYS(ioctl),
    SCMP_SYS(dup),
    SCMP_SYS(dup2),
    SCMP_SYS(dup3),
    SCMP_SYS(wait4),
    SCMP_SYS(seccomp),
    SCMP_SYS(pipe2),
    SCMP_SYS(flock),
};

bool Failed(const char* what, int code, std::string* why) {
    *why = std::string(what) + ": " + std::strerror(code);
    return false;
}

bool Limit(int resource, rlim_t soft, rlim_t hard, std::string* why) {
    const rlimit limit{soft, hard};
    if (setrlimit(resource, &limit) != 0) return Failed("cannot limit the verifier", errno, why);
    return true;
}

using Filter = std::unique_ptr<void, void (*)(scmp_filter_ctx)>;

// A condition on a call's first argument, as the SCMP_A0 macro makes one
// in C.
scmp_arg_cmp FirstArgument(scmp_compare op, scmp_datum_t a, scmp_datum_t b = 0) {
    return scmp_arg_cmp{0, op, a, b};
}

Filter NewFilter(std::uint32_t otherwise) {
    return Filter(seccomp_init(otherwise), &seccomp_release);
}

}  // namespace

bool EnterSandbox(const SandboxLimits& limits, std::string* why) {
    if (PMSKREEL_SANDBOX_LIMITS_MEMORY && limits.memoryBytes > 0 &&
        !Limit(RLIMIT_AS, rlim_t(limits.memoryBytes), rlim_t(limits.memoryBytes), why))
        return false;
    if (!Limit(RLIMIT_FSIZE, rlim_t(limits.fileBytes), rlim_t(limits.fileBytes), why) ||
        !Limit(RLIMIT_CORE, 0, 0, why))
        return false;

    // Refused calls fail with EPERM rather than killing the verifier, so
    // that a game that tries one reports a failed check instead of a crash.
    Filter filter = NewFilter(SCMP_ACT_ERRNO(EPERM));
    if (!filter) return Failed("cannot make the system-call filter", ENOMEM, why);
    for (const int call : kAllowed) {
        const int code = seccomp_rule_add(filter.get(), SCMP_ACT_ALLOW, call, 0);
        if (code < 0) return Failed("cannot allow a system call", -code, why);
    }
    // The check's process may only take a death signal and a stricter filter.
    const scmp_arg_cmp deathSignal = FirstArgument(SCMP_CMP_EQ, PR_SET_PDEATHSIG);
    const scmp_arg_cmp noNewPrivileges = FirstArgument(SCMP_CMP_EQ, PR_SET_NO_NEW_PRIVS);
    int code =
        seccomp_rule_add_array(filter.get(), SCMP_ACT_ALLOW, SCMP_SYS(prctl), 1, &deathSignal);
    if (code == 0)
        code = seccomp_rule_add_array(filter.get(), SCMP_ACT_ALLOW, SCMP_SYS(prctl), 1,
                                      &noNewPrivileges);
    if (code == 0) code = seccomp_rule_add(filter.get(), SCMP_ACT_ALLOW, SCMP_SYS(clone), 0);
    // clone3 hides its flags from a filter: the C library falls back to
    // clone when it is not there.
    if (code == 0)
        code = seccomp_rule_add(filter.get(), SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0);
    if (code == 0) code = seccomp_load(filter.get());
    if (code < 0) return Failed("cannot install the system-call filter", -code, why);
    return true;
}

bool EnterCheckSandbox(long long cpuSeconds, std::string* why) {
    // SIGXCPU at the soft limit, SIGKILL a second later should it be caught.
    if (!Limit(RLIMIT_CPU, rlim_t(cpuSeconds), rlim_t(cpuSeconds + 1), why)) return false;
    // Added to the verifier's filter, which still holds: threads only.
    Filter filter = NewFilter(SCMP_ACT_ALLOW);
    if (!filter) return Failed("cannot make the system-call filter", ENOMEM, why);
    const scmp_arg_cmp newProcess = FirstArgument(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0);
    int code = seccomp_rule_add_array(filter.get(), SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1,
                                      &newProcess);
    if (code == 0) code = seccomp_rule_add(filter.get(), SCMP_ACT_ERRNO(EPERM), SCMP_SYS(prctl), 0);
    if (code == 0) code = seccomp_load(filter.get());
    if (code < 0) return Failed("cannot install the check's system-call filter", -code, why);
    return true;
}
