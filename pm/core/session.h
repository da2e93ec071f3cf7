// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The state of one connection to the window system: every table of live
// handles (windows, classes, presentation spaces, bitmaps, pointers, timers),
// the message queue and the modal stack. WinInitialize starts a fresh one and
// WinTerminate drops it, so no handle of an earlier run stays valid.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pm/core/bitmap_file.h"
#include "pm/core/surface.h"
#include "pm/display.h"

namespace pm {

class Font;

struct WindowClass {
    std::string name;
    PFNWP proc = nullptr;
    ULONG style = 0;
    ULONG wordBytes = 0;
};

// The stand-in's record of one window behind its HWND (not to be confused
// with the game's own window classes, which the program builds on HWNDs).
struct WindowRecord {
    HWND hwnd = 0;
    ULONG serial = 0;  // creation order
    PFNWP proc = nullptr;
    std::string className;
    HWND parent = 0;
    HWND owner = 0;
    std::vector<HWND> children;  // bottom of the z-order first
    ULONG style = 0;
    USHORT id = 0;
    LONG x = 0, y = 0, cx = 0, cy = 0;  // lower-left corner in the parent
    std::string text;
    std::vector<unsigned char> words;
    bool destroying = false;
    bool invalid = false;
    RECTL invalidRect{};  // window coordinates, meaningful while invalid
    ULONG resourceId = 0;
    // The border a window draws around its children and keeps them off
    // (a dialog's): pixels on each side that its children do not paint.
    LONG childMargin = 0;
    // Top-level windows (parent desktop or object) own the pixels that they
    // and their descendants draw on.
    std::unique_ptr<Surface> surface;
    // Frames only.
    bool isFrame = false;
    ULONG accelTable = 0;
    bool hasIcon = false;
    Image icon;
};

struct PresentationSpace {
    HWND hwnd = 0;
    bool fromBeginPaint = false;
    // Clip rectangle in the coordinates of the top-level window's surface
    // (lower-left origin); the window's origin there.
    RECTL clip{};
    LONG originX = 0, originY = 0;
    uint32_t rgb = 0;
    POINTL position{};
    const Font* font = nullptr;  // null: DefaultFont()
};

struct Timer {
    HWND hwnd = 0;
    ULONG id = 0;
    ULONG periodMs = 0;
    ULONG lastMs = 0;
    bool pending = false;
};

struct QueuedMessage {
    QMSG msg{};
    bool closeRequest = false;  // the WM_CLOSE of a close action
    // Keyboard and mouse input: taken after every other posted message, as
    // the window system hands out input only when nothing else is waiting,
    // so that what a key set in motion (a dialog's posted command) is done
    // before the next key is read.
    bool input = false;
    // Keyboard input: its window is the one with the focus when the message
    // is taken from the queue, not when the key came.
    bool toFocus = false;
};

// What the display's window shows now, so that only changes reach it.
struct ShownWindow {
    bool shown = false;
    HWND base = 0;  // the top-level window the display's window stands for
    int width = 0, height = 0, x = 0, y = 0;
    std::string title;
};

struct Layer {
    HWND hwnd = 0;
    ScreenRect rect;
    bool operator==(const Layer& other) const {
        return hwnd == other.hwnd && rect.left == other.rect.left && rect.top == other.rect.top &&
               rect.right == other.rect.right && rect.bottom == other.rect.bottom;
    }
};

struct CompositorState {
    ShownWindow shown;
    Image screen;
    std::vector<Layer> layers;  // as last composed, bottom first
    bool damageAll = true;
};

struct Session {
    bool initialized = false;
    bool queueCreated = false;
    Display* display = nullptr;  // open while initialized

    std::map<std::string, WindowClass> classes;
    std::unordered_map<HWND, std::unique_ptr<WindowRecord>> windows;
    ULONG nextWindow = 0x10000;
    ULONG nextSerial = 1;
    HWND focus = 0;
    bool frameAway = false;  // the frame lost the desktop's focus
    HWND capture = 0;

    std::deque<QueuedMessage> posted;
    std::vector<Timer> timers;

    std::unordered_map<HPS, PresentationSpace> spaces;
    ULONG nextSpace = 0x20000;

    std::unordered_map<HBITMAP, DecodedBitmap> bitmaps;
    ULONG nextBitmap = 0x30000;
    std::unordered_map<HPOINTER, DecodedPointer> pointers;
    ULONG nextPointer = 0x40000;

    std::vector<HWND> modal;  // bottom first
    bool closePending = false;
    bool closeQueued = false;  // its WM_CLOSE waits in `posted`

    CompositorState compositor;
};

constexpr HAB kAnchor = 1;
constexpr HMQ kQueue = 1;

Session& Sess();
// Closes the display of the current session and drops every handle of it,
// without sending messages; the next session starts empty.
void EndSession();
// False, with an error recorded, when WinInitialize has not opened a session.
bool RequireInitialized();

// The desktop and object windows exist in every session.
WindowRecord* FindWindow(HWND hwnd);     // desktop and object included; null when gone
WindowRecord* RequireWindow(HWND hwnd);  // as FindWindow, recording an error when gone
bool IsPseudoWindow(HWND hwnd);          // desktop or object

// The desktop's size; what the stand-in reports for HWND_DESKTOP.
constexpr LONG kDesktopWidth = 1024;
constexpr LONG kDesktopHeight = 768;

}  // namespace pm
