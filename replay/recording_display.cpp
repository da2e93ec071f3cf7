// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "replay/recording_display.h"

#include <utility>

namespace {

// Input the game sees; an Expose only asks for the picture again.
bool PartOfTheGame(const pm::DisplayEvent& event) { return event.kind != pm::DisplayEvent::Expose; }

// The real clock may stand behind the held one after a sleep that took less
// than it asked; the program's time must not run back then. Half the 2^32
// range ahead counts as ahead, so that the wrap of the count is a step on.
ULONG NotBefore(ULONG held, ULONG now) { return ULONG(now - held) < 0x80000000u ? now : held; }

}  // namespace

RecordingDisplay::RecordingDisplay(std::unique_ptr<pm::Display> inner, BatchEnded batchEnded)
    : inner_(std::move(inner)), batchEnded_(std::move(batchEnded)) {}

ULONG& RecordingDisplay::Held() {
    if (!held_) {
        held_ = inner_->Milliseconds();
        batchClock_ = *held_;
    }
    return *held_;
}

pm::WaitResult RecordingDisplay::Wait(const pm::WaitRequest& request) {
    ULONG& held = Held();
    if (batchEnded_) batchEnded_(batch_, batchClock_);
    const pm::WaitResult result = inner_->Wait(request);
    held = NotBefore(held, inner_->Milliseconds());
    batch_ = ReplayBatch{};
    batch_.clockDelta = held - batchClock_;
    batch_.tick = result.frameTick;
    batchClock_ = held;
    inputTaken_ = false;
    return result;
}

bool RecordingDisplay::PollEvent(pm::DisplayEvent* event) {
    if (!inputTaken_) {
        inputTaken_ = true;
        for (pm::DisplayEvent e; inner_->PollEvent(&e);) input_.push_back(e);
    }
    if (input_.empty()) return false;
    *event = std::move(input_.front());
    input_.pop_front();
    if (PartOfTheGame(*event)) batch_.events.push_back(*event);
    return true;
}

void RecordingDisplay::StartCalendarAt(std::optional<long long> second) {
    if (!second) {
        calendarStart_.reset();
        return;
    }
    Held();
    calendarStart_ = CalendarStart{*second, batchClock_};
    batch_.calendar = *second;
}

long long RecordingDisplay::CalendarSeconds() {
    if (!batch_.calendar) {
        // From the clock at which the batch began, as a replay places the
        // batch, not from within it after its sleeps: the calendar is then
        // as far from the replay's own clock as the checks of a records
        // server measure it, whatever the batch slept (a level's end
        // pauses three seconds before the next board reads it).
        Held();
        batch_.calendar =
            calendarStart_ ? calendarStart_->second + (batchClock_ - calendarStart_->clock) / 1000
                           : inner_->CalendarSeconds();
    }
    return *batch_.calendar;
}

void RecordingDisplay::Sleep(ULONG ms) {
    ULONG& held = Held();
    inner_->Sleep(ms);
    held += ms;
}
