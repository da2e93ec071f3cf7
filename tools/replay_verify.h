// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// skreel-sim --verify: plays a replay headless, from the score records it
// started with, and compares what the run achieved with what the file
// claims.
#pragma once

#include <cstdio>
#include <string>

// 0 when the run matches its claims, 1 when it does not, 2 when the file
// is malformed or cannot be checked. What the run achieved goes to out,
// the reasons for 1 and 2 to standard error.
int VerifyReplay(const char* path, std::FILE* out);
// The same for a replay already in memory, `name` naming it in messages:
// a records server checks what it was sent without writing it anywhere.
int VerifyReplayText(const std::string& text, const char* name, std::FILE* out);
