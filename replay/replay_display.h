// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The player: a display that gives the program, batch by batch, what a
// recorded game's display gave it, over an inner display that shows the
// picture. The first batch is what the program gets before its first wait;
// each wait moves on to the next batch: its clock (held still until the
// next wait, but for the program's own sleeps), its calendar second, its
// input and its frame tick. (So a tick in the first batch is never given:
// no wait began it.)
//
// Checking a game, it plays as fast as the program runs and closes the
// program after the last batch. Watching one, it keeps the recorded pace
// times the viewer's speed, and reads the viewer's keys from the inner
// display meanwhile: Space pauses and resumes, Right arrow or . gives one
// batch while paused, 1 2 4 choose the speed, Esc or q end the program.
// The last picture stays until the viewer ends it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pm/display.h"
#include "replay/batch.h"

class ReplayDisplay : public pm::Display {
public:
    enum class Pacing { Immediate, Watching };

    ReplayDisplay(std::unique_ptr<pm::Display> inner, std::vector<ReplayBatch> batches,
                  std::uint32_t startClock, long long startCalendar, Pacing pacing);

    // Called as each batch ends, the last one included, when the program
    // waits: it sees the game as the batch left it, at the batch's clock
    // and the sleeps within it, as the recorder saw it.
    void SetBatchWatcher(std::function<void()> watcher) { watcher_ = std::move(watcher); }

    int speed() const { return speed_; }
    bool paused() const { return paused_; }
    bool ended() const { return ended_; }
    std::size_t batchesGiven() const { return next_; }  // the first before any wait

    bool Open(std::string* error) override { return inner_->Open(error); }
    void Close() override { inner_->Close(); }
    bool ShowFrame(const std::string& title, int width, int height, int x, int y,
                   const pm::Image* icon, std::string* error) override;
    void SetTitle(const std::string& title) override;
    void HideFrame() override;
    void Present(const pm::Image& screen, const pm::ScreenRect& dirty) override {
        inner_->Present(screen, dirty);
    }
    bool Showing() const override { return inner_->Showing(); }
    pm::WaitResult Wait(const pm::WaitRequest& request) override;
    bool PollEvent(pm::DisplayEvent* event) override;
    ULONG Milliseconds() override { return clock_; }
    long long CalendarSeconds() override { return calendar_; }
    void Sleep(ULONG ms) override;
    void Beep(ULONG frequency, ULONG durationMs) override { inner_->Beep(frequency, durationMs); }
    int Scale() const override { return inner_->Scale(); }
    bool ReportWithoutWindow(const std::string& caption, const std::string& text) override;
    void NoteMessageBox(const std::string& caption, const std::string& text, ULONG style) override {
        inner_->NoteMessageBox(caption, text, style);
    }

private:
    void Enter(std::size_t index);
    pm::WaitResult GiveNext(const pm::WaitRequest& request);
    pm::WaitResult Watch(const pm::WaitRequest& request);
    void ReachEnd();
    void Quit();
    void WaitForViewer(bool hasDeadline, ULONG deadline);
    void HearViewer(const pm::DisplayEvent& event);
    void SetSpeed(int speed);
    void SetPaused(bool paused);
    void Anchor();
    // The real clock's time when the game's virtual time reaches position.
    ULONG RealTimeAt(std::uint64_t position) const;
    std::string Titled() const;
    void ShowState();

    std::unique_ptr<pm::Display> inner_;
    std::vector<ReplayBatch> batches_;
    Pacing pacing_;
    std::function<void()> watcher_;

    std::uint32_t startClock_;
    ULONG clock_;
    long long calendar_;
    std::size_t next_ = 0;            // the batch the next wait gives
    std::uint64_t position_ = 0;      // ms from the start clock to the batch given last
    std::uint64_t sleptInBatch_ = 0;  // the program's sleeps since

    std::deque<pm::DisplayEvent> forProgram_;
    int speed_ = 1;
    bool paused_ = false;
    int stepsAsked_ = 0;
    bool ended_ = false;
    bool quitting_ = false;
    // The real clock's time and the game's position when the pace was last
    // set: each batch is due (its position - anchorPosition_) / speed_ later.
    bool anchored_ = false;
    ULONG anchorReal_ = 0;
    std::uint64_t anchorPosition_ = 0;

    std::string gameTitle_;
    bool frameShown_ = false;
};
