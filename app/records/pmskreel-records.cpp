// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// pmskreel-records: the world records server, and its operator's commands.
#include <signal.h>

#include <cstdio>
#include <exception>

#include "app/records/records_options.h"
#include "app/records/records_store.h"
#include "app/records/schema.h"

namespace {

// Plays every stored run again; 0 when all still match their claims.
int CheckAll(RecordsStore& store, VerifierPool& verifiers) {
    int refused = 0, checked = 0;
    // The highest id handled so far. Each batch asks for up to 64 runs after it, which needs Runs
    // to answer in rising order of id, or runs would be skipped.
    long long after = 0;
    for (;;) {
        const auto runs = store.Runs(after, 64);
        if (runs.empty()) break;
        for (const auto& [id, replay] : runs) {
            const Verdict verdict = verifiers.Verify(replay);
            ++checked;
            if (verdict.kind != Verdict::Kind::Match) {
                ++refused;
                // Without reasons the line end is printed here; with them, it has to come from the
                // reasons' own text.
                std::printf("run %lld: does not match its claims%s%s", id,
                            verdict.reasons.empty() ? "\n" : ": ", verdict.reasons.c_str());
            }
            // Moved on for refused runs as well, otherwise the same batch would be fetched again.
            after = id;
        }
    }
    std::printf("%d runs checked, %d do not match\n", checked, refused);
    return refused == 0 ? 0 : 1;
}

int Run(const RecordsOptions& options) {
    // Declared first and so destroyed last: the database outlives the store built on it.
    std::unique_ptr<Database> database = OpenDatabase(options.database);
    // Runs ahead of every command that opens the database, so `remove` and `check` bring the
    // schema up to date too.
    MigrateSchema(*database);
    RecordsStore store(*database);
    if (options.command == RecordsOptions::Command::Remove) {
        if (!store.Remove(options.runId)) {
            std::fprintf(stderr, "pmskreel-records: no run %lld\n", options.runId);
            return 1;
        }
        std::printf("run %lld removed\n", options.runId);
        return 0;
    }
    // Made only after `remove` has returned, since removing a run plays nothing again.
    VerifierPool verifiers(options.verifiers);
    if (options.command == RecordsOptions::Command::Check) return CheckAll(store, verifiers);
    return ServeRecords(options.server, store, verifiers);
}

}  // namespace

int main(int argc, char** argv) {
    // A verifier or a client that goes away mid-answer is an error of that
    // write, not the server's end.
    signal(SIGPIPE, SIG_IGN);
    std::string why;
    const auto options = ParseRecordsOptions(argc, argv, &why);
    if (!options) {
        std::fprintf(stderr, "pmskreel-records: %s\n%s", why.c_str(), kRecordsUsage);
        return 2;
    }
    if (options->command == RecordsOptions::Command::Help) {
        std::fputs(kRecordsUsage, stdout);
        return 0;
    }
    if (options->command == RecordsOptions::Command::Version) {
        std::printf("pmskreel-records %s\n", PMSKREEL_VERSION);
        return 0;
    }
    // Whatever Run throws, such as a database that cannot be opened, ends as one line on stderr
    // and status 1; status 2 is kept for a bad command line.
    try {
        return Run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pmskreel-records: %s\n", e.what());
        return 1;
    }
}
