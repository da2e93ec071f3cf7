// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// resources_sheet [DIRECTORY]   (by default the build directory)
//
// Draws every picture of the program as the window system shows it, four
// times enlarged, into DIRECTORY/sheet.png (a row of pieces, a patch of
// board, the logo and the icon over two backgrounds), and each dialog over
// a window of the game's size into DIRECTORY/dialog-NAME.png, so that the
// art and the layouts can be looked at after each change.
#include <cstdio>
#include <string>
#include <utility>

#include "PictureReader.h"
#include "pm/headless.h"
#include "resources/ids.h"

namespace {

constexpr int kScale = 4;
constexpr int kCellWidth = 19, kCellHeight = 20;

bool Save(const Picture& picture, int scale, const std::string& path) {
    pm::Image image{picture.width * scale, picture.height * scale, {}};
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(0xFF000000u | picture.at(x / scale, y / scale));
    }
    std::string error;
    if (pm::headless::SavePng(image, path, &error)) return true;
    std::fprintf(stderr, "resources_sheet: %s: %s\n", path.c_str(), error.c_str());
    return false;
}

bool Opened(const PictureReader& reader) {
    if (!reader.ok()) std::fprintf(stderr, "resources_sheet: %s\n", reader.failure().c_str());
    return reader.ok();
}

bool DrawSheet(const std::string& path) {
    constexpr int width = 204, height = 118;
    PictureReader sheet(width, height);
    if (!Opened(sheet)) return false;
    sheet.Fill(CLR_PALEGRAY);
    bool drawn = true;
    // The eight pieces apart, top row.
    const ULONG pieces[] = {IDB_BLOCK_BLUE, IDB_BLOCK_YELLOW, IDB_BLOCK_GREEN, IDB_BLOCK_RED,
                            IDB_BLOCK_GREY, IDB_SKREEL,       IDB_SKELETON,    IDB_HERO};
    for (int i = 0; i < 8; ++i)
        drawn &= sheet.DrawBitmap(pieces[i], 4 + i * 25, height - 4 - kCellHeight);
    // A patch of board as the game lays it out, cell against cell.
    const ULONG board[3][5] = {
        {IDB_BLOCK_BLUE, IDB_BLOCK_BLUE, IDB_SKREEL, IDB_BLOCK_GREEN, IDB_BLOCK_GREY},
        {IDB_BLOCK_YELLOW, IDB_HERO, 0, IDB_BLOCK_RED, IDB_SKELETON},
        {IDB_BLOCK_RED, IDB_BLOCK_GREEN, IDB_BLOCK_YELLOW, IDB_BLOCK_BLUE, IDB_BLOCK_BLUE}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (board[row][column])
                drawn &= sheet.DrawBitmap(board[row][column], 4 + column * kCellWidth,
                                          4 + (2 - row) * kCellHeight);
        }
    }
    drawn &= sheet.DrawBitmap(IDB_LOGO, 104, 52);
    drawn &= sheet.DrawIcon(ID_MAINWND, 108, 8);
    const RECTL dark{146, 4, 186, 44};
    sheet.Fill(CLR_DARKBLUE, &dark);
    drawn &= sheet.DrawIcon(ID_MAINWND, 150, 8);
    if (!drawn) std::fprintf(stderr, "resources_sheet: a picture did not load\n");
    return Save(sheet.Read(0, 0, width, height), kScale, path) && drawn;
}

// A dialog over a window as large as the game's, opened as the game opens
// it; Enter closes it once the screen has been taken.
bool DrawDialog(ULONG id, const std::string& path) {
    constexpr int width = 593, height = 456;
    PictureReader owner(width, height);
    if (!Opened(owner)) return false;
    owner.Fill(CLR_PALEGRAY);
    Picture shown;
    pm::headless::SetIdleHandler([&] {
        if (shown.width > 0) return false;
        shown = owner.Read(0, 0, width, height);
        pm::headless::PressKey(VK_ENTER);
        return true;
    });
    const ULONG result = WinDlgBox(HWND_DESKTOP, owner.window(), WinDefDlgProc, 0, id, nullptr);
    pm::headless::SetIdleHandler(nullptr);
    if (result == MBID_ERROR || shown.width == 0) {
        std::fprintf(stderr, "resources_sheet: dialog %u did not open\n",
                     static_cast<unsigned>(id));
        return false;
    }
    return Save(shown, 1, path);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string directory = argc > 1 ? argv[1] : RESOURCES_SHEET_DIR;
    bool drawn = DrawSheet(directory + "/sheet.png");
    const std::pair<ULONG, const char*> dialogs[] = {{IDD_ABOUT, "about"},
                                                     {IDD_HIGHSCORES, "highscores"},
                                                     {IDD_TOP20NAME, "top20name"},
                                                     {IDD_BESTTIMENAME, "besttimename"}};
    for (const auto& [id, name] : dialogs)
        drawn &= DrawDialog(id, directory + "/dialog-" + name + ".png");
    return drawn ? 0 : 1;
}
