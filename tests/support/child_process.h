// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A program run by a test while the test goes on: its standard input fed
// piece by piece, its standard output watched as it comes, signals sent at
// chosen moments, and its end awaited with a time limit.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct Launch {
    // The command and its arguments; the first word is looked up on PATH.
    std::vector<std::string> command;
    std::filesystem::path directory;       // the current directory of the run
    std::vector<std::string> environment;  // NAME=VALUE to set, NAME alone to unset
    std::filesystem::path errorsFile;      // where standard error goes
};

struct Ending {
    bool exited = false;     // false: ended by a signal, or still running at the limit
    int status = -1;         // the exit status, when exited
    int signal = 0;          // the signal that ended it, if any
    long peakKilobytes = 0;  // the most memory it held at once
};

class ChildProcess {
public:
    explicit ChildProcess(const Launch& launch);
    ~ChildProcess();  // a run still going when the test ends is killed
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Write(std::string_view text);  // to standard input; ignored once it is closed
    void CloseInput();
    // Waits until standard output, counted from its start, holds `text`
    // `times` times; false when the program ends or `seconds` pass first.
    bool WaitForOutput(std::string_view text, double seconds, int times = 1);
    void Signal(int signal);
    // Closes standard input, waits for the end; kills the program (and
    // says so with exited false) after `seconds`.
    Ending Wait(double seconds);

    const std::string& Output() const { return output_; }

private:
    enum class Read { Data, Nothing, Closed };
    Read ReadOutput(int timeoutMs);  // what came within the time

    pid_t pid_ = -1;
    int input_ = -1;
    int outputPipe_ = -1;
    std::string output_;
    bool ended_ = false;
};

// "Exited with status 0", "killed by signal 9" and the like, for messages.
std::string Describe(const Ending& ending);
