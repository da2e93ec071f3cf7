// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/web/web_display.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "pm/core/session.h"
#include "pm/core/tree.h"
#include "pm/real_display.h"
#include "pm/web/dom_keys.h"
#include "pm/web/touch_targets.h"

namespace pm {

namespace {

// The JavaScript side's kinds of events (display.js).
enum PageEvent { kNone = -1, kKey, kText, kMove, kDown, kUp, kWheel, kClose, kTap, kExpose };

// Room for the UTF-8 text and its closing zero; stringToUTF8 cuts what does not fit.
constexpr int kTextSize = 256;

// clang-format off
EM_JS(int, pm_web_open, (), { return Module.pmDisplay.open() ? 1 : 0; });
EM_JS(void, pm_web_show, (int width, int height), { Module.pmDisplay.show(width, height); });
EM_JS(void, pm_web_hide, (), { Module.pmDisplay.hide(); });
EM_JS(void, pm_web_title, (const char* title), { Module.pmDisplay.title(UTF8ToString(title)); });
EM_JS(int, pm_web_showing, (), { return Module.pmDisplay.showing() ? 1 : 0; });
EM_JS(void, pm_web_state, (int dialog, int typing, const char* spoken), {
    Module.pmDisplay.state(dialog !== 0, typing !== 0, UTF8ToString(spoken));
});
EM_JS(void, pm_web_present, (const uint32_t* rgba, int left, int top, int width, int height), {
    Module.pmDisplay.present(rgba, left, top, width, height);
});
// Suspends the C++ stack until the page's promise resolves, and the page handles its own events
// meanwhile. State that can change during a wait must be read again afterwards.
EM_ASYNC_JS(int, pm_web_wait, (int wantsFrame, int timeoutMs), {
    return await Module.pmDisplay.wait(wantsFrame, timeoutMs);
});
EM_ASYNC_JS(void, pm_web_sleep, (int ms), { await Module.pmDisplay.sleep(ms); });
// Takes one event off the page's queue, or returns -1, which is kNone. The numbers in `kinds` must
// agree with PageEvent. `fields` is a byte address and HEAP32 counts in 4-byte words, hence the
// shift by 2. `fields` must have room for four ints, since a key fills them all.
EM_JS(int, pm_web_next, (int* fields, char* text, int textSize), {
    var e = Module.pmDisplay.next();
    if (!e) return -1;
    var kinds = {key: 0, text: 1, move: 2, down: 3, up: 4, wheel: 5, close: 6, tap: 7, expose: 8};
    var f = fields >> 2;
    if (e.kind === 'key') {
        stringToUTF8(e.code, text, textSize);
        HEAP32[f] = e.mods; HEAP32[f + 1] = e.up ? 1 : 0; HEAP32[f + 2] = e.repeat ? 1 : 0;
        HEAP32[f + 3] = e.ch;
    } else if (e.kind === 'text') {
        stringToUTF8(e.text, text, textSize);
    } else if (e.kind !== 'close' && e.kind !== 'expose') {
        // For a tap the third number is the finger's reach, which PollEvent hands to AimTap.
        HEAP32[f] = e.x; HEAP32[f + 1] = e.y; HEAP32[f + 2] = e.wheel;
    }
    return kinds[e.kind];
});
EM_JS(double, pm_web_calendar, (), { return Module.pmDisplay.calendar(); });
EM_JS(void, pm_web_beep, (int frequency, int ms), { Module.pmDisplay.beep(frequency, ms); });
// clang-format on

DisplayEvent KeyFrom(const int* fields, std::string_view code, bool* found) {
    DomKeyState state;
    // The page packs the modifiers into the bits of one number. Bit 32 is not a modifier:
    // PollEvent reads it to learn whether text will follow the key.
    state.shift = fields[0] & 1;
    state.ctrl = fields[0] & 2;
    state.alt = fields[0] & 4;
    state.leftAlt = fields[0] & 8;
    state.numLock = fields[0] & 16;
    state.up = fields[1] != 0;
    state.repeat = fields[2] != 0;
    state.character = char32_t(fields[3]);
    std::optional<DisplayEvent> event = TranslateDomKey(code, state);
    *found = event.has_value();
    // The blank event only fills the return value; the caller must look at `found`.
    return event.value_or(DisplayEvent{});
}

// Made on first use, so it can be set before this file's own statics would be ready. It stays
// empty until SetStepOrigin, and PollEvent tests for that before calling it.
StepOrigin& TheStepOrigin() {
    static StepOrigin origin;
    return origin;
}

std::function<std::string()>& TheStatusSpeech() {
    static std::function<std::string()> speech;
    return speech;
}

// A key as the keyboard gives it, pressed or let go.
DisplayEvent PlainKey(std::string_view code, bool up) {
    DomKeyState state;
    state.up = up;
    return TranslateDomKey(code, state).value_or(DisplayEvent{});
}

// The texts of the topmost dialog: its title and its static texts, in
// reading order (top down, then left to right; y grows upward).
std::string DialogText(HWND dialog) {
    std::string text;
    WindowRecord* record = FindWindow(dialog);
    // A dialog that no longer exists has no text, and Wait then falls back to the status speech.
    if (record == nullptr) return text;
    std::vector<const WindowRecord*> parts;
    ForEachInSubtree(*record, [&](WindowRecord& w) {
        if (&w == record || w.className == reinterpret_cast<const char*>(WC_STATIC))
            if (!w.text.empty()) parts.push_back(&w);
    });
    std::sort(parts.begin(), parts.end(), [record](const WindowRecord* a, const WindowRecord* b) {
        // The title comes first wherever the dialog itself lies; its x and y are not comparable
        // with those of its children.
        if ((a == record) != (b == record)) return a == record;
        return a->y != b->y ? a->y > b->y : a->x < b->x;
    });
    for (const WindowRecord* w : parts) {
        // Ends each part as a sentence unless it already has a mark: "Save game", "Overwrite?" and
        // "It exists" become "Save game. Overwrite? It exists".
        if (!text.empty())
            text +=
                std::string_view(".!?:").find(text.back()) == std::string_view::npos ? ". " : " ";
        text += w->text;
    }
    return text;
}

// Steps are taken by taps while nothing else takes the pointer: no dialog,
// no open menu (which holds the capture).
bool TapsStep() { return Sess().modal.empty() && Sess().capture == 0; }

}  // namespace

void SetStepOrigin(StepOrigin origin) { TheStepOrigin() = std::move(origin); }

void SetStatusSpeech(std::function<std::string()> speech) { TheStatusSpeech() = std::move(speech); }

std::unique_ptr<Display> MakeRealDisplay() { return std::make_unique<WebDisplay>(); }

bool WebDisplay::Open(std::string* error) {
    // Opening twice is harmless: the page is asked only the first time.
    if (open_) return true;
    if (!pm_web_open()) {
        if (error != nullptr) *error = "cannot open a display: the page has no canvas";
        return false;
    }
    open_ = true;
    return true;
}

void WebDisplay::Close() {
    HideFrame();
    open_ = false;
}

// The place and the icon are ignored.
bool WebDisplay::ShowFrame(const std::string& title, int width, int height, int, int, const Image*,
                           std::string* error) {
    if (!open_) {
        if (error != nullptr) *error = "cannot open a window: no display is open";
        return false;
    }
    pm_web_title(title.c_str());
    pm_web_show(width, height);
    shown_ = true;
    // Whatever the canvas held is out of date, so the next Present sends the whole picture and not
    // just its dirty part.
    canvasFresh_ = true;
    return true;
}

void WebDisplay::SetTitle(const std::string& title) {
    // Without a frame the title is dropped; ShowFrame brings its own.
    if (shown_) pm_web_title(title.c_str());
}

void WebDisplay::HideFrame() {
    if (!shown_) return;
    pm_web_hide();
    shown_ = false;
}

void WebDisplay::Present(const Image& screen, const ScreenRect& dirty) {
    if (!shown_) return;
    ScreenRect rect = dirty;
    if (canvasFresh_) {
        // The size is told again from the picture itself, which need not have the size given to
        // ShowFrame.
        pm_web_show(screen.width, screen.height);
        rect = ScreenRect{0, 0, screen.width, screen.height};
        canvasFresh_ = false;
    }
    // Cuts the rectangle to the picture; the copy below has no bounds checks of its own.
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, screen.width);
    rect.bottom = std::min(rect.bottom, screen.height);
    if (rect.empty()) return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    rgba_.resize(std::size_t(width) * height);
    // 0xAARRGGBB words to the canvas's bytes R, G, B, A, opaque.
    for (int y = 0; y < height; ++y) {
        // Source rows lie screen.width words apart, while the buffer is packed to the rectangle's
        // width.
        const uint32_t* from = &screen.pixels[std::size_t(rect.top + y) * screen.width + rect.left];
        uint32_t* to = &rgba_[std::size_t(y) * width];
        for (int x = 0; x < width; ++x) {
            const uint32_t p = from[x];
            // Swaps red and blue: 0xFF112233 becomes 0xFF332211, which lies in little-endian
            // memory as 11 22 33 FF.
            to[x] = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
        }
    }
    pm_web_present(rgba_.data(), rect.left, rect.top, width, height);
}

bool WebDisplay::Showing() const { return pm_web_showing() != 0; }

WaitResult WebDisplay::Wait(const WaitRequest& request) {
    // What the page shows and says of the program, as it stands now.
    const HWND dialog = Sess().modal.empty() ? 0 : Sess().modal.back();
    const WindowRecord* focus = FindWindow(Sess().focus);
    const bool typing =
        focus != nullptr && focus->className == reinterpret_cast<const char*>(WC_ENTRYFIELD);
    // A dialog's text goes before the status speech, which is asked for only when there is no
    // dialog text to say.
    std::string spoken = dialog != 0 ? DialogText(dialog) : "";
    if (spoken.empty() && TheStatusSpeech()) spoken = TheStatusSpeech()();
    // Told only when it changed: a wait comes with every screen frame.
    const int state = (dialog != 0 ? 1 : 0) | (typing ? 2 : 0);
    // toldState_ starts at -1, which no state equals (they run from 0 to 3), so the first wait
    // tells the page even when there is nothing to say.
    if (state != toldState_ || spoken != toldSpoken_) {
        pm_web_state(dialog != 0, typing, spoken.c_str());
        toldState_ = state;
        toldSpoken_ = std::move(spoken);
    }
    // -1 stands for no deadline.
    int timeout = -1;
    // The unsigned difference read as signed survives a wrap of the clock: a deadline of 0x10 at
    // time 0xFFFFFFF0 is 32 ms away. A deadline already past gives 0, since a negative number
    // would look like no deadline.
    if (request.hasDeadline) timeout = std::max(0, int(LONG(request.deadlineMs - Milliseconds())));
    return WaitResult{pm_web_wait(request.wantsFrameTick ? 1 : 0, timeout) == 1};
}

bool WebDisplay::PollEvent(DisplayEvent* event) {
    // Second halves go out before the page is asked again, so that no later event comes between a
    // press and its release.
    if (!pending_.empty()) {
        *event = std::move(pending_.front());
        pending_.pop_front();
        return true;
    }
    // Events that come to nothing are skipped here, so false means that the page's queue is empty.
    for (;;) {
        // Cleared on each round, because the page fills only the fields its kind of event uses.
        int fields[4] = {};
        char text[kTextSize] = {};
        const int kind = pm_web_next(fields, text, kTextSize);
        if (kind == kNone) return false;
        DisplayEvent e;
        switch (kind) {
        case kKey: {
            bool found = false;
            e = KeyFrom(fields, text, &found);
            // Only a key the page lets type text has text to swallow.
            if (!(e.flags & KC_KEYUP))
                swallowText_ = (fields[0] & 32) && (e.flags & (KC_VIRTUALKEY | KC_CHAR));
            // Tested after the swallowing above, which looks at the event first. A release leaves
            // the mark alone, because the text may still be on its way.
            if (!found) continue;
            break;
        }
        case kText:
            // One press swallows one text; the next goes through.
            if (swallowText_) {
                swallowText_ = false;
                continue;
            }
            e.kind = DisplayEvent::Text;
            e.text = text;
            break;
        case kClose: e.kind = DisplayEvent::Close; break;
        case kExpose: e.kind = DisplayEvent::Expose; break;
        case kTap: {
            // A step toward the tap, as its key would give it; or a click.
            const POINTL tap{fields[0], fields[1]};
            // Three outcomes: a hero and a way to the tap give a key press, a hero without a way
            // gives nothing, and no hero gives a click. `hero` stays empty while a dialog or menu
            // takes the pointer, or when no step origin is set.
            std::optional<POINTL> hero;
            if (TapsStep() && TheStepOrigin()) hero = TheStepOrigin()(tap);
            if (std::optional<std::string_view> way; hero && (way = KeyToward(*hero, tap))) {
                e = PlainKey(*way, false);
                // The release waits in pending_ and is what the next call returns.
                pending_.push_back(PlainKey(*way, true));
                break;
            }
            if (hero) continue;  // the hero's own cell: no way to go
            // A click, on the nearest target within the finger's reach.
            const POINTL at = AimTap(tap, fields[2], TouchTargets());
            e.kind = DisplayEvent::MouseDown;
            e.x = at.x;
            e.y = at.y;
            // Copied once the position is set and before `e` is moved out, so both halves of the
            // click land on the same point.
            DisplayEvent up = e;
            up.kind = DisplayEvent::MouseUp;
            pending_.push_back(std::move(up));
            break;
        }
        case kWheel:
            e.kind = DisplayEvent::Wheel;
            e.x = fields[0];
            e.y = fields[1];
            e.wheel = fields[2];
            break;
        default:
            // Only move, down and up are left for this branch.
            e.kind = kind == kMove   ? DisplayEvent::MouseMove
                     : kind == kDown ? DisplayEvent::MouseDown
                                     : DisplayEvent::MouseUp;
            e.x = fields[0];
            e.y = fields[1];
            break;
        }
        *event = std::move(e);
        return true;
    }
}

// Goes through 64 bits because converting a double straight to a type too small for it is
// undefined; the second conversion just drops the high bits, so the count wraps. Wait's deadline
// arithmetic allows for that.
ULONG WebDisplay::Milliseconds() { return ULONG(uint64_t(emscripten_get_now())); }

long long WebDisplay::CalendarSeconds() { return static_cast<long long>(pm_web_calendar()); }

// Leaving the page ends a sleep early (display.js).
void WebDisplay::Sleep(ULONG ms) { pm_web_sleep(int(std::min<ULONG>(ms, 0x7FFFFFFF))); }

void WebDisplay::Beep(ULONG frequency, ULONG durationMs) {
    pm_web_beep(int(frequency), int(durationMs));
}

bool WebDisplay::ReportWithoutWindow(const std::string& caption, const std::string& text) {
    // With a display open nothing is written, and false tells the caller that the report was not
    // made here.
    if (open_) return false;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return true;
}

}  // namespace pm
