// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The headless display: virtual clocks, scripted input, no window. Its
// state outlives the display objects that WinInitialize opens, so the
// calls below are safe whichever display runs.

#include <cstdio>
#include <deque>

#include "pm/core/close_signals.h"
#include "pm/core/session.h"
#include "pm/core/surface.h"
#include "pm/core/utf8.h"
#include "pm/headless.h"
#include "pm/windows/compositor.h"

namespace pm::headless {

namespace {

// A run of ticks is one entry with its count, so that a script may ask for
// any number of them without the queue growing.
struct Input {
    ULONG ticks = 0;  // more than 0: this many ticks, no event
    DisplayEvent event;
};

struct State {
    ULONG clock = 0;
    long long calendar = 0;
    std::deque<Input> input;
    IdleHandler idle;
    bool idleDone = false;        // the handler said there is no more
    bool closeRequested = false;  // the one close request of an idle loop
    std::vector<MessageBoxRecord> boxes;
};

State& St() {
    static State state;
    return state;
}

void Queue(const DisplayEvent& e) { St().input.push_back(Input{0, e}); }

DisplayEvent KeyEvent(USHORT flags, USHORT vk, uint32_t ch, UCHAR scancode) {
    DisplayEvent e;
    e.kind = DisplayEvent::Key;
    e.flags = flags;
    e.vk = vk;
    e.ch = ch < 0x10000 ? USHORT(ch) : 0;
    e.scancode = scancode;
    return e;
}

// The scan codes of a PC keyboard, for the keys a script can press.
UCHAR ScanCodeOf(USHORT vk) {
    struct Entry {
        USHORT vk;
        UCHAR scan;
    };
    static constexpr Entry kCodes[] = {
        {VK_ESC, 0x01},     {VK_BACKSPACE, 0x0E}, {VK_TAB, 0x0F},    {VK_BACKTAB, 0x0F},
        {VK_NEWLINE, 0x1C}, {VK_ENTER, 0x1C},     {VK_CTRL, 0x1D},   {VK_SHIFT, 0x2A},
        {VK_ALT, 0x38},     {VK_SPACE, 0x39},     {VK_HOME, 0x47},   {VK_UP, 0x48},
        {VK_PAGEUP, 0x49},  {VK_LEFT, 0x4B},      {VK_RIGHT, 0x4D},  {VK_END, 0x4F},
        {VK_DOWN, 0x50},    {VK_PAGEDOWN, 0x51},  {VK_INSERT, 0x52}, {VK_DELETE, 0x53},
        {VK_F10, 0x44},
    };
    for (const Entry& e : kCodes)
        if (e.vk == vk) return e.scan;
    if (vk >= VK_F1 && vk < VK_F10) return UCHAR(0x3B + (vk - VK_F1));
    return 0;
}

DisplayEvent MouseEvent(DisplayEvent::Kind kind, LONG x, LONG y) {
    DisplayEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

class HeadlessDisplay : public Display {
public:
    bool Open(std::string*) override { return true; }
    void Close() override {}

    bool ShowFrame(const std::string&, int, int, int, int, const Image*, std::string*) override {
        return true;
    }
    void SetTitle(const std::string&) override {}
    void HideFrame() override {}
    void Present(const Image&, const ScreenRect&) override {}
    void NoteMessageBox(const std::string& caption, const std::string& text, ULONG style) override {
        St().boxes.push_back(MessageBoxRecord{caption, text, style});
    }

    // Returns whenever something may have changed, so that the loop looks
    // at its queue again: the idle handler may post as well as inject.
    WaitResult Wait(const WaitRequest& request) override {
        State& s = St();
        while (!s.input.empty() && s.input.front().ticks > 0 && !request.wantsFrameTick)
            s.input.pop_front();
        if (!s.input.empty()) {
            if (s.input.front().ticks == 0) return WaitResult{};
            if (--s.input.front().ticks == 0) s.input.pop_front();
            return WaitResult{true};
        }
        if (request.hasDeadline && LONG(s.clock - request.deadlineMs) >= 0) return WaitResult{};
        if (s.idle && !s.idleDone) {
            if (!s.idle()) s.idleDone = true;
            return WaitResult{};
        }
        // Nothing will ever come: close once, and if even that leaves the
        // loop idle, end it.
        if (!s.closeRequested) {
            s.closeRequested = true;
            RequestClose();
        } else {
            WinPostMsg(0, WM_QUIT, MPVOID, MPVOID);
        }
        return WaitResult{};
    }

    bool PollEvent(DisplayEvent* event) override {
        State& s = St();
        if (s.input.empty() || s.input.front().ticks > 0) return false;
        *event = s.input.front().event;
        s.input.pop_front();
        return true;
    }

    ULONG Milliseconds() override { return St().clock; }
    long long CalendarSeconds() override { return St().calendar; }
    void Sleep(ULONG ms) override { St().clock += ms; }
    void Beep(ULONG, ULONG) override {}

    // With nobody to answer a box, it is reported on standard error.
    bool ReportWithoutWindow(const std::string& caption, const std::string& text) override {
        if (St().idle) return false;
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return true;
    }
};

}  // namespace

void Use(ULONG clockMs, long long calendarSeconds) {
    UseDisplay(std::make_unique<HeadlessDisplay>());
    St() = State{};
    St().clock = clockMs;
    St().calendar = calendarSeconds;
    KeepPixels(true);
}

void DrawPixels(bool draw) { KeepPixels(draw); }

void SetClock(ULONG ms) { St().clock = ms; }
void AdvanceClock(ULONG ms) { St().clock += ms; }
ULONG Clock() { return St().clock; }
void SetCalendar(long long seconds) { St().calendar = seconds; }

void SetIdleHandler(IdleHandler handler) {
    St().idle = std::move(handler);
    St().idleDone = false;
}

// A run right after another joins it while their sum fits in a ULONG.
void QueueTicks(ULONG count) {
    if (count == 0) return;
    std::deque<Input>& input = St().input;
    if (!input.empty() && input.back().ticks > 0 && input.back().ticks <= ~ULONG(0) - count)
        input.back().ticks += count;
    else
        input.push_back(Input{count, DisplayEvent{}});
}

void PressKey(USHORT vk) { Queue(KeyEvent(KC_VIRTUALKEY | KC_SCANCODE, vk, 0, ScanCodeOf(vk))); }

void ReleaseKey(USHORT vk) {
    Queue(KeyEvent(KC_VIRTUALKEY | KC_SCANCODE | KC_KEYUP, vk, 0, ScanCodeOf(vk)));
}

void PressChar(uint32_t codepoint) { Queue(KeyEvent(KC_CHAR, 0, codepoint, 0)); }

// A release carries no KC_CHAR: the character was typed once, on the press.
void ReleaseChar(uint32_t codepoint) { Queue(KeyEvent(KC_KEYUP, 0, codepoint, 0)); }

void Click(LONG x, LONG y) {
    Queue(MouseEvent(DisplayEvent::MouseMove, x, y));
    Queue(MouseEvent(DisplayEvent::MouseDown, x, y));
    Queue(MouseEvent(DisplayEvent::MouseUp, x, y));
}

void Wheel(LONG x, LONG y, int lines) {
    DisplayEvent e = MouseEvent(DisplayEvent::Wheel, x, y);
    e.wheel = lines;
    Queue(e);
}

void LeaveAndComeBack() {
    DisplayEvent e;
    e.kind = DisplayEvent::FocusLost;
    Queue(e);
    e.kind = DisplayEvent::FocusGained;
    Queue(e);
}

void RequestClose() {
    DisplayEvent e;
    e.kind = DisplayEvent::Close;
    Queue(e);
}

bool EndedBySignal() { return CloseSignalCame(); }

std::optional<std::vector<uint32_t>> Utf8Characters(std::string_view text) {
    std::vector<uint32_t> characters;
    for (std::size_t at = 0; at < text.size();) {
        const uint32_t codepoint = DecodeUtf8(text, &at);
        if (codepoint == kInvalidCodepoint) return std::nullopt;
        characters.push_back(codepoint);
    }
    return characters;
}

void ComposeAndPresent() { pm::ComposeAndPresent(); }

Image Screenshot() {
    const Image& screen = ComposedScreen();
    return ShownBase() ? screen : Image{};
}

const std::vector<MessageBoxRecord>& MessageBoxes() { return St().boxes; }

}  // namespace pm::headless
