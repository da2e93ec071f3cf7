// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/records/verifier_protocol.h"

#include <unistd.h>

#include <cerrno>

// Moves whole messages over a descriptor, looping because a pipe may pass fewer bytes than asked
// and retrying when a signal interrupts. A text travels as an 8-byte length in the machine's own
// byte order and then its bytes, so "hello" takes 13.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t done = write(fd, at, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        at += done;
        size -= std::size_t(done);
    }
    return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t done = read(fd, at, size);
        if (done < 0 && errno == EINTR) continue;
        // Zero is the end of the stream, a failure even when part of the data has come.
        if (done <= 0) return false;
        at += done;
        size -= std::size_t(done);
    }
    return true;
}

bool WriteText(int fd, const std::string& text) {
    const std::uint64_t size = text.size();
    return WriteAll(fd, &size, sizeof size) && WriteAll(fd, text.data(), text.size());
}

std::optional<std::string> ReadText(int fd, std::size_t most) {
    std::uint64_t size = 0;
    // The length is tested before the string is allocated, so a wrong one cannot claim more than
    // `most` bytes.
    if (!ReadAll(fd, &size, sizeof size) || size > most) return std::nullopt;
    std::string text(std::size_t(size), '\0');
    if (!ReadAll(fd, text.data(), text.size())) return std::nullopt;
    return text;
}
