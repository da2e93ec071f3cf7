// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// How the server and its verifier processes talk over a pair of pipes: the
// server sends a replay as a length and its bytes; the verifier answers
// with the check's exit status (as skreel-sim --verify gives it), what the
// run achieved and the reasons it printed, each a length and its bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Whole writes and reads on a descriptor; false when it is closed or fails.
bool WriteAll(int fd, const void* data, std::size_t size);
bool ReadAll(int fd, void* data, std::size_t size);

bool WriteText(int fd, const std::string& text);
// nullopt at the end of the stream, on a fault, or past `most` bytes.
std::optional<std::string> ReadText(int fd, std::size_t most);

// The status of a check that ran out of its CPU time or memory, or died.
constexpr std::int32_t kCheckOutOfBounds = 3;

struct VerifierAnswer {
    std::int32_t status = 2;
    std::string achieved;  // the check's standard output
    std::string reasons;   // its standard error
};
