// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A frame window on the real display for the real-window test: an icon, a
// fixed picture, a tick counter redrawn on every timer message, and a line
// on standard output for every key message, every button press and the
// close.
//
//   window_probe [--idle]        --idle: no timer, for measuring an idle window
//   window_probe --headless PNG  the idle window's picture on the headless
//                                display, written to PNG, for comparing with
//                                what the real window shows
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pm/headless.h"
#include "pm/pm.h"
#include "pm/real_display.h"
#include "pm/resource.h"
#include "probe_icon.h"

namespace {

constexpr ULONG kTimerId = 1;
constexpr ULONG kIconId = 1;
unsigned long ticks = 0;

void DrawCounter(HPS hps) {
    const RECTL field{40, 360, 200, 380};
    WinFillRect(hps, &field, CLR_WHITE);
    char text[32];
    const int length = std::snprintf(text, sizeof text, "tick %lu", ticks);
    GpiSetColor(hps, CLR_BLACK);
    const POINTL at{44, 365};
    GpiCharStringAt(hps, &at, length, text);
}

// The picture the test checks pixel by pixel: a pale grey client, a red
// filled box with a blue outline, a dark green bar, a line of text.
void DrawPicture(HPS hps, const RECTL& client) {
    WinFillRect(hps, &client, CLR_PALEGRAY);
    GpiSetColor(hps, CLR_RED);
    const POINTL boxFrom{40, 40};
    const POINTL boxTo{139, 139};
    GpiMove(hps, &boxFrom);
    GpiBox(hps, DRO_FILL, &boxTo, 0, 0);
    GpiSetColor(hps, CLR_BLUE);
    GpiMove(hps, &boxFrom);
    GpiBox(hps, DRO_OUTLINE, &boxTo, 0, 0);
    const RECTL bar{200, 40, 300, 140};
    WinFillRect(hps, &bar, CLR_DARKGREEN);
    GpiSetColor(hps, CLR_BLACK);
    const POINTL textAt{40, 300};
    const char* text = "pmSkreel window probe";
    GpiCharStringAt(hps, &textAt, LONG(std::strlen(text)), text);
    DrawCounter(hps);
}

MRESULT ProbeProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT: {
        RECTL paint;
        const HPS hps = WinBeginPaint(hwnd, 0, &paint);
        RECTL client;
        WinQueryWindowRect(hwnd, &client);
        DrawPicture(hps, client);
        WinEndPaint(hps);
        return 0;
    }
    case WM_TIMER: {
        ++ticks;
        const HPS hps = WinGetPS(hwnd);
        DrawCounter(hps);
        WinReleasePS(hps);
        return 0;
    }
    case WM_CHAR:
        std::printf("key flags=0x%04x vk=0x%02x ch=0x%04x sc=%u\n", SHORT1FROMMP(mp1),
                    SHORT2FROMMP(mp2), SHORT1FROMMP(mp2), CHAR4FROMMP(mp1));
        std::fflush(stdout);
        return MRFROMSHORT(TRUE);
    case WM_BUTTON1DOWN:
        std::printf("button1down x=%d y=%d\n", SHORT(SHORT1FROMMP(mp1)), SHORT(SHORT2FROMMP(mp1)));
        std::fflush(stdout);
        return MRFROMSHORT(TRUE);
    case WM_CLOSE:
        std::printf("closed after %lu ticks\n", ticks);
        std::fflush(stdout);
        WinPostMsg(hwnd, WM_QUIT, 0, 0);
        return 0;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

int Fail(HAB hab, const char* step) {
    std::fprintf(stderr, "window_probe: %s failed (error 0x%x)\n", step,
                 unsigned(WinGetLastError(hab)));
    return 1;
}

// Saves the first picture and ends the run: the headless display then asks
// the frame to close.
void ShootHeadless(const char* path) {
    pm::headless::Use();
    pm::headless::SetIdleHandler([path] {
        std::string error;
        if (!pm::headless::SavePng(pm::headless::Screenshot(), path, &error))
            std::fprintf(stderr, "window_probe: %s\n", error.c_str());
        return false;
    });
}

}  // namespace

int main(int argc, char** argv) {
    const bool headless = argc > 2 && std::strcmp(argv[1], "--headless") == 0;
    const bool idle = headless || (argc > 1 && std::strcmp(argv[1], "--idle") == 0);
    if (headless)
        ShootHeadless(argv[2]);
    else
        pm::UseDisplay(pm::MakeRealDisplay());
    const std::vector<unsigned char> icon = ProbeIconFile();
    const PmBinaryResource pointers[] = {{kIconId, icon.data(), icon.size()}};
    const PmResourceModule module{{}, pointers, {}, {}, {}};
    PmAttachResources(&module);

    const HAB hab = WinInitialize(0);
    if (hab == 0) return Fail(hab, "WinInitialize");
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (hmq == 0) return Fail(hab, "WinCreateMsgQueue");
    if (!WinRegisterClass(hab, "WindowProbe", ProbeProc, CS_SIZEREDRAW, 4))
        return Fail(hab, "WinRegisterClass");

    ULONG flags =
        FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_TASKLIST | FCF_ICON;
    HWND client = 0;
    const HWND frame =
        WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "WindowProbe", "", 0, 0, kIconId, &client);
    if (frame == 0) return Fail(hab, "WinCreateStdWindow");
    WinSetWindowText(frame, "pmSkreel");
    if (!WinSetWindowPos(frame, HWND_TOP, 20, 10, 593, 456,
                         SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE)) {
        return Fail(hab, "WinSetWindowPos");
    }
    if (!idle) WinStartTimer(hab, client, kTimerId, 0);

    QMSG msg;
    while (WinGetMsg(hab, &msg, 0, 0, 0)) WinDispatchMsg(hab, &msg);

    if (!idle) WinStopTimer(hab, client, kTimerId);
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
