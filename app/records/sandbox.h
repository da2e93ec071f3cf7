// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What a verifier process gives up before it reads its first replay: a
// replay is data from anyone, and the game playing it must not be able to
// reach the network, start programs, signal other processes or grow
// without bound, even if a fault in it could be led astray.
#pragma once

#include <string>

// The sanitizer build maps its shadow memory far beyond any limit of the
// address space, so only the other builds hold the verifier to one.
#if defined(__SANITIZE_ADDRESS__)
#define PMSKREEL_SANDBOX_LIMITS_MEMORY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PMSKREEL_SANDBOX_LIMITS_MEMORY 0
#endif
#endif
#ifndef PMSKREEL_SANDBOX_LIMITS_MEMORY
#define PMSKREEL_SANDBOX_LIMITS_MEMORY 1
#endif

struct SandboxLimits {
    long long memoryBytes = 256LL * 1024 * 1024;  // address space; 0: none
    long long fileBytes = 1024 * 1024;            // the score file it writes
};

// The verifier's own sandbox: sets the limits and installs the system-call
// allow-list, which still lets it fork the process that plays each replay;
// false with *why set when either cannot be had.
bool EnterSandbox(const SandboxLimits& limits, std::string* why);

// The sandbox of one replay's check, in a process forked for it inside
// the verifier's: no new process either, and `cpuSeconds` of CPU, past
// which the kernel ends it.
bool EnterCheckSandbox(long long cpuSeconds, std::string* why);
