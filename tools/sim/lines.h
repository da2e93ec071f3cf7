// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The lines of skreel-sim's script, read from a file descriptor without
// ever holding more than a bounded line, and without waiting long: the
// program looks for a signal between two waits.
#pragma once

#include <string>

class ScriptLines {
public:
    // Longer lines are refused, so that an endless one costs no memory.
    static constexpr std::size_t kMostLineBytes = 64 * 1024;

    enum class Result {
        Line,       // *line holds the next line, without its line end
        TooLong,    // the next line is longer than kMostLineBytes
        NotYet,     // nothing came within the wait, or a signal came
        End,        // no more lines
        ReadError,  // the input cannot be read; *line holds why
    };

    explicit ScriptLines(int fd) : fd_(fd) {}

    // Waits at most waitMs for the rest of the next line.
    Result Next(std::string* line, int waitMs);
    // The line Next last returned, counted from 1.
    int lineNumber() const { return lineNumber_; }

private:
    bool ExtractLine(std::string* line);

    int fd_;
    std::string pending_;  // read, not yet handed out
    bool ended_ = false;
    int lineNumber_ = 0;
};
