// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/records/records_options.h"

#include <thread>
#include <vector>

#include "replay/numbers.h"

// Turns the server's command line into a RecordsOptions, or into nothing with the reason in `why`.
// Defaults are filled in first, then the first word may pick a command, and the rest is read as
// pairs of option and value. Help and version return at once and need no database; the other
// commands do. The pairs are read alike for each of those, and a repeated option overrides the
// earlier one.
const char* const kRecordsUsage =
    "usage: pmskreel-records --database DB [--listen HOST:PORT] [--page DIR]\n"
    "                        [--upload-slack SECONDS] [--requests-per-minute N]\n"
    "                        [--verifiers N] [--verifier-cpu-seconds N]\n"
    "                        [--verifier-memory-mb N] [--threads N]\n"
    "                        [--fixed-board SECONDS]\n"
    "       pmskreel-records remove ID --database DB\n"
    "       pmskreel-records check --database DB [--verifiers N]\n"
    "DB is sqlite:FILE or postgresql://...; port 0 listens on any free port.\n";

namespace {

// Returns false so that Listen can fail in one statement. The parser, which returns an optional,
// uses it before a comma and then returns nullopt.
bool Fail(std::string* why, const std::string& text) {
    *why = text;
    return false;
}

bool Listen(const std::string& text, ServerSettings* server, std::string* why) {
    // The last colon separates the port, as an IPv6 host has colons of its own: "[::1]:8080" gives
    // port 8080 and, with the brackets taken off below, host "::1".
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return Fail(why, "--listen takes HOST:PORT, e.g. 127.0.0.1:8080");
    const auto port = ParseNumber<int>(std::string_view(text).substr(colon + 1), 0, 65535);
    if (!port) return Fail(why, "--listen takes a port from 0 to 65535");
    server->host = text.substr(0, colon);
    if (server->host.size() > 2 && server->host.front() == '[' && server->host.back() == ']')
        server->host = server->host.substr(1, server->host.size() - 2);
    server->port = *port;
    return true;
}

}  // namespace

std::optional<RecordsOptions> ParseRecordsOptions(int argc, char** argv, std::string* why) {
    RecordsOptions options;
    options.verifiers.program = DefaultVerifierProgram();
    // hardware_concurrency may answer 0 when the number is unknown; there is still one worker
    // then.
    options.verifiers.workers = int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> args(argv + 1, argv + argc);
    std::size_t at = 0;
    if (!args.empty()) {
        if (args[0] == "remove") {
            options.command = RecordsOptions::Command::Remove;
            const auto id =
                args.size() > 1 ? ParseNumber<long long>(args[1], 1, 1LL << 62) : std::nullopt;
            if (!id) return Fail(why, "remove takes the id of a stored run"), std::nullopt;
            options.runId = *id;
            // Past the command and its id, to the first option. `check` has no id and so starts at
            // 1.
            at = 2;
        } else if (args[0] == "check") {
            options.command = RecordsOptions::Command::Check;
            at = 1;
        } else if (args[0] == "--help" || args[0] == "-h") {
            options.command = RecordsOptions::Command::Help;
            return options;
        } else if (args[0] == "--version") {
            options.command = RecordsOptions::Command::Version;
            return options;
        }
    }
    // Steps by two, so `at` always stands on an option name. --help and --version are known only
    // as the first word; here they would be taken for unknown options.
    for (; at < args.size(); at += 2) {
        const std::string& option = args[at];
        if (at + 1 >= args.size()) return Fail(why, option + " needs a value"), std::nullopt;
        const std::string& value = args[at + 1];
        // Writes the reason itself when the value is no number or out of range, so the callers
        // below just return nullopt.
        auto number = [&](long long lowest, long long highest) {
            const auto n = ParseNumber<long long>(value, lowest, highest);
            if (!n)
                *why = option + " takes a whole number from " + std::to_string(lowest) + " to " +
                       std::to_string(highest);
            return n;
        };
        std::optional<long long> n;
        if (option == "--database") {
            options.database = value;
        } else if (option == "--listen") {
            if (!Listen(value, &options.server, why)) return std::nullopt;
        } else if (option == "--page") {
            options.server.pageFolder = value;
        } else if (option == "--upload-slack") {
            if (!(n = number(0, 3600))) return std::nullopt;
            // Given in seconds, kept in milliseconds: 30 becomes 30000.
            options.server.timing.uploadSlackMs = *n * 1000;
        } else if (option == "--requests-per-minute") {
            if (!(n = number(0, 1'000'000))) return std::nullopt;
            // The range just checked fits an int, so the narrowing loses nothing; the same holds
            // for the other int casts below.
            options.server.requestsPerMinute = int(*n);
        } else if (option == "--verifiers") {
            if (!(n = number(1, 256))) return std::nullopt;
            options.verifiers.workers = int(*n);
        } else if (option == "--verifier-cpu-seconds") {
            if (!(n = number(1, 3600))) return std::nullopt;
            options.verifiers.cpuSecondsPerRun = *n;
        } else if (option == "--verifier-memory-mb") {
            if (!(n = number(0, 65536))) return std::nullopt;
            options.verifiers.memoryMegabytes = *n;
        } else if (option == "--threads") {
            if (!(n = number(2, 4096))) return std::nullopt;
            options.server.threads = int(*n);
        } else if (option == "--fixed-board") {
            // Negative values are allowed here, unlike in the other numeric options.
            if (!(n = number(-(1LL << 40), 1LL << 40))) return std::nullopt;
            options.server.fixedBoard = *n;
        } else {
            return Fail(why, "unknown option " + option), std::nullopt;
        }
    }
    // Checked after the loop because the option may stand anywhere among the pairs. An empty value
    // counts as missing.
    if (options.database.empty()) return Fail(why, "--database is needed"), std::nullopt;
    return options;
}
