// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A display for tests that notes what the stand-in asks of it: the window
// it shows and each presented area. When the loop would wait with nothing
// queued, it ends the loop.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "pm/display.h"
#include "pm/pm.h"

namespace pmtest {

// Lets a test drive and inspect window output without a real screen. The test fills the log's
// inputs beforehand (queued events, the clock, whether showing is refused), and the display writes
// what it was asked back into the same log. The display holds only a raw pointer, so the log must
// outlive it and can still be read once the display is gone.
struct DisplayLog {
    int shows = 0;
    int hides = 0;
    std::string title;
    int width = 0, height = 0, x = 0, y = 0;
    bool hadIcon = false;
    pm::Image icon;
    std::vector<pm::ScreenRect> presented;
    pm::Image screen;  // as last presented
    std::deque<pm::DisplayEvent> events;
    ULONG clock = 0;
    bool refuseShow = false;
};

class RecordingDisplay : public pm::Display {
public:
    explicit RecordingDisplay(DisplayLog* log) : log_(log) {}

    bool Open(std::string*) override { return true; }
    void Close() override {}
    bool ShowFrame(const std::string& title, int width, int height, int x, int y,
                   const pm::Image* icon, std::string* error) override {
        // A refused show returns before anything is noted, so shows and the geometry keep their
        // earlier values.
        if (log_->refuseShow) {
            *error = "refused";
            return false;
        }
        ++log_->shows;
        log_->title = title;
        log_->width = width;
        log_->height = height;
        log_->x = x;
        log_->y = y;
        log_->hadIcon = icon != nullptr;
        // Without an icon the earlier copy stays in the log, so check hadIcon before trusting
        // icon.
        if (icon) log_->icon = *icon;
        return true;
    }
    void SetTitle(const std::string& title) override { log_->title = title; }
    void HideFrame() override { ++log_->hides; }
    void Present(const pm::Image& screen, const pm::ScreenRect& dirty) override {
        log_->presented.push_back(dirty);
        log_->screen = screen;
    }
    pm::WaitResult Wait(const pm::WaitRequest&) override {
        // With events still queued, Wait returns at once and leaves them for PollEvent to hand out
        // in order.
        if (log_->events.empty()) WinPostMsg(0, WM_QUIT, MPVOID, MPVOID);
        return pm::WaitResult{};
    }
    bool PollEvent(pm::DisplayEvent* event) override {
        if (log_->events.empty()) return false;
        *event = log_->events.front();
        log_->events.pop_front();
        return true;
    }
    ULONG Milliseconds() override { return log_->clock; }
    long long CalendarSeconds() override { return 0; }
    // Sleeping only moves the fake clock: Sleep(50) at clock 100 makes Milliseconds return 150
    // with no real delay.
    void Sleep(ULONG ms) override { log_->clock += ms; }
    void Beep(ULONG, ULONG) override {}
    bool ReportWithoutWindow(const std::string&, const std::string&) override { return true; }

private:
    DisplayLog* log_;
};

}  // namespace pmtest
