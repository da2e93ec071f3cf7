// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "replay/names.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <vector>

#include "replay/header_fields.h"

namespace {

// Builds the file name of a recorded game and reads such a name back. ReplayFileName joins its
// fields with '_', and ParseReplayFileName splits at '_' and checks the fields in the same order,
// so a change to one needs the same change in the other. The player comes last because that field
// alone may itself contain '_'.
bool Plain(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

std::string Stamp(long long calendar) {
    const std::time_t seconds = static_cast<std::time_t>(calendar);
    std::tm local{};
    // Zeros stand in when the time cannot be converted; they still have the shape the parser
    // expects.
    char text[32] = "0000-00-00_00-00-00";
    if (localtime_r(&seconds, &local) != nullptr)
        std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

// Empty fields are kept, so "a__b" gives "a", "" and "b", and a player name with repeated '_' can
// be rejoined exactly. The views point into the caller's text.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('_', at);
        fields.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) return fields;
        at = end + 1;
    }
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// "YYYY-MM-DD" and "HH-MM-SS": digits where the digits go.
bool Shaped(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i]))
                            : text[i] != shape[i])
            return false;
    return true;
}

}  // namespace

// The limit counts characters written, not bytes read: "Zoë B" becomes "Zo__B", the two bytes of
// "ë" giving one '_'.
std::string SanitizedPlayerName(std::string_view typed) {
    std::string out;
    for (std::size_t at = 0; at < typed.size() && out.size() < kNameCharacters; ++at) {
        const unsigned char c = static_cast<unsigned char>(typed[at]);
        out += Plain(char(c)) ? char(c) : '_';
        // The rest of a UTF-8 sequence belongs to the character just written.
        if (c >= 0xC0)
            while (at + 1 < typed.size() &&
                   (static_cast<unsigned char>(typed[at + 1]) & 0xC0) == 0x80)
                ++at;
    }
    return out;
}

std::string ReplayFileName(const ReplayName& n) {
    std::string out = Stamp(n.calendar);
    // Joined with '-', not '_', so that the count stays inside the time field when the name is
    // split.
    if (n.sequence > 1) out += "-" + std::to_string(n.sequence);
    const char* skill = ReplaySkillName(n.skill);
    out += std::string("_") + (skill ? skill : "beginner") + "_level-" + std::to_string(n.level);
    if (n.bestMs) {
        char best[32];
        // 65432 ms is written as "_best-65.432s"; the padding keeps 5 ms as ".005".
        std::snprintf(best, sizeof best, "_best-%lu.%03lus", *n.bestMs / 1000, *n.bestMs % 1000);
        out += best;
    }
    if (n.top20) out += "_top20";
    const std::string player = SanitizedPlayerName(n.player);
    if (!player.empty()) out += "_" + player;
    return out + std::string(kReplayExtension);
}

std::optional<ParsedReplayName> ParseReplayFileName(std::string_view fileName) {
    if (!fileName.ends_with(kReplayExtension)) return std::nullopt;
    fileName.remove_suffix(kReplayExtension.size());
    const std::vector<std::string_view> f = Fields(fileName);
    if (f.size() < 4 || !Shaped(f[0], "9999-99-99")) return std::nullopt;
    ParsedReplayName parsed;
    std::string_view time = f[1];
    if (time.size() > 8) {
        if (time[8] != '-' || !AllDigits(time.substr(9))) return std::nullopt;
        // At most six digits are converted, so a long run of digits in a stray file name cannot
        // make std::stoi throw.
        parsed.sequence = std::stoi(std::string(time.substr(9, 6)));
        time = time.substr(0, 8);
    }
    if (!Shaped(time, "99-99-99") || !ReplaySkillNamed(f[2]) || !f[3].starts_with("level-") ||
        !AllDigits(f[3].substr(6)))
        return std::nullopt;
    parsed.stamp = std::string(f[0]) + "_" + std::string(time);
    std::size_t next = 4;
    if (next < f.size() && f[next].starts_with("best-") && f[next].ends_with("s")) {
        parsed.best = true;
        ++next;
    }
    if (next < f.size() && f[next] == "top20") {
        parsed.top20 = true;
        ++next;
    }
    for (std::size_t i = next; i < f.size(); ++i) {
        if (i > next) parsed.player += '_';
        parsed.player += f[i];
    }
    return parsed;
}
