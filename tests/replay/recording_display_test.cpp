// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "replay/recording_display.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

// An inner display whose clock, calendar and input the test moves by hand,
// and which notes what was passed on to it.
struct FakeState {
    ULONG clock = 1000;
    long long calendar = 50;
    int calendarReads = 0;
    std::deque<pm::DisplayEvent> events;
    bool nextTick = false;
    ULONG sleptMs = 0;
    ULONG sleepTakesMs = 0;  // what a sleep moves the real clock by
    std::vector<std::string> calls;
    int scale = 3;
    bool showing = false;
};

class FakeDisplay final : public pm::Display {
public:
    explicit FakeDisplay(FakeState* s) : s_(s) {}
    bool Open(std::string*) override { return Note("Open"), true; }
    void Close() override { Note("Close"); }
    bool ShowFrame(const std::string& title, int, int, int, int, const pm::Image*,
                   std::string*) override {
        return Note("ShowFrame " + title), true;
    }
    void SetTitle(const std::string& title) override { Note("SetTitle " + title); }
    void HideFrame() override { Note("HideFrame"); }
    void Present(const pm::Image&, const pm::ScreenRect&) override { Note("Present"); }
    bool Showing() const override { return s_->showing; }
    pm::WaitResult Wait(const pm::WaitRequest&) override {
        Note("Wait");
        return {s_->nextTick};
    }
    bool PollEvent(pm::DisplayEvent* event) override {
        if (s_->events.empty()) return false;
        *event = s_->events.front();
        s_->events.pop_front();
        return true;
    }
    ULONG Milliseconds() override { return s_->clock; }
    long long CalendarSeconds() override {
        ++s_->calendarReads;
        return s_->calendar;
    }
    void Sleep(ULONG ms) override {
        s_->sleptMs += ms;
        s_->clock += s_->sleepTakesMs;
    }
    void Beep(ULONG frequency, ULONG durationMs) override {
        Note("Beep " + std::to_string(frequency) + " " + std::to_string(durationMs));
    }
    int Scale() const override { return s_->scale; }
    bool ReportWithoutWindow(const std::string& caption, const std::string&) override {
        return Note("Report " + caption), true;
    }

private:
    void Note(std::string call) { s_->calls.push_back(std::move(call)); }
    FakeState* s_;
};

pm::DisplayEvent Event(pm::DisplayEvent::Kind kind, USHORT vk = 0) {
    pm::DisplayEvent e;
    e.kind = kind;
    e.vk = vk;
    return e;
}

class Recording : public testing::Test {
protected:
    Recording()
        : display_(std::make_unique<FakeDisplay>(&inner_),
                   [this](const ReplayBatch& batch, ULONG clock) {
                       batches_.push_back(batch);
                       clocks_.push_back(clock);
                   }) {}

    // Everything the program would take out of the display now.
    void Drain() {
        pm::DisplayEvent e;
        while (display_.PollEvent(&e)) {
        }
    }

    FakeState inner_;
    std::vector<ReplayBatch> batches_;
    std::vector<ULONG> clocks_;  // the clock each batch began at
    RecordingDisplay display_;
};

TEST_F(Recording, ClockHoldsWithinABatchAndMovesByTheSleepsAsked) {
    EXPECT_EQ(display_.Milliseconds(), 1000u);
    inner_.clock = 1040;  // handling a message took real time
    EXPECT_EQ(display_.Milliseconds(), 1000u);
    inner_.sleepTakesMs = 25;  // the real sleep overslept
    display_.Sleep(20);
    display_.Sleep(20);
    EXPECT_EQ(inner_.sleptMs, 40u);
    EXPECT_EQ(display_.Milliseconds(), 1040u);
    inner_.clock = 1100;
    display_.Wait({});
    EXPECT_EQ(display_.Milliseconds(), 1100u);
    ASSERT_EQ(batches_.size(), 1u);
    EXPECT_EQ(batches_[0].clockDelta, 0u);  // batch 0 is at the start clock
    EXPECT_EQ(clocks_[0], 1000u);
}

TEST_F(Recording, ClockNeverGoesBackBehindItsSleeps) {
    display_.Sleep(3000);  // the real clock stood still meanwhile
    display_.Wait({});
    EXPECT_EQ(display_.Milliseconds(), 4000u);
    inner_.clock = 4010;
    display_.Wait({});
    display_.Wait({});
    ASSERT_EQ(batches_.size(), 3u);
    EXPECT_EQ(batches_[1].clockDelta, 3000u);
    EXPECT_EQ(batches_[2].clockDelta, 10u);
}

TEST_F(Recording, ClockWrapsAtTwoToThe32AsAStepOn) {
    inner_.clock = 4294967290u;
    RecordingDisplay display(std::make_unique<FakeDisplay>(&inner_),
                             [this](const ReplayBatch& batch, ULONG clock) {
                                 batches_.push_back(batch);
                                 clocks_.push_back(clock);
                             });
    display.Milliseconds();
    display.Wait({});
    inner_.clock = 5;
    display.Wait({});
    display.Wait({});
    EXPECT_EQ(display.Milliseconds(), 5u);
    ASSERT_EQ(batches_.size(), 3u);
    EXPECT_EQ(batches_[2].clockDelta, 11u);
}

TEST_F(Recording, CalendarIsReadOncePerBatchAndRepeated) {
    display_.Wait({});
    EXPECT_EQ(display_.CalendarSeconds(), 50);
    inner_.calendar = 51;
    EXPECT_EQ(display_.CalendarSeconds(), 50);
    display_.Wait({});
    display_.Wait({});  // a batch that read nothing
    EXPECT_EQ(display_.CalendarSeconds(), 51);
    display_.Wait({});
    EXPECT_EQ(inner_.calendarReads, 2);
    ASSERT_EQ(batches_.size(), 4u);
    EXPECT_FALSE(batches_[0].calendar);
    EXPECT_EQ(batches_[1].calendar, 50);
    EXPECT_FALSE(batches_[2].calendar);
    EXPECT_EQ(batches_[3].calendar, 51);
}

// A calendar started at a second: the batch's at once, even when read
// before; on from there by whole seconds of the held clock at each batch's
// start (not the inner display's, which ran on meanwhile, nor the sleeps
// within the batch); the inner calendar again once let go.
TEST_F(Recording, CalendarStartedAtASecondFollowsTheHeldClock) {
    EXPECT_EQ(display_.CalendarSeconds(), 50);
    display_.StartCalendarAt(9000);
    EXPECT_EQ(display_.CalendarSeconds(), 9000);
    inner_.clock = 1999;  // the batch's handling took real time
    display_.Wait({});
    EXPECT_EQ(display_.CalendarSeconds(), 9000);
    inner_.clock = 2000;
    display_.Wait({});
    display_.Sleep(3000);  // the real sleep took no time
    EXPECT_EQ(display_.CalendarSeconds(), 9001);
    display_.Wait({});
    EXPECT_EQ(display_.CalendarSeconds(), 9004);
    display_.StartCalendarAt(std::nullopt);
    display_.Wait({});
    EXPECT_EQ(display_.CalendarSeconds(), 50);
    display_.Wait({});

    ASSERT_EQ(batches_.size(), 5u);
    EXPECT_EQ(batches_[0].calendar, 9000);
    EXPECT_EQ(batches_[1].calendar, 9000);
    EXPECT_EQ(batches_[2].calendar, 9001);
    EXPECT_EQ(batches_[3].calendar, 9004);
    EXPECT_EQ(batches_[4].calendar, 50);
    EXPECT_EQ(inner_.calendarReads, 2);
}

TEST_F(Recording, EventsTicksAndEmptyBatchesComeInOrderWithoutExpose) {
    inner_.events = {Event(pm::DisplayEvent::Key, 1)};  // before the first wait: batch 0
    Drain();
    inner_.nextTick = true;
    display_.Wait({});
    inner_.events = {Event(pm::DisplayEvent::Expose), Event(pm::DisplayEvent::Key, 2),
                     Event(pm::DisplayEvent::Close)};
    Drain();
    inner_.nextTick = false;
    display_.Wait({});
    display_.Wait({});  // nothing came: an empty batch
    pm::DisplayEvent seen;
    inner_.events = {Event(pm::DisplayEvent::Expose)};
    ASSERT_TRUE(display_.PollEvent(&seen));  // the program still gets it
    EXPECT_EQ(seen.kind, pm::DisplayEvent::Expose);
    display_.Wait({});

    ASSERT_EQ(batches_.size(), 4u);
    ASSERT_EQ(batches_[0].events.size(), 1u);
    EXPECT_EQ(batches_[0].events[0].vk, 1);
    EXPECT_FALSE(batches_[0].tick);
    EXPECT_TRUE(batches_[1].tick);
    ASSERT_EQ(batches_[1].events.size(), 2u);
    EXPECT_EQ(batches_[1].events[0].vk, 2);
    EXPECT_EQ(batches_[1].events[1].kind, pm::DisplayEvent::Close);
    EXPECT_FALSE(batches_[2].tick);
    EXPECT_TRUE(batches_[2].events.empty());
    EXPECT_TRUE(batches_[3].events.empty());
}

// Handled in the order a replay gives them: input that comes while a
// batch is handled (after its first look at the input) is the next batch's.
TEST_F(Recording, InputAfterTheBatchsFirstPollWaitsForTheNext) {
    display_.Wait({});
    inner_.events = {Event(pm::DisplayEvent::Key, 1)};
    Drain();
    inner_.events = {Event(pm::DisplayEvent::Key, 2)};
    pm::DisplayEvent seen;
    EXPECT_FALSE(display_.PollEvent(&seen));
    display_.Wait({});
    ASSERT_TRUE(display_.PollEvent(&seen));
    EXPECT_EQ(seen.vk, 2);
    display_.Wait({});
    ASSERT_EQ(batches_.size(), 3u);
    ASSERT_EQ(batches_[1].events.size(), 1u);
    EXPECT_EQ(batches_[1].events[0].vk, 1);
    ASSERT_EQ(batches_[2].events.size(), 1u);
    EXPECT_EQ(batches_[2].events[0].vk, 2);
}

TEST_F(Recording, PassesTheRestThrough) {
    std::string error;
    EXPECT_TRUE(display_.Open(&error));
    EXPECT_TRUE(display_.ShowFrame("pmSkreel", 593, 456, 20, 10, nullptr, &error));
    display_.SetTitle("t");
    display_.Present(pm::Image{}, pm::ScreenRect{});
    display_.Beep(440, 100);
    EXPECT_TRUE(display_.ReportWithoutWindow("Error Msg", "x"));
    display_.HideFrame();
    display_.Close();
    EXPECT_EQ(display_.Scale(), 3);
    EXPECT_FALSE(display_.Showing());
    EXPECT_EQ(inner_.calls,
              (std::vector<std::string>{"Open", "ShowFrame pmSkreel", "SetTitle t", "Present",
                                        "Beep 440 100", "Report Error Msg", "HideFrame", "Close"}));
}

}  // namespace
