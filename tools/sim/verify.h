// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// skreel-sim --verify: the check of a replay (CheckReplay) with this
// program under it, a script played as skreel-sim plays any.
#pragma once

#include <cstdio>

// As CheckReplay: 0 match, 1 mismatch, 2 malformed or not checkable.
int VerifyReplay(const char* path, std::FILE* out);
