// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tools/sim/dump.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "game/MainWindow.h"
#include "pm/headless.h"
#include "resources/ids.h"
#include "world/Skreel.h"

namespace {

// Renders the game's state as plain text for the simulator: a summary line, the hero, one line per
// creature, the block count, the board as a character grid, and the dialog now open. DumpState
// joins the board part from DumpBoard with the dialog part from DumpDialog. Text that comes from
// dialogs passes through Quoted, so that its ends stay visible.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// The buffer cuts a line at 159 characters, so texts of unknown length are appended to the result
// instead of being passed in.
template <class... Args>
std::string Format(const char* format, Args... args) {
    char line[160];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

// The board as characters, with row 0 at the bottom; Lines therefore prints from the highest row
// down. Put overwrites what a cell held and drops a piece that lies off the board.
struct Grid {
    char cells[kBoardRows][kBoardColumns];

    Grid() {
        for (auto& row : cells)
            for (char& cell : row) cell = '.';
    }
    void Put(const PlayChar& piece, char mark) {
        POINTL at = piece.location();
        if (at.x >= 0 && at.x < kBoardColumns && at.y >= 0 && at.y < kBoardRows)
            cells[at.y][at.x] = mark;
    }
    std::string Lines() const {
        std::string out;
        for (int y = kBoardRows - 1; y >= 0; --y) out.append(cells[y], kBoardColumns) += '\n';
        return out;
    }
};

// Tells a block's kind by comparing its bitmap handle with the game's five: a match at index 3
// gives '3', no match gives '?'.
char BlockMark(const GameBoard& game, const BlockCl& block) {
    for (int i = 0; i < 5; ++i)
        if (block.bitmap() == game.hBM_Block[i]) return char('0' + i);
    return '?';
}

std::string DumpBoard(const GameBoard& game, LONG state) {
    std::string out =
        Format("state %s skill %d level %u creatures %d movetime %.1f\n", GameStateName(state),
               int(game.iCurrentSkill), unsigned(game.iLevel), int(game.badguy), game.MoveTime);
    if (game.Hero != nullptr)
        out += Format("hero %d %d\n", int(game.Hero->Position.x), int(game.Hero->Position.y));
    else
        out += "hero none\n";
    Grid grid;
    int blocks = 0;
    // A null entry ends the array, and the index reached there is the number of blocks.
    for (; game.Blocks[blocks] != nullptr; ++blocks)
        grid.Put(*game.Blocks[blocks],
                 BlockMark(game, *static_cast<const BlockCl*>(game.Blocks[blocks])));
    for (int i = 0; game.Skreels[i] != nullptr; ++i) {
        const PlayChar& creature = *game.Skreels[i];
        bool live = creature.is_active() != 0;
        // The numbers come from Position, while the mark in the grid is placed by location().
        out += Format("creature %d %d %d %s\n", i, int(creature.Position.x),
                      int(creature.Position.y), live ? "live" : "killed");
        grid.Put(creature, live ? 'C' : 'c');
    }
    // Drawn last, so on a shared cell the hero hides a creature, just as a creature hides a block.
    if (game.Hero != nullptr) grid.Put(*game.Hero, 'H');
    return out + Format("blocks %d\n", blocks) + grid.Lines();
}

std::string ItemText(HWND dialog, ULONG item) {
    char text[256] = "";
    WinQueryDlgItemText(dialog, item, sizeof text, text);
    return text;
}

std::string ListLines(HWND dialog) {
    std::string out;
    for (ULONG list : {IDC_BEGINNERLIST, IDC_INTERMEDIATELIST, IDC_EXPERTLIST}) {
        LONG count =
            LONG(LONGFROMMR(WinSendDlgItemMsg(dialog, list, LM_QUERYITEMCOUNT, MPVOID, MPVOID)));
        for (LONG i = 0; i < count; ++i) {
            // Emptied for each item, so no text of the previous one can be carried over.
            char text[256] = "";
            WinSendDlgItemMsg(dialog, list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text),
                              MPFROMP(text));
            out += Format("list %u ", unsigned(list)) + Quoted(text) + '\n';
        }
    }
    return out;
}

std::string DumpDialog() {
    HWND dialog = pm::headless::ActiveModal();
    if (dialog == 0) return "dialog none\n";
    ULONG id = pm::headless::DialogResourceId(dialog);
    switch (id) {
    // A resource id of 0 is taken for a message box, which is described by the text of the latest
    // one recorded.
    case 0: {
        const auto& boxes = pm::headless::MessageBoxes();
        return "dialog error " + Quoted(boxes.empty() ? "" : boxes.back().text) + '\n';
    }
    case IDD_TOP20NAME:
    case IDD_BESTTIMENAME:
        return Format("dialog %u ", unsigned(id)) + Quoted(ItemText(dialog, IDC_NAMEENTRY)) + '\n';
    case IDD_HIGHSCORES: return Format("dialog %u\n", unsigned(id)) + ListLines(dialog);
    default: return Format("dialog %u\n", unsigned(id));
    }
}

}  // namespace

std::string DumpState(const MainWindow* game) {
    // Before the game window exists (a start-up failure): an empty board,
    // never generated, so with no calendar to read.
    static const GameBoard noBoard(nullptr);
    // The board part then reads as idle with no hero, but an open dialog, such as the error
    // message, is still shown.
    if (game == nullptr) return DumpBoard(noBoard, MainWindow::Idle) + DumpDialog();
    return DumpBoard(*game, game->GameState) + DumpDialog();
}
