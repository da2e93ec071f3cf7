// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The real display: one SDL2 window on the desktop showing the frame.
//
// The window's pixels are SDL's window surface, which on X11 is a shared
// memory image: no OpenGL context, so a few megabytes of memory instead of
// a hundred, and only the changed rectangles travel to the X server.
//
// Maximise: the window is resizable, never smaller than the frame, so the
// desktop offers its maximise button; a larger window shows the picture at
// the largest whole-number scale that fits, centred on a dark margin.
#pragma once

#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

#include "pm/display.h"
#include "pm/sdl/beep.h"
#include "pm/sdl/frame_log.h"
#include "pm/sdl/frame_pacer.h"
#include "pm/sdl/gamepad.h"
#include "pm/sdl/keys.h"
#include "pm/sdl/layout.h"
#include "pm/sdl/server_wait.h"

namespace pm {

class SdlDisplay final : public Display {
public:
    SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;
    ~SdlDisplay() override;

    bool Open(std::string* error) override;
    void Close() override;

    bool ShowFrame(const std::string& title, int width, int height, int x, int y, const Image* icon,
                   std::string* error) override;
    void SetTitle(const std::string& title) override;
    void HideFrame() override;

    void Present(const Image& screen, const ScreenRect& dirty) override;

    WaitResult Wait(const WaitRequest& request) override;
    bool PollEvent(DisplayEvent* event) override;

    ULONG Milliseconds() override;
    long long CalendarSeconds() override;
    void Sleep(ULONG ms) override;
    void Beep(ULONG frequency, ULONG durationMs) override;

    bool ReportWithoutWindow(const std::string& caption, const std::string& text) override;
    int Scale() const override { return placement_.scale; }
    bool Showing() const override { return showing_; }

private:
    // Events (sdl_display_events.cpp).
    void ReadServerIfNeeded();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void QueueMouse(DisplayEvent::Kind kind, int windowX, int windowY);
    void HandleControllerEvent(const SDL_Event& event);
    void QueueAll(std::vector<DisplayEvent> events) {
        for (DisplayEvent& event : events) Queue(std::move(event));
    }
    void Queue(DisplayEvent event) {
        events_.push_back(std::move(event));
        pacer_.Activity(NowMs());
    }
    double NowMs() const;

    // Pixels (sdl_display.cpp).
    void SetIcon(const Image& icon);
    void PlaceAgainWhenFramed();
    void LayOut();
    void CopyToSurface(SDL_Surface* surface, const Image& screen, const ScreenRect& rect);

    bool open_ = false;
    SDL_Window* window_ = nullptr;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    float x11Dpi_ = 0;  // the X server's Xft.dpi, 0 when unset
    FramePlacement placement_;
    PictureLayout layout_;
    // The surface was made anew (its pixels lost): the next picture fills
    // the whole window.
    bool surfaceFresh_ = true;
    bool showing_ = true;                  // not minimised or unmapped
    std::vector<uint32_t> convertBuffer_;  // only for screens not 32-bit RGB

    std::deque<DisplayEvent> events_;
    KeyboardTranslator keyboard_;
    GamepadTranslator gamepad_;
    std::vector<SDL_GameController*> controllers_;  // plugged in and opened
    FramePacer pacer_;
    ServerWait serverWait_;
    SdlBeeper beeper_;
    FrameLog frameLog_;
};

}  // namespace pm
