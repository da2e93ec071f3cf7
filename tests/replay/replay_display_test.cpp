// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The player over a made-up screen whose real clock moves only when the
// player waits on it or sleeps: what the program sees batch by batch, and
// the pace, pause, step and quit of a viewer.
#include "replay/replay_display.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "tests/support/display_events.h"

namespace {

// Thrown when the player would wait on the screen with nothing to come:
// a test then knows that the player waits for its viewer.
struct WaitsForever {};

// A screen without a window. Wait moves the real clock to the next viewer event or to the
// deadline, whichever comes first, and PollEvent then hands that event over. The state sits in a
// Timeline outside the object, because the player takes ownership of the screen while the test
// still has to script the viewer and read the clock and titles.
class FakeScreen : public pm::Display {
public:
    // The pointer in FakeScreen is not owning, so a Timeline must outlive the screen that uses it.
    struct Timeline {
        ULONG now = 0;
        // Counts Sleep alone; time passed inside Wait shows in now but not here.
        ULONG slept = 0;
        std::deque<std::pair<ULONG, pm::DisplayEvent>> viewer;  // at real times
        // Events whose time has come in Wait but which the player has not polled yet.
        std::deque<pm::DisplayEvent> ready;
        // ShowFrame and SetTitle both append here, so a test sees one list in the order of the
        // calls.
        std::vector<std::string> titles;
    };
    explicit FakeScreen(Timeline* t) : t_(t) {}

    bool Open(std::string*) override { return true; }
    void Close() override {}
    bool ShowFrame(const std::string& title, int, int, int, int, const pm::Image*,
                   std::string*) override {
        t_->titles.push_back(title);
        return true;
    }
    void SetTitle(const std::string& title) override { t_->titles.push_back(title); }
    void HideFrame() override {}
    void Present(const pm::Image&, const pm::ScreenRect&) override {}
    pm::WaitResult Wait(const pm::WaitRequest& request) override {
        // The signed difference keeps the comparison right when the 32-bit clock wraps. With an
        // event at 10 and a deadline of 100 it is -90, so the event comes first; an event exactly
        // at the deadline also goes before it.
        if (!t_->viewer.empty() &&
            (!request.hasDeadline || LONG(t_->viewer.front().first - request.deadlineMs) <= 0)) {
            // The clock does not run backwards: an event scripted for a time already past is
            // delivered at the present time.
            if (LONG(t_->viewer.front().first - t_->now) > 0) t_->now = t_->viewer.front().first;
            // One event for each Wait, so the player has to act on a key before the next one
            // arrives.
            t_->ready.push_back(t_->viewer.front().second);
            t_->viewer.pop_front();
            return {};
        }
        if (!request.hasDeadline) throw WaitsForever{};
        if (LONG(request.deadlineMs - t_->now) > 0) t_->now = request.deadlineMs;
        return {};
    }
    bool PollEvent(pm::DisplayEvent* event) override {
        if (t_->ready.empty()) return false;
        *event = t_->ready.front();
        t_->ready.pop_front();
        return true;
    }
    ULONG Milliseconds() override { return t_->now; }
    // A value no test expects, so a calendar taken from the screen instead of the recording would
    // show.
    long long CalendarSeconds() override { return -1; }
    void Sleep(ULONG ms) override {
        t_->now += ms;
        t_->slept += ms;
    }
    void Beep(ULONG, ULONG) override {}
    bool ReportWithoutWindow(const std::string&, const std::string&) override { return true; }

private:
    Timeline* t_;
};

pm::DisplayEvent Char(char c) { return KeyEvent(KC_CHAR, 0, USHORT(c)); }
// How the real keyboard gives a digit or a letter.
pm::DisplayEvent Virtual(USHORT vk) { return KeyEvent(KC_VIRTUALKEY, vk, 0); }

// Takes the tick before the events and calendar, unlike ReplayBatch itself, because most tests
// need only a delta and a tick.
ReplayBatch Batch(std::uint32_t delta, bool tick = false, std::vector<pm::DisplayEvent> events = {},
                  std::optional<long long> calendar = std::nullopt) {
    return ReplayBatch{delta, calendar, std::move(events), tick};
}

// What the program saw in one batch: its clock, calendar, input and tick.
struct Seen {
    ULONG clock;
    long long calendar;
    std::vector<pm::DisplayEvent::Kind> events;
    bool tick;
};

// The program's loop until something came: a batch, input, or the end.
// Each round waits, then reads the input.
Seen Turn(ReplayDisplay& player, bool wantsTick = true) {
    pm::WaitRequest request;
    request.wantsFrameTick = wantsTick;
    // The first batch counts as given before any wait, so progress is measured against this
    // number, not against zero.
    const std::size_t before = player.batchesGiven();
    Seen seen{0, 0, {}, false};
    // In a watched replay a round may end with only a viewer's key, which the player keeps to
    // itself; the loop then waits again. Once the player has ended, the loop does not run and the
    // result has no events and no tick.
    while (player.batchesGiven() == before && seen.events.empty() && !player.ended()) {
        // Overwritten in each round, so the tick is that of the last wait.
        seen.tick = player.Wait(request).frameTick;
        pm::DisplayEvent event;
        while (player.PollEvent(&event)) seen.events.push_back(event.kind);
    }
    seen.clock = player.Milliseconds();
    seen.calendar = player.CalendarSeconds();
    return seen;
}

// The screen is declared before the display, so it exists when the display is built and is
// destroyed after it. Each game starts at clock 1000 and calendar 77, and the deltas of the
// batches add to that clock.
struct Player {
    FakeScreen::Timeline screen;
    ReplayDisplay display;
    Player(std::vector<ReplayBatch> batches, ReplayDisplay::Pacing pacing)
        : display(std::make_unique<FakeScreen>(&screen), std::move(batches), 1000, 77, pacing) {}
};

TEST(ReplayDisplayBatches, EachWaitGivesTheNextBatchsClockCalendarInputAndTick) {
    using K = pm::DisplayEvent;
    // The clock runs 1000 + 3 = 1003, then 1019. Adding 4294967295 modulo 2^32 takes one away,
    // giving 1018, and the last delta gives 1020. The calendar 5 of the second batch holds until
    // another batch brings one.
    Player p({Batch(3, false, {Char('a')}), Batch(16, true, {}, 5), Batch(4294967295u, true),
              Batch(2, false, {Char('b'), Virtual(VK_UP)})},
             ReplayDisplay::Pacing::Immediate);
    // Before the first wait: the first batch, on the start's calendar.
    pm::DisplayEvent event;
    EXPECT_EQ(p.display.Milliseconds(), 1003u);
    EXPECT_EQ(p.display.CalendarSeconds(), 77);
    ASSERT_TRUE(p.display.PollEvent(&event));
    EXPECT_EQ(event.ch, 'a');
    EXPECT_FALSE(p.display.PollEvent(&event));
    struct Expected {
        ULONG clock;
        long long calendar;
        std::vector<K::Kind> events;
        bool tick;
    } const expected[] = {
        {1019, 5, {}, true},
        {1018, 5, {}, true},  // a whole turn of the clock later
        {1020, 5, {K::Key, K::Key}, false},
        {1020, 5, {K::Close}, false},  // after the last batch, the close action
    };
    for (const Expected& e : expected) {
        const Seen seen = Turn(p.display);
        EXPECT_EQ(seen.clock, e.clock);
        EXPECT_EQ(seen.calendar, e.calendar);
        EXPECT_EQ(seen.events, e.events);
        EXPECT_EQ(seen.tick, e.tick);
    }
    EXPECT_TRUE(p.display.ended());
    EXPECT_EQ(p.screen.slept, 0u) << "checking a game never sleeps";
}

TEST(ReplayDisplayBatches, ATickIsGivenOnlyToAWaitThatWantsOne) {
    // Both later batches carry a tick, so the two results differ only by what the wait asked for.
    Player p({Batch(0), Batch(5, true), Batch(5, true)}, ReplayDisplay::Pacing::Immediate);
    EXPECT_FALSE(Turn(p.display, false).tick);
    EXPECT_TRUE(Turn(p.display, true).tick);
}

TEST(ReplayDisplayBatches, SleepsMoveTheClockByExactlyWhatWasAskedUntilTheNextBatch) {
    Player p({Batch(10), Batch(3500)}, ReplayDisplay::Pacing::Immediate);
    for (int slice = 0; slice < 150; ++slice) p.display.Sleep(20);
    // 150 slices of 20 ms make 3000.
    EXPECT_EQ(p.display.Milliseconds(), 1010u + 3000u);
    // The next batch's clock is the recorded one, whatever was slept.
    EXPECT_EQ(Turn(p.display).clock, 1010u + 3500u);
    // With immediate pacing the sleeps move the game's clock alone; the real one stays at 0.
    EXPECT_EQ(p.screen.now, 0u);
}

TEST(ReplayDisplayBatches, TheWatcherLooksAsEachBatchEndsWithItsSleeps) {
    Player p({Batch(10), Batch(20), Batch(30)}, ReplayDisplay::Pacing::Immediate);
    std::vector<ULONG> looks;
    // The watcher runs when a batch is over, before the next one changes the clock. The first look
    // is therefore 1000 + 10 + 7 = 1017, and the second is 1030, since the sleep does not add to
    // the recorded 20.
    p.display.SetBatchWatcher([&] { looks.push_back(p.display.Milliseconds()); });
    p.display.Sleep(7);
    // Two turns give the remaining batches and the third gives the close, which ends the last
    // batch. The fourth finds the player ended and must add no look.
    for (int turn = 0; turn < 4; ++turn) Turn(p.display);
    EXPECT_EQ(looks, (std::vector<ULONG>{1017, 1030, 1060}));
}

// The real time at which each batch reaches the program, watched at a speed.
std::vector<ULONG> RealTimesAt(int speed) {
    Player p({Batch(0), Batch(100), Batch(400, true), Batch(1000)},
             ReplayDisplay::Pacing::Watching);
    // Set after the player is built, so the expected times hold only if the pace counts from the
    // first wait and not from construction.
    p.screen.now = 50000;
    // The key is due at the starting time, so the speed changes before any of the game's time has
    // passed.
    if (speed != 1) p.screen.viewer.push_back({50000, Char(char('0' + speed))});
    std::vector<ULONG> times;
    for (int turn = 0; turn < 3; ++turn) {
        Turn(p.display);
        times.push_back(p.screen.now - 50000);
    }
    EXPECT_EQ(p.display.Milliseconds(), 1000u + 1500u) << "the game's time whatever the speed";
    return times;
}

TEST(ReplayDisplayPace, WatchingKeepsTheRecordedPaceTimesTheSpeed) {
    EXPECT_EQ(RealTimesAt(1), (std::vector<ULONG>{100, 500, 1500}));
    // The batches are due at 100, 500 and 1500 ms of the game; at double speed each takes half of
    // that.
    EXPECT_EQ(RealTimesAt(2), (std::vector<ULONG>{50, 250, 750}));
    EXPECT_EQ(RealTimesAt(4), (std::vector<ULONG>{25, 125, 375}));
}

TEST(ReplayDisplayPace, ASleepWatchedTakesItsShareOfRealTime) {
    // The second batch has a delta of 0, so the first turn takes in the speed key while the real
    // clock is still at 0.
    Player p({Batch(0), Batch(0), Batch(3100)}, ReplayDisplay::Pacing::Watching);
    p.screen.viewer.push_back({0, Char('2')});
    Turn(p.display);
    p.display.Sleep(3000);
    EXPECT_EQ(p.screen.now, 1500u);
    EXPECT_EQ(p.display.Milliseconds(), 4000u);
    Turn(p.display);
    // 3100 ms of the game at double speed are 1550 real ms. The sleep used 1500 of them, so the
    // wait adds only 50.
    EXPECT_EQ(p.screen.now, 1550u) << "the sleep counts toward the next batch's time";
}

TEST(ReplayDisplayPace, PauseHoldsTheGamesTimeAndStepGivesExactlyOneBatch) {
    Player p({Batch(0), Batch(100), Batch(100), Batch(100)}, ReplayDisplay::Pacing::Watching);
    // Paused at real 10; a step at real 5000 gives one batch at once.
    p.screen.viewer = {{10, Virtual(VK_SPACE)}, {5000, Virtual(VK_RIGHT)}};
    EXPECT_EQ(Turn(p.display).clock, 1100u);
    EXPECT_TRUE(p.display.paused());
    EXPECT_EQ(p.screen.now, 5000u);
    // The batch given before the first wait and the stepped one.
    EXPECT_EQ(p.display.batchesGiven(), 2u);
    // Still paused: the player waits for its viewer, the game's time held.
    EXPECT_THROW(Turn(p.display), WaitsForever);
    EXPECT_EQ(p.display.Milliseconds(), 1100u);
    // '.' steps too; then resumed at 9000, the rest keeps the pace from there.
    p.screen.viewer = {{6000, TextEvent(".")}, {9000, Char(' ')}};
    EXPECT_EQ(Turn(p.display).clock, 1200u);
    EXPECT_EQ(Turn(p.display).clock, 1300u);
    // The full 100 ms of the last batch run from the resume at 9000; the time spent paused is not
    // caught up.
    EXPECT_EQ(p.screen.now, 9100u);
    EXPECT_EQ(p.screen.titles.size(), 0u) << "no frame shown, no title set";
}

TEST(ReplayDisplayPace, AStepWhilePlayingIsIgnored) {
    Player p({Batch(0), Batch(100)}, ReplayDisplay::Pacing::Watching);
    p.screen.viewer = {{10, Virtual(VK_RIGHT)}};
    Turn(p.display);
    // The batch comes at its recorded time, not at 10 when the key was pressed.
    EXPECT_EQ(p.screen.now, 100u);
}

TEST(ReplayDisplayViewer, QuitGivesTheCloseActionAndNothingMoreOfTheGame) {
    // The three ways in which a quit can arrive: a virtual key, composed text and a character, in
    // either case of the letter.
    for (const pm::DisplayEvent& quit : {Virtual(VK_ESC), TextEvent("q"), Char('Q')}) {
        Player p({Batch(0), Batch(100, false, {Char('a')})}, ReplayDisplay::Pacing::Watching);
        p.screen.viewer = {{10, quit}};
        const Seen seen = Turn(p.display);
        EXPECT_EQ(seen.events, std::vector<pm::DisplayEvent::Kind>{pm::DisplayEvent::Close});
        // Still the first batch's clock, and the 'a' of the second batch is not among the events.
        EXPECT_EQ(seen.clock, 1000u);
        EXPECT_EQ(p.display.batchesGiven(), 1u);
    }
}

TEST(ReplayDisplayViewer, OnlyTheCloseButtonAndExposePassThrough) {
    using K = pm::DisplayEvent;
    pm::DisplayEvent close, expose, mouse;
    close.kind = K::Close;
    expose.kind = K::Expose;
    mouse.kind = K::MouseDown;
    Player p({Batch(0), Batch(100)}, ReplayDisplay::Pacing::Watching);
    // None of these may change the speed: the '2' is a key being released, and "24" is more than
    // one character.
    p.screen.viewer = {{10, Virtual(VK_UP)},
                       {11, mouse},
                       {12, TextEvent("x")},
                       {13, expose},
                       {14, KeyEvent(KC_CHAR | KC_KEYUP, 0, '2')},
                       {15, TextEvent("24")},
                       {16, close}};
    std::vector<K::Kind> seen;
    // Turn returns at each event passed on, so several turns are needed. The loop ends only
    // because the player goes on to the second batch after the close button's event.
    while (p.display.batchesGiven() < 2) {
        const Seen turn = Turn(p.display);
        seen.insert(seen.end(), turn.events.begin(), turn.events.end());
    }
    EXPECT_EQ(seen, (std::vector<K::Kind>{K::Expose, K::Close}));
    EXPECT_EQ(p.display.speed(), 1);
}

TEST(ReplayDisplayViewer, TheTitleSaysItIsAReplayItsSpeedAndState) {
    Player p({Batch(0), Batch(100)}, ReplayDisplay::Pacing::Watching);
    std::string ignored;
    // Gives the player a title to extend; without a frame it sets none.
    p.display.ShowFrame("pmSkreel", 10, 10, 0, 0, nullptr, &ignored);
    p.screen.viewer = {{1, TextEvent("4")}, {2, Virtual(VK_SPACE)}, {3, KeyEvent(KC_CHAR, 0, ' ')}};
    Turn(p.display);
    // A watched replay does not close by itself after the last batch but waits for its viewer.
    EXPECT_THROW(Turn(p.display), WaitsForever) << "the last picture stays";
    EXPECT_EQ(p.screen.titles,
              (std::vector<std::string>{"pmSkreel - replay 1x", "pmSkreel - replay 4x",
                                        "pmSkreel - replay 4x paused", "pmSkreel - replay 4x",
                                        "pmSkreel - replay ended"}));
    // The program's own title changes must keep the player's addition.
    p.display.SetTitle("pmSkreel");
    EXPECT_EQ(p.screen.titles.back(), "pmSkreel - replay ended");
}

}  // namespace
