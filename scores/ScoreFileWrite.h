// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Putting new contents at the score file's name.
#pragma once

#include <string>

enum class WriteResult { Written, Failed, NoNewFile };

// Writes a new file beside the old one and renames it over it once it is
// completely on disk, so that a failure at any step leaves the old file as
// it was. The new file keeps the old one's permission bits, without
// set-user-id, set-group-id or sticky, and, where the rights allow it, its
// owner and group. NoNewFile when the folder takes no new file or no
// rename, although the old file itself may be writable. On a failure errno
// holds its reason.
WriteResult ReplaceScoreFile(const std::string& text);

// Rewrites the file where it stands, for a folder that takes no new file:
// on a failure half way the old contents are written back. On a failure
// errno holds its reason.
bool RewriteScoreFile(const std::string& text, const std::string& old);
