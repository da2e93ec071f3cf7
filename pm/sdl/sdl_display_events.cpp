// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Input and waiting of the real display.
#include <algorithm>
#include <climits>
#include <optional>

#include "pm/core/close_signals.h"
#include "pm/sdl/lost_connection.h"
#include "pm/sdl/sdl_display.h"
#include "pm/sdl/wait_timeout.h"

namespace pm {

double SdlDisplay::NowMs() const {
    return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

WaitResult SdlDisplay::Wait(const WaitRequest& request) {
    WaitResult result;
    if (!open_) return result;
    for (;;) {
        ReadServerIfNeeded();
        const double now = NowMs();
        result.frameTick = request.wantsFrameTick && pacer_.TakeTick(now);
        // A signal ends the wait: the message loop turns it into the close.
        if (result.frameTick || !events_.empty() || CloseSignalPending()) return result;

        DueTimes due;
        due.untilPumpMs = serverWait_.MsUntilPumpDue();
        due.pumpMayWaitMs = serverWait_.PumpMayWaitMs();
        if (request.wantsFrameTick) due.untilTickMs = pacer_.MsUntilNextTick(now);
        due.gamepadPlugged = !controllers_.empty();
        if (request.hasDeadline) {
            const auto remaining = LONG(request.deadlineMs - Milliseconds());
            if (remaining <= 0) return result;
            due.untilDeadlineMs = remaining;
        }
        serverWait_.Sleep(SleepTimeoutMs(due));
    }
}

// A signal ends the pause at once: a program asked to end does not wait
// out the pause first.
void SdlDisplay::Sleep(ULONG ms) {
    const Uint64 end = SDL_GetTicks64() + ms;
    for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64())
        if (WaitForCloseSignal(int(std::min<Uint64>(end - now, INT_MAX)))) return;
}

bool SdlDisplay::PollEvent(DisplayEvent* event) {
    if (events_.empty() && open_) ReadServerIfNeeded();
    if (events_.empty()) return false;
    *event = std::move(events_.front());
    events_.pop_front();
    return true;
}

// SDL_PollEvent would ask the server again for every event: one read, then
// what SDL queued.
void SdlDisplay::ReadServerIfNeeded() {
    if (!serverWait_.NeedsRead() && controllers_.empty()) return;
    serverWait_.Read();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        HandleEvent(event);
    // A display that is gone is closed like the window. The window is
    // forgotten, not destroyed: SDL would wait for the server to confirm
    // whatever it is asked to do with it.
    if (TakeConnectionLoss()) {
        window_ = nullptr;
        serverWait_.Detach();
        DisplayEvent close;
        close.kind = DisplayEvent::Close;
        Queue(close);
        return;
    }
    PlaceAgainWhenFramed();
}

void SdlDisplay::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: {  // SDL's own signal handlers, where the stand-in's are not in place
        DisplayEvent close;
        close.kind = DisplayEvent::Close;
        Queue(close);
        break;
    }
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_SYSWMEVENT:
        if (const std::optional<bool> covered = coverWatch_.Covered(event)) {
            covered_ = *covered;
            ShowingChanged();
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.type == SDL_KEYDOWN) frameLog_.KeyPressed();
        if (auto key = keyboard_.Key(event.key)) Queue(*key);
        break;
    case SDL_TEXTINPUT:
        if (auto text = keyboard_.Text(event.text)) Queue(*text);
        break;
    case SDL_MOUSEMOTION:
        QueueMouse(DisplayEvent::MouseMove, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            QueueMouse(
                event.type == SDL_MOUSEBUTTONDOWN ? DisplayEvent::MouseDown : DisplayEvent::MouseUp,
                event.button.x, event.button.y);
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: HandleControllerEvent(event); break;
    case SDL_MOUSEWHEEL: {
        int lines = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
        if (lines == 0) break;
        QueueMouse(DisplayEvent::Wheel, event.wheel.mouseX, event.wheel.mouseY);
        events_.back().wheel = lines;
        break;
    }
    default: break;
    }
}

void SdlDisplay::HandleWindowEvent(const SDL_WindowEvent& event) {
    if (window_ == nullptr || event.windowID != SDL_GetWindowID(window_)) return;
    DisplayEvent out;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        out.kind = DisplayEvent::Close;
        Queue(out);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.kind = event.event == SDL_WINDOWEVENT_FOCUS_GAINED ? DisplayEvent::FocusGained
                                                               : DisplayEvent::FocusLost;
        Queue(out);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A new surface, its pixels gone: the program presents all again.
        LayOut();
        out.kind = DisplayEvent::Expose;
        Queue(out);
        break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        mapped_ = false;
        ShowingChanged();
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        mapped_ = true;
        ShowingChanged();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        if (!showing_) {
            // A part of the window is in view: it is neither unmapped nor
            // covered, whatever was heard before.
            mapped_ = true;
            covered_ = false;
            ShowingChanged();
        } else if (!surfaceFresh_) {
            // The surface still holds the picture; the desktop only needs it again.
            SDL_UpdateWindowSurface(window_);
        }
        break;
    default: break;
    }
}

void SdlDisplay::ShowingChanged() {
    const bool was = showing_;
    showing_ = mapped_ && !covered_;
    if (showing_ && !was) {
        // Nothing was composed while unseen: the whole picture, now.
        surfaceFresh_ = true;
        DisplayEvent expose;
        expose.kind = DisplayEvent::Expose;
        Queue(expose);
    }
}

void SdlDisplay::HandleControllerEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
            controllers_.push_back(controller);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
                SDL_GameControllerClose(*it);
                controllers_.erase(it);
                break;
            }
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        QueueAll(gamepad_.Button(SDL_GameControllerButton(event.cbutton.button),
                                 event.type == SDL_CONTROLLERBUTTONDOWN));
        break;
    default:
        QueueAll(gamepad_.Axis(SDL_GameControllerAxis(event.caxis.axis), event.caxis.value));
        break;
    }
}

void SdlDisplay::QueueMouse(DisplayEvent::Kind kind, int windowX, int windowY) {
    const POINTL point = FramePoint(layout_, windowX, windowY);
    DisplayEvent event;
    event.kind = kind;
    event.x = point.x;
    event.y = point.y;
    Queue(event);
}

}  // namespace pm
