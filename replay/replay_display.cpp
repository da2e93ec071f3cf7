// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "replay/replay_display.h"

ReplayDisplay::ReplayDisplay(std::unique_ptr<pm::Display> inner, std::vector<ReplayBatch> batches,
                             std::uint32_t startClock, long long startCalendar, Pacing pacing)
    : inner_(std::move(inner)),
      batches_(std::move(batches)),
      pacing_(pacing),
      startClock_(startClock),
      clock_(startClock),
      calendar_(startCalendar) {
    // The first batch is what came before the program's first wait.
    if (!batches_.empty()) Enter(next_++);
}

bool ReplayDisplay::ShowFrame(const std::string& title, int width, int height, int x, int y,
                              const pm::Image* icon, std::string* error) {
    gameTitle_ = title;
    frameShown_ = inner_->ShowFrame(Titled(), width, height, x, y, icon, error);
    return frameShown_;
}

void ReplayDisplay::SetTitle(const std::string& title) {
    gameTitle_ = title;
    inner_->SetTitle(Titled());
}

void ReplayDisplay::HideFrame() {
    frameShown_ = false;
    inner_->HideFrame();
}

pm::WaitResult ReplayDisplay::Wait(const pm::WaitRequest& request) {
    // Whatever was handed over must be polled before the game moves on.
    if (!forProgram_.empty()) return {};
    if (quitting_) {
        // The close action was given and the program still waits (a
        // dialog may hold it): end it, as a display with no more input
        // does.
        WinPostMsg(0, WM_QUIT, MPVOID, MPVOID);
        return {};
    }
    if (pacing_ == Pacing::Watching) return Watch(request);
    if (next_ < batches_.size()) return GiveNext(request);
    ReachEnd();
    Quit();
    return {};
}

void ReplayDisplay::Enter(std::size_t index) {
    const ReplayBatch& batch = batches_[index];
    position_ += batch.clockDelta;
    sleptInBatch_ = 0;
    clock_ = ULONG(startClock_ + position_);
    if (batch.calendar) calendar_ = *batch.calendar;
    forProgram_.insert(forProgram_.end(), batch.events.begin(), batch.events.end());
}

pm::WaitResult ReplayDisplay::GiveNext(const pm::WaitRequest& request) {
    if (watcher_) watcher_();
    const std::size_t index = next_++;
    Enter(index);
    return {batches_[index].tick && request.wantsFrameTick};
}

// At most one wait on the screen a call: whatever ended it (the viewer, a
// signal the message loop must turn into the close) is the program's to
// look at before the next batch.
pm::WaitResult ReplayDisplay::Watch(const pm::WaitRequest& request) {
    if (!anchored_) Anchor();
    // A program behind the pace still hears its viewer at every batch.
    WaitForViewer(true, inner_->Milliseconds());
    if (!forProgram_.empty() || quitting_) return {};
    if (stepsAsked_ > 0 && next_ < batches_.size()) {
        --stepsAsked_;
        return GiveNext(request);
    }
    stepsAsked_ = 0;
    if (next_ == batches_.size()) {
        ReachEnd();
        WaitForViewer(false, 0);
    } else if (paused_) {
        WaitForViewer(false, 0);
    } else {
        const ULONG due = RealTimeAt(position_ + batches_[next_].clockDelta);
        if (LONG(inner_->Milliseconds() - due) >= 0) return GiveNext(request);
        WaitForViewer(true, due);
    }
    return {};
}

void ReplayDisplay::ReachEnd() {
    if (ended_) return;
    ended_ = true;
    if (watcher_) watcher_();
    ShowState();
}

void ReplayDisplay::Quit() {
    if (quitting_) return;
    quitting_ = true;
    pm::DisplayEvent close;
    close.kind = pm::DisplayEvent::Close;
    forProgram_.push_back(close);
}

bool ReplayDisplay::PollEvent(pm::DisplayEvent* event) {
    if (forProgram_.empty()) return false;
    *event = std::move(forProgram_.front());
    forProgram_.pop_front();
    return true;
}

void ReplayDisplay::Sleep(ULONG ms) {
    clock_ += ms;
    sleptInBatch_ += ms;
    if (pacing_ != Pacing::Watching || paused_ || !anchored_) return;
    const ULONG due = RealTimeAt(position_ + sleptInBatch_);
    const LONG left = LONG(due - inner_->Milliseconds());
    if (left > 0) inner_->Sleep(ULONG(left));
}

bool ReplayDisplay::ReportWithoutWindow(const std::string& caption, const std::string& text) {
    // Checking a game, the boxes are drawn and answered as in the game.
    if (pacing_ == Pacing::Immediate) return false;
    return inner_->ReportWithoutWindow(caption, text);
}

void ReplayDisplay::WaitForViewer(bool hasDeadline, ULONG deadline) {
    pm::WaitRequest request;
    request.hasDeadline = hasDeadline;
    request.deadlineMs = deadline;
    inner_->Wait(request);
    pm::DisplayEvent event;
    while (inner_->PollEvent(&event)) HearViewer(event);
}

// The viewer's keys steer the player; the close button and a lost picture
// are the program's. The rest of the viewer's input is no part of the game.
// The real keyboard gives a digit or a letter as text, the space bar and
// the arrows as keys.
void ReplayDisplay::HearViewer(const pm::DisplayEvent& event) {
    if (event.kind == pm::DisplayEvent::Close || event.kind == pm::DisplayEvent::Expose) {
        forProgram_.push_back(event);
        return;
    }
    USHORT vk = 0, ch = 0;
    if (event.kind == pm::DisplayEvent::Text && event.text.size() == 1) {
        ch = USHORT(static_cast<unsigned char>(event.text[0]));
    } else if (event.kind == pm::DisplayEvent::Key && !(event.flags & KC_KEYUP)) {
        if (event.flags & KC_VIRTUALKEY) vk = event.vk;
        if (event.flags & KC_CHAR) ch = event.ch;
    }
    if (vk == VK_SPACE || ch == ' ')
        SetPaused(!paused_);
    else if (vk == VK_RIGHT || ch == '.')
        stepsAsked_ += paused_ ? 1 : 0;
    else if (ch == '1' || ch == '2' || ch == '4')
        SetSpeed(ch - '0');
    else if (vk == VK_ESC || ch == 'q' || ch == 'Q')
        Quit();
}

void ReplayDisplay::SetSpeed(int speed) {
    if (speed == speed_) return;
    speed_ = speed;
    Anchor();
    ShowState();
}

void ReplayDisplay::SetPaused(bool paused) {
    paused_ = paused;
    // Time paused, and batches stepped through, are not to be caught up.
    if (!paused_) Anchor();
    ShowState();
}

void ReplayDisplay::Anchor() {
    anchored_ = true;
    anchorReal_ = inner_->Milliseconds();
    anchorPosition_ = position_ + sleptInBatch_;
}

ULONG ReplayDisplay::RealTimeAt(std::uint64_t position) const {
    const std::uint64_t ahead = position > anchorPosition_ ? position - anchorPosition_ : 0;
    return ULONG(anchorReal_ + ahead / std::uint64_t(speed_));
}

std::string ReplayDisplay::Titled() const {
    std::string state = "replay ";
    if (ended_)
        state += "ended";
    else
        state += std::to_string(speed_) + "x" + (paused_ ? " paused" : "");
    return gameTitle_.empty() ? state : gameTitle_ + " - " + state;
}

void ReplayDisplay::ShowState() {
    if (frameShown_) inner_->SetTitle(Titled());
}
