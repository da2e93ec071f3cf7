// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The browser display: the frame on a canvas of the page, the page's keys
// and mouse as the desktop's input, and every wait of the program a wait of
// the page (through Asyncify), so that the program's blocking loops run as
// they are while the browser goes on drawing and taking input. Its page
// side is display.js.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "pm/display.h"
#include "pm/page.h"

namespace pm {

class WebDisplay final : public Display {
public:
    bool Open(std::string* error) override;
    void Close() override;

    bool ShowFrame(const std::string& title, int width, int height, int x, int y, const Image* icon,
                   std::string* error) override;
    void SetTitle(const std::string& title) override;
    void HideFrame() override;

    void Present(const Image& screen, const ScreenRect& dirty) override;
    bool Showing() const override;

    WaitResult Wait(const WaitRequest& request) override;
    bool PollEvent(DisplayEvent* event) override;

    ULONG Milliseconds() override;
    long long CalendarSeconds() override;
    void Sleep(ULONG ms) override;
    void Beep(ULONG frequency, ULONG durationMs) override;

    bool ReportWithoutWindow(const std::string& caption, const std::string& text) override;

private:
    bool open_ = false;
    bool shown_ = false;
    // The canvas is new: the next picture is the whole frame.
    bool canvasFresh_ = true;
    // A press that came whole as a key message (a virtual key or a
    // character) swallows the text the page types for it right after.
    bool swallowText_ = false;
    std::vector<uint32_t> rgba_;  // the rectangle on its way to the canvas
    // The second half of what one page event gives: a key's release, a
    // click's button let go.
    std::deque<DisplayEvent> pending_;
    // What the page was last told of the program (Wait).
    int toldState_ = -1;
    std::string toldSpoken_;
};

}  // namespace pm
