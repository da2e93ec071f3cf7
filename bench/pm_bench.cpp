// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What the game asks of the stand-in most: a repaint of the whole board
// (every cell holding a piece) and the clock redraw of every timer tick.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "pm/headless.h"
#include "pm/pm.h"
#include "resources/Resources.h"
#include "tests/support/board_picture.h"

namespace {

// 31 columns by 20 rows make the 620 pieces named in the first benchmark's label.
constexpr LONG kColumns = 31, kRows = 20;

// Held outside GameWindow because BoardProc, called back by the window system, has no pointer to
// the game.
struct Board {
    HBITMAP block = 0;
};

Board& TheBoard() {
    static Board board;
    return board;
}

// The game's paint: the board with a piece in every cell.
MRESULT BoardProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    RECTL rc;
    const HPS hps = WinBeginPaint(hwnd, 0, &rc);
    pmtest::PaintEmptyBoard(hps, rc);
    for (LONG y = 0; y < kRows; ++y)
        for (LONG x = 0; x < kColumns; ++x) {
            // Cells are 19 wide and 20 high, counted from the bottom left: column 30, row 19 lands
            // at (571, 400). The first row starts at y 20, which leaves the strip below it for the
            // clock field.
            const POINTL at{x * 19 + 1, y * 20 + 20};
            WinDrawBitmap(hps, TheBoard().block, nullptr, &at, CLR_BACKGROUND, CLR_NEUTRAL,
                          DBM_NORMAL);
        }
    WinEndPaint(hps);
    return 0;
}

// The game's window on the headless display, painted once.
struct GameWindow {
    GameWindow() {
        // The resources come first: the menu, icon and accelerator flags below make
        // WinCreateStdWindow load them by id 256, and the bitmap is loaded by id as well.
        PmAttachResources(&SkreelResources());
        pm::headless::Use();
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        WinRegisterClass(hab, "MainSkreel", BoardProc, CS_SIZEREDRAW, sizeof(void*));
        ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_MINBUTTON | FCF_MAXBUTTON |
                      FCF_TASKLIST | FCF_ICON | FCF_ACCELTABLE;
        frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "MainSkreel", "", 0, 0, 256, &client);
        WinSetWindowPos(frame, HWND_TOP, 20, 10, 593, 456,
                        SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
        const HPS hps = WinGetPS(client);
        // Must be loaded before WinUpdateWindow, whose paint draws it in each cell.
        TheBoard().block = GpiLoadBitmap(hps, 0, 17, 0, 0);
        WinReleasePS(hps);
        WinUpdateWindow(frame);
        pm::headless::ComposeAndPresent();
    }
    // Takes things down in the reverse of the order they were made: the window goes before its
    // queue, and the queue before the anchor block.
    ~GameWindow() {
        GpiDeleteBitmap(TheBoard().block);
        WinDestroyWindow(frame);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }
    HAB hab = 0;
    HMQ hmq = 0;
    HWND frame = 0, client = 0;
};

void BM_FullBoardRepaint(benchmark::State& state) {
    GameWindow game;
    for (auto _ : state) {
        // Region 0 marks the whole client area invalid. WinUpdateWindow then paints at once, so no
        // message loop is needed; without the invalidation there would be nothing to paint.
        WinInvalidateRegion(game.client, 0, FALSE);
        WinUpdateWindow(game.client);
    }
    state.SetLabel("593 x 436 client, 620 pieces of 19 x 20");
}
BENCHMARK(BM_FullBoardRepaint)->Unit(benchmark::kMicrosecond);

void BM_FullBoardRepaintComposed(benchmark::State& state) {
    GameWindow game;
    for (auto _ : state) {
        WinInvalidateRegion(game.client, 0, FALSE);
        WinUpdateWindow(game.client);
        pm::headless::ComposeAndPresent();
    }
    state.SetLabel("and composed for the display");
}
BENCHMARK(BM_FullBoardRepaintComposed)->Unit(benchmark::kMicrosecond);

void BM_ClockFieldRedraw(benchmark::State& state) {
    GameWindow game;
    double seconds = 0;
    char text[32];
    for (auto _ : state) {
        // Draws straight to the client outside WM_PAINT, so the pieces are not repainted. The
        // filled box covers the last text before the new one is drawn.
        const HPS hps = WinGetPS(game.client);
        pmtest::DrawBox(hps, DRO_FILL, CLR_PALEGRAY, POINTL{135, 18}, POINTL{85, 3});
        std::snprintf(text, sizeof text, "%3.2f", seconds);
        pmtest::DrawString(hps, CLR_RED, 85, 7, text);
        WinReleasePS(hps);
        pm::headless::ComposeAndPresent();
        // Changes the text from tick to tick: 0.00, 0.02, 0.03, 0.05.
        seconds += 0.017;
    }
    state.SetLabel("fill, \"%3.2f\" text, composed");
}
BENCHMARK(BM_ClockFieldRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
