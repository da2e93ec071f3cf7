// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/PageHelpText.h"

#include <cstring>
#include <string_view>

namespace {

// Copies the help text line by line, swapping whole sections for the page's wording where a
// heading matches an entry of a fixed table. The table is built on first use and searched for each
// line not skipped. The result holds pointers, not copies of the text, so the caller's strings
// must outlive it.
struct Section {
    const char* heading;  // the game's heading it takes the place of
    std::vector<const char*> lines;
};

// Each entry's lines begin with their own heading, because the game's is dropped with its section:
// "== The command line" comes out as "== This page". Each also ends with an empty line, which
// keeps a blank before the section that follows.
const std::vector<Section>& PageSections() {
    static const std::vector<Section> sections{
        {"== The keys",
         {"== The keys and touch", "The hero moves one cell per key press, in eight directions:",
          "   Up, Down, Left, Right: straight",
          "   Home, PgUp, End, PgDn: up-left, up-right, down-left, down-right",
          "   the numeric keypad, 7 8 9, 4 6, 1 2 3, with NumLock on or off",
          "On a touch screen: tap the board for one step toward the tap, swipe",
          "for one step that way, or use the pad beside the board. Tap the menu",
          "and the buttons of a dialog; the phone's keyboard opens for a name.",
          "F2: restart at level 1.", "F10 or Alt: open the menu; Escape leaves it.",
          "Enter or Escape: close a dialog. Tab leaves the game for the page.", ""}},
        {"== The scores",
         {"== The scores", "Each skill keeps the best time of each of the levels 1 to 200 and the",
          "20 best games, ranked by the levels completed. A new record asks for",
          "your name: 19 plain letters, fewer where accents or other scripts take",
          "more room in the file.",
          "This browser keeps the scores for this page, in its local storage.",
          "Below the game, Download the score file saves them as pmSkreel.Scr,",
          "the desktop game's own file; Load a score file takes one (from the",
          "desktop or another browser) in place of those kept. The replays of",
          "your games are kept and listed there too.", ""}},
        {"== The command line",
         {"== This page", "Once opened, the page plays offline too, and the browser's menu can",
          "install it as an app. Game, Exit ends the game, its scores kept; Play",
          "again starts a new one. A game open in a second tab keeps no scores.", ""}},
    };
    return sections;
}

// The comparison stops at a terminator, so an empty or shorter line is simply no heading.
bool IsHeading(const char* line) { return std::strncmp(line, "== ", 3) == 0; }

}  // namespace

std::vector<const char*> WithPageSections(std::span<const char* const> lines) {
    std::vector<const char*> out;
    // The body advances i itself: by one for a copied line, by a whole section for a replaced one.
    for (std::size_t i = 0; i < lines.size();) {
        const Section* page = nullptr;
        for (const Section& s : PageSections())
            if (std::string_view(lines[i]) == s.heading) page = &s;
        if (page == nullptr) {
            out.push_back(lines[i++]);
            continue;
        }
        out.insert(out.end(), page->lines.begin(), page->lines.end());
        // Steps before testing, since i still stands on the matched heading: testing first would
        // stop at once and insert the same section forever. With headings at 4 and 9, i ends at 9,
        // and that heading is then looked up in its turn.
        do ++i;
        while (i < lines.size() && !IsHeading(lines[i]));
    }
    // The last section ends with the text: no blank line after it.
    if (!out.empty() && *out.back() == '\0') out.pop_back();
    return out;
}
