// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Where the game enters its runs in the world records, if anywhere: the
// server's address from the command line or the settings file, and the
// name a run is sent under when the player entered none for a record.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// An http:// address taken apart: what a request needs.
struct WorldAddress {
    std::string host;
    int port = 80;
    std::string base;  // the path before /api/v1, without its last '/'

    // As it is said to the player.
    std::string Text() const;
};

// The address in `text`, or none with why in `problem`. Only plain http:
// an https:// address is refused, never sent in the clear instead.
std::optional<WorldAddress> ParseWorldAddress(const std::string& text, std::string* problem);

struct WorldSettings {
    std::string world;  // the server's address as written; empty: offline
    std::string name;   // the name for a run without a record's name
};

// $XDG_CONFIG_HOME/pmskreel/pmskreel.conf, or ~/.config/… when that is not
// set (or not an absolute path, as the base directory rules ask); none
// without either.
std::optional<std::filesystem::path> WorldSettingsFile();

// The settings in the text of a settings file: `key = value` lines (world,
// name), blank lines and lines begun with '#' aside. None when a line is
// not one of those, with the line and what is wrong in `problem`.
std::optional<WorldSettings> ParseWorldSettings(const std::string& text, std::string* problem);

// The name rules of the records server: 1 to 32 bytes of UTF-8 without
// control characters.
bool AcceptableWorldName(const std::string& name);
