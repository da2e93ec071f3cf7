// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The edge of the stand-in: a display shows the composed screen and brings
// in input, the clocks, sleep and sound. Two live behind this interface: the
// real one (an SDL2 window) and the headless one (virtual clocks, scripted
// input). Nothing above this file knows which one runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pm/pm.h"

namespace pm {

// Pixels 0xAARRGGBB, row 0 at the top: the display's orientation. Only the
// display edge (this struct and the compositor) uses top-down rows.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// A rectangle in image coordinates (top-down), right and bottom excluded.
struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

struct DisplayEvent {
    enum Kind {
        Key,        // vk/ch/flags/scancode as WM_CHAR carries them
        Text,       // UTF-8 text typed (one or more characters)
        MouseMove,  // x, y in frame pixels, lower-left origin
        MouseDown,  // button 1
        MouseUp,
        Wheel,   // wheel: lines, positive away from the user
        Close,   // the frame's close action (the close button, a quit request)
        Expose,  // the display lost its picture: present everything again
    };
    Kind kind = Key;
    USHORT flags = 0;  // KC_*
    USHORT vk = 0;
    USHORT ch = 0;
    UCHAR scancode = 0;
    std::string text;
    LONG x = 0, y = 0;
    int wheel = 0;
};

struct WaitRequest {
    // A period-0 timer runs: the display says when a tick may come (at most
    // one per screen frame on the real display, when told on the headless).
    bool wantsFrameTick = false;
    // The earliest due time of a timer with a period, on the millisecond
    // clock; valid when hasDeadline.
    bool hasDeadline = false;
    ULONG deadlineMs = 0;
};

struct WaitResult {
    bool frameTick = false;  // deliver one WM_TIMER to each period-0 timer
};

class Display {
public:
    virtual ~Display() = default;

    // Connects; false and a reason when no display can be had.
    virtual bool Open(std::string* error) = 0;
    virtual void Close() = 0;

    // The desktop's window for the frame: its content is the frame's
    // width x height pixels (menu bar and client). x, y: lower-left corner
    // on the screen, from the screen's lower-left corner.
    virtual bool ShowFrame(const std::string& title, int width, int height, int x, int y,
                           const Image* icon, std::string* error) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void HideFrame() = 0;

    // Shows the composed screen; only `dirty` changed since the last call.
    virtual void Present(const Image& screen, const ScreenRect& dirty) = 0;
    // False while nobody can see the frame (minimised or unmapped): then
    // nothing is composed, and Present only hears that the picture changed
    // (the screen passed is not up to date). When the frame is seen again,
    // the display queues an Expose, so that the first picture is whole.
    virtual bool Showing() const { return true; }

    // Blocks until an event is queued, a tick is due or the deadline passed.
    virtual WaitResult Wait(const WaitRequest& request) = 0;
    virtual bool PollEvent(DisplayEvent* event) = 0;

    virtual ULONG Milliseconds() = 0;
    virtual long long CalendarSeconds() = 0;
    // Ends early at a close signal where real time passes.
    virtual void Sleep(ULONG ms) = 0;
    virtual void Beep(ULONG frequency, ULONG durationMs) = 0;

    // The whole-number scale the frame is shown at (1 where the display
    // does not enlarge).
    virtual int Scale() const { return 1; }

    // A modal message box where the stand-in cannot draw one itself (no
    // display at all): standard error. Returns false when the stand-in shows
    // the box itself.
    virtual bool ReportWithoutWindow(const std::string& caption, const std::string& text) = 0;

    // WinMessageBox tells the display of every box it shows; the headless
    // one lists them for its drivers.
    virtual void NoteMessageBox(const std::string& /*caption*/, const std::string& /*text*/,
                                ULONG /*style*/) {}
};

// The whole-number scale the real display shows the frame at, 1 to 8; 0
// (the default) follows the desktop's density. A frame on the screen is
// shown again at the new scale.
void SetWindowScale(int scale);
int WindowScale();
// The scale the frame is shown at now.
int ShownWindowScale();

// What one who watches the program from outside sees between two waits,
// on any display: the topmost modal window (a dialog or a message box), or
// 0; and the resource id a dialog was made from (WinDlgBox's idDlg), 0 for
// a message box or another window.
HWND ActiveModal();
ULONG DialogResourceId(HWND hwnd);

// The display WinInitialize opens: a program that opens windows chooses
// the real one (pm/real_display.h), a test or the headless driver another.
// With none chosen there is none, and WinInitialize fails.
void UseDisplay(std::unique_ptr<Display> display);
// Hands over the display chosen for the next WinInitialize, so that a
// caller can put one of its own around it (a recorder, a player) and choose
// that. Called between sessions.
std::unique_ptr<Display> TakeChosenDisplay();
Display& CurrentDisplay();

}  // namespace pm
