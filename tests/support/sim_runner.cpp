// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tests/support/sim_runner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Runs a program through the shell in a temporary directory and gathers the files it leaves into a
// RunResult. Input and score file are written before the command starts, and the results are read
// before RunProgram returns, because the TempFolder deletes the directory then.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ShellQuoted(const std::string& text) {
    std::string out = "'";
    // A quote closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::string& input, const RunSetup& setup) {
    const TempFolder folder("skreel-run");
    const fs::path& dir = folder.path();
    WriteFile(dir / "input", input);
    if (setup.scoreFile) WriteFile(dir / "pmSkreel.Scr", *setup.scoreFile);

    std::string command = "cd " + ShellQuoted(dir.string()) + " && env";
    for (const std::string& setting : setup.environment)
        command += (setting.find('=') == std::string::npos ? " -u " : " ") + ShellQuoted(setting);
    // The shell has changed directory by now, so a relative path with a slash would be looked up
    // from the fresh folder.
    command += " " + ShellQuoted(program);
    for (const std::string& argument : setup.arguments) command += " " + ShellQuoted(argument);
    command += " < input > out 2> err";

    RunResult result;
    int raw = std::system(command.c_str());
    // This is the shell's exit code, so a failed cd also gives a nonzero status.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadFile(dir / "out");
    result.err = ReadFile(dir / "err");
    if (fs::exists(dir / "pmSkreel.Scr")) result.scoreFile = ReadFile(dir / "pmSkreel.Scr");
    if (!setup.keepFile.empty() && fs::exists(dir / setup.keepFile))
        fs::copy_file(dir / setup.keepFile, setup.keepAs, fs::copy_options::overwrite_existing);
    return result;
}

std::string ScoreFileWith(const std::vector<std::pair<int, std::string>>& lines) {
    std::string out;
    for (int line = 1; line <= 660; ++line) {
        std::string record = "0 ";
        // There is no break, so the last entry for a line wins; numbers outside 1 to 660 are
        // ignored.
        for (const auto& [number, text] : lines)
            if (number == line) record = text;
        out += record + "\r\n";
    }
    return out;
}
