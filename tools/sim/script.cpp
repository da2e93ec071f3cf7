// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tools/sim/script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "game/MainWindow.h"
#include "game/Status.h"
#include "pm/headless.h"
#include "replay/numbers.h"
#include "resources/Resources.h"
#include "resources/ids.h"
#include "tools/sim/dump.h"

namespace {

MainWindow* Game() { return RunningGame(); }

bool DialogOpen() { return pm::headless::ActiveModal() != 0; }

std::string_view TrimmedEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<ULONG> ParseULong(std::string_view text, ULONG lowest = 0) {
    return ParseNumber<ULONG>(text, lowest, std::numeric_limits<ULONG>::max());
}

// A count beyond a million is a slip in the script: refused at once rather
// than left to keep the run busy for minutes or hours.
constexpr ULONG kMostTicks = 1'000'000;

// Script text as a message shows it: a line may hold anything, and the
// message goes to a terminal, so printable ASCII stands as it is, every
// other byte as \xNN, and a long text is cut.
std::string Shown(std::string_view text) {
    constexpr std::size_t kShownBytes = 40;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kShownBytes; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (text.size() > kShownBytes) out += "...";
    return out;
}

// The characters of UTF-8 text; nullopt for a malformed sequence or a
// character that a key message cannot carry (beyond 16 bits, or a control
// character).
std::optional<std::vector<uint32_t>> PrintableCharacters(std::string_view text) {
    std::optional<std::vector<uint32_t>> characters = pm::headless::Utf8Characters(text);
    if (!characters) return std::nullopt;
    for (uint32_t code : *characters)
        if (code < 0x20 || code == 0x7F || code > 0xFFFF) return std::nullopt;
    return characters;
}

bool HoldsItem(std::span<const PmMenuItem> items, USHORT id) {
    for (const PmMenuItem& item : items) {
        if (item.id == id && !(item.style & MIS_SEPARATOR)) return true;
        if (HoldsItem(item.submenu, id)) return true;
    }
    return false;
}

// The items of the main window's menu, its drop-down menus included.
bool IsMainMenuItem(USHORT id) {
    for (const PmMenuTemplate& menu : SkreelResources().menus)
        if (menu.id == ID_MAINWND) return HoldsItem(menu.items, id);
    return false;
}

// A key of the script: a named virtual key, or one printable character.
struct ScriptKey {
    USHORT virtualKey = 0;
    uint32_t character = 0;
};

std::optional<ScriptKey> ParseKey(std::string_view argument) {
    static constexpr struct {
        std::string_view name;
        USHORT key;
    } kNames[] = {
        {"up", VK_UP},         {"down", VK_DOWN},   {"left", VK_LEFT}, {"right", VK_RIGHT},
        {"home", VK_HOME},     {"pgup", VK_PAGEUP}, {"end", VK_END},   {"pgdn", VK_PAGEDOWN},
        {"enter", VK_NEWLINE}, {"esc", VK_ESC},     {"tab", VK_TAB},   {"backspace", VK_BACKSPACE},
        {"delete", VK_DELETE},
    };
    std::string_view name = TrimmedEnd(argument);
    if (name.empty()) name = argument;  // the key is the blank itself
    for (const auto& entry : kNames)
        if (entry.name == name) return ScriptKey{entry.key, 0};
    auto characters = PrintableCharacters(name);
    if (!characters || characters->size() != 1) return std::nullopt;
    return ScriptKey{0, characters->front()};
}

void Press(const ScriptKey& key) {
    if (key.virtualKey != 0)
        pm::headless::PressKey(key.virtualKey);
    else
        pm::headless::PressChar(key.character);
}

void Release(const ScriptKey& key) {
    if (key.virtualKey != 0)
        pm::headless::ReleaseKey(key.virtualKey);
    else
        pm::headless::ReleaseChar(key.character);
}

// A wait short enough that a signal is acted on at once, long enough that
// an idle program does not spin.
constexpr int kInputWaitMs = 20;

bool IsCommand(std::string_view text) { return !TrimmedEnd(text).empty() && text.front() != '#'; }

std::string_view WithoutIndent(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

}  // namespace

void SimScript::Report(const std::string& problem) {
    std::fprintf(stderr, "skreel-sim: line %d: %s\n", lines_.lineNumber(), problem.c_str());
}

// True when the line was run; false when it ends the script.
bool SimScript::RunLine(const std::string& line) {
    std::string_view text = line;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    text = WithoutIndent(text);
    if (!IsCommand(text)) return true;
    std::size_t space = text.find(' ');
    std::string_view command = text.substr(0, space);
    std::string_view argument =
        space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    std::string error;
    if (!Execute(command, argument, &error)) {
        Report(error);
        failed_ = true;
        return false;
    }
    if (std::fflush(dumps_) != 0 || std::ferror(dumps_)) {
        std::fprintf(stderr, "skreel-sim: cannot write standard output: %s\n",
                     std::strerror(errno));
        ioFailed_ = true;
        return false;
    }
    return true;
}

bool SimScript::RunNext() {
    if (closing_) return false;  // the display ends a program that will not close
    std::string line;
    for (bool more = true; more;) {
        switch (lines_.Next(&line, kInputWaitMs)) {
        case ScriptLines::Result::NotYet: return true;
        case ScriptLines::Result::Line:
            if (!RunLine(line)) {
                more = false;
                break;
            }
            if (!IsCommand(WithoutIndent(line))) break;
            return true;
        case ScriptLines::Result::TooLong:
            Report("longer than " + std::to_string(ScriptLines::kMostLineBytes) + " bytes");
            failed_ = true;
            more = false;
            break;
        case ScriptLines::Result::ReadError:
            std::fprintf(stderr, "skreel-sim: cannot read the script: %s\n", line.c_str());
            ioFailed_ = true;
            more = false;
            break;
        case ScriptLines::Result::End: more = false; break;
        }
    }
    // The end of the script, or a bad line: close in order, scores saved.
    closing_ = true;
    pm::headless::RequestClose();
    return true;
}

// Only what has already come is looked at: a script that is still being
// written, by a test or a person, must not hold up the end. A signal ends
// the program wherever the script is: what was not read by then is not a
// line after the end.
void SimScript::RefuseLinesAfterTheEnd() {
    if (closing_ || pm::headless::EndedBySignal()) return;
    std::string line;
    for (;;) {
        const ScriptLines::Result result = lines_.Next(&line, 0);
        if (result == ScriptLines::Result::TooLong ||
            (result == ScriptLines::Result::Line && IsCommand(WithoutIndent(line)))) {
            Report("comes after the program has ended");
            failed_ = true;
            return;
        }
        if (result != ScriptLines::Result::Line) return;
    }
}

bool SimScript::Execute(std::string_view command, std::string_view argument, std::string* error) {
    std::string word(command);
    std::string value(TrimmedEnd(argument));
    auto bad = [&](const char* what) {
        *error = Shown(word) + ": " + what + (value.empty() ? "" : " '" + Shown(value) + "'");
        return false;
    };
    auto noArgument = [&] { return value.empty() || bad("takes no argument"); };

    if (command == "calendar") {
        auto seconds = ParseNumber<long long>(value, std::numeric_limits<long long>::min(),
                                              std::numeric_limits<long long>::max());
        if (!seconds) return bad("needs the calendar time in seconds, not");
        pm::headless::SetCalendar(*seconds);
    } else if (command == "clock" || command == "advance") {
        auto ms = ParseULong(value);
        if (!ms) return bad("needs milliseconds from 0 to 4294967295, not");
        if (command == "clock")
            pm::headless::SetClock(*ms);
        else
            pm::headless::AdvanceClock(*ms);
    } else if (command == "tick") {
        auto count =
            value.empty() ? std::optional<ULONG>(1) : ParseNumber<ULONG>(value, 1, kMostTicks);
        if (!count) return bad("needs a count from 1 to 1000000, not");
        pm::headless::QueueTicks(*count);
    } else if (command == "key" || command == "release") {
        auto key = ParseKey(argument);
        if (!key) return bad("needs a key name or one printable character, not");
        if (command == "key")
            Press(*key);
        else
            Release(*key);
    } else if (command == "type") {
        auto characters = PrintableCharacters(argument);
        if (argument.empty() || !characters) return bad("needs printable text, not");
        for (uint32_t c : *characters) {
            pm::headless::PressChar(c);
            pm::headless::ReleaseChar(c);
        }
    } else if (command == "menu") {
        auto id = ParseNumber<USHORT>(value, 0, 0xFFFF);
        if (!id || !IsMainMenuItem(*id)) return bad("needs the id of an item of menu 256, not");
        // The menu cannot be clicked while a modal dialog is open.
        if (Game() != nullptr && !DialogOpen())
            WinSendMsg(WinWindowFromID(Game()->hWndFrame, FID_MENU), MM_SELECTITEM,
                       MPFROM2SHORT(*id, TRUE), MPVOID);
    } else if (command == "close") {
        if (!noArgument()) return false;
        pm::headless::RequestClose();
    } else if (command == "level") {
        auto level = ParseULong(value, 1);
        if (!level) return bad("needs a level of 1 or more, not");
        if (Game() != nullptr && Game()->hWndClient != 0 && !DialogOpen())
            Game()->SetUpLevel(Game()->hWndClient, *level);
    } else if (command == "dump") {
        if (!noArgument()) return false;
        std::fputs(DumpState(Game()).c_str(), dumps_);
    } else if (command == "shot") {
        if (value.empty()) return bad("needs a file name");
        std::string reason;
        if (!pm::headless::SavePng(pm::headless::Screenshot(), value, &reason)) {
            *error = "shot: cannot save '" + Shown(value) + "': " + reason;
            return false;
        }
    } else {
        *error = "unknown command '" + Shown(word) + "'";
        return false;
    }
    return true;
}
