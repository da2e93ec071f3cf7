// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tools/sim/lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t kReadBytes = 16 * 1024;

}  // namespace

bool ScriptLines::ExtractLine(std::string* line) {
    const std::size_t end = pending_.find('\n');
    if (end == std::string::npos) return false;
    line->assign(pending_, 0, end);
    pending_.erase(0, end + 1);
    return true;
}

ScriptLines::Result ScriptLines::Next(std::string* line, int waitMs) {
    for (;;) {
        if (ExtractLine(line)) {
            ++lineNumber_;
            return Result::Line;
        }
        // Reached only when no line end is pending. A read starts with at most 65536 bytes held
        // and adds at most 16384, so the buffer never exceeds 81920 bytes.
        if (pending_.size() > kMostLineBytes) {
            ++lineNumber_;
            pending_.clear();
            ended_ = true;  // what follows is the rest of that line
            return Result::TooLong;
        }
        // Text left without a final line end still counts as a line; the call after it returns
        // End. The swap puts the caller's old text into pending_, hence the clear.
        if (ended_) {
            if (pending_.empty()) return Result::End;
            ++lineNumber_;
            line->swap(pending_);
            pending_.clear();
            return Result::Line;
        }
        pollfd input{fd_, POLLIN, 0};
        const int ready = poll(&input, 1, waitMs);
        if (ready == 0 || (ready < 0 && errno == EINTR)) return Result::NotYet;
        char buffer[kReadBytes];
        // When poll fails, read is skipped so that errno still holds poll's error for the checks
        // below.
        const ssize_t n = ready < 0 ? -1 : read(fd_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return Result::NotYet;
        if (n < 0) {
            *line = std::strerror(errno);
            ended_ = true;
            pending_.clear();
            return Result::ReadError;
        }
        // The loop goes round once more, to hand out a leftover or return End.
        if (n == 0) ended_ = true;
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}
