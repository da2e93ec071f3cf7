// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/WorldPlay.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/Program.h"
#include "app/WorldClient.h"
#include "app/WorldSettings.h"
#include "game/MainWindow.h"

namespace {

// The settings file's, when there is one to use; said on the terminal
// when it cannot be used, and the game goes on without it.
WorldSettings SettingsFromFile() {
    const std::optional<std::filesystem::path> file = WorldSettingsFile();
    std::error_code error;
    // With the error argument exists() does not throw; a path that cannot be examined counts as no
    // file, and nothing is said.
    if (!file || !std::filesystem::exists(*file, error)) return {};
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    std::optional<WorldSettings> settings;
    // A file that did not open has its fail bit set without end of file. It is not parsed, so
    // settings stays empty and the message below is printed.
    if (!in.good() && !in.eof())
        problem = "cannot be read";
    else
        settings = ParseWorldSettings(text.str(), &problem);
    if (!settings) {
        std::fprintf(stderr,
                     "pmskreel: %s: %s; its settings are not used (the game is played offline "
                     "unless --world is given)\n",
                     file->c_str(), problem.c_str());
        return {};
    }
    return *settings;
}

}  // namespace

int PlayRecorded(const std::string& game, const std::string& world,
                 std::chrono::milliseconds ticketWait) {
    const WorldSettings settings = SettingsFromFile();
    // The command line wins over the file, but only for the address: the name still comes from the
    // file.
    const std::string& wanted = world.empty() ? settings.world : world;
    if (wanted.empty()) return RecordedSkreelMain(game);
    std::string problem;
    const std::optional<WorldAddress> address = ParseWorldAddress(wanted, &problem);
    if (!address) {
        // The file's address was checked as it was read.
        std::fprintf(stderr, "pmskreel: --world: %s\n", problem.c_str());
        return 2;
    }
    const std::string as = settings.name.empty() ? "" : " as " + settings.name;
    std::fprintf(stderr, "pmskreel: world records: entering the games at %s%s\n",
                 address->Text().c_str(), as.c_str());
    // Declared before the hook and the watchers that refer to it, so it outlives the game's run.
    WorldClient client(*address, settings.name, stderr, ticketWait);
    // Must be set before RecordedSkreelMain, which takes the hook as it begins, wraps it, and puts
    // this one back as it returns; hence the reset after it.
    MainWindow::StartHook = [&client](const GameStart& start) { return client.GameStarts(start); };
    const int status = RecordedSkreelMain(game, kMostReplayEvents, client.Watchers());
    MainWindow::StartHook = nullptr;
    // Run here, so the fate of the last runs is reported before the status is returned; the
    // destructor's own Finish then finds the sender joined and returns at once.
    client.Finish(WorldClient::kEndWait);
    return status;
}
