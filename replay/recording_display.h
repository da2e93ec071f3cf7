// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A display around another that records the game as batches. It holds the
// program's clock still between two waits, so that everything handled in
// one batch sees one time (plus its own sleeps) and a replay that gives the
// same batches back plays the same game, however long each message took on
// the real display.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "pm/display.h"
#include "replay/batch.h"

class RecordingDisplay final : public pm::Display {
public:
    // Called with each finished batch and the clock at which it began when
    // the program next waits, before it waits: the game can be looked at as
    // the batch left it.
    using BatchEnded = std::function<void(const ReplayBatch&, ULONG clock)>;

    RecordingDisplay(std::unique_ptr<pm::Display> inner, BatchEnded batchEnded);

    // From now on the calendar gives `second` and follows the program's
    // clock from it: each later batch's calendar is `second` and the whole
    // seconds from this batch's start to its own; none: the inner
    // display's calendar again. The batch's calendar is `second` at once:
    // a game started in a batch whose calendar was read before is the
    // batch's, and must find its board's second there.
    void StartCalendarAt(std::optional<long long> second);

    bool Open(std::string* error) override { return inner_->Open(error); }
    void Close() override { inner_->Close(); }
    bool ShowFrame(const std::string& title, int width, int height, int x, int y,
                   const pm::Image* icon, std::string* error) override {
        return inner_->ShowFrame(title, width, height, x, y, icon, error);
    }
    void SetTitle(const std::string& title) override { inner_->SetTitle(title); }
    void HideFrame() override { inner_->HideFrame(); }
    void Present(const pm::Image& screen, const pm::ScreenRect& dirty) override {
        inner_->Present(screen, dirty);
    }
    bool Showing() const override { return inner_->Showing(); }
    pm::WaitResult Wait(const pm::WaitRequest& request) override;
    bool PollEvent(pm::DisplayEvent* event) override;
    ULONG Milliseconds() override { return Held(); }
    long long CalendarSeconds() override;
    void Sleep(ULONG ms) override;
    void Beep(ULONG frequency, ULONG durationMs) override { inner_->Beep(frequency, durationMs); }
    int Scale() const override { return inner_->Scale(); }
    bool ReportWithoutWindow(const std::string& caption, const std::string& text) override {
        return inner_->ReportWithoutWindow(caption, text);
    }
    void NoteMessageBox(const std::string& caption, const std::string& text, ULONG style) override {
        inner_->NoteMessageBox(caption, text, style);
    }

private:
    ULONG& Held();

    std::unique_ptr<pm::Display> inner_;
    BatchEnded batchEnded_;
    std::optional<ULONG> held_;
    ULONG batchClock_ = 0;  // the clock at which the batch began
    struct CalendarStart {
        long long second;
        ULONG clock;
    };
    std::optional<CalendarStart> calendarStart_;
    ReplayBatch batch_;
    // A batch's input is what the inner display had at its first poll: what
    // comes later waits for the next batch, as a replay gives it back.
    std::deque<pm::DisplayEvent> input_;
    bool inputTaken_ = false;
};
