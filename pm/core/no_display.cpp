// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/core/no_display.h"

#include <cstdio>

namespace pm {

namespace {

// A Display for runs without a window. Open fails with a message, and ShowFrame takes the same
// path, so a caller that checks either result learns the reason. The remaining calls do nothing or
// return default values at once, except ReportWithoutWindow, which still gets its text out through
// stderr.
class NoDisplay final : public Display {
public:
    bool Open(std::string* error) override {
        *error = "no display was chosen: this program opens no window";
        return false;
    }
    void Close() override {}
    bool ShowFrame(const std::string&, int, int, int, int, const Image*,
                   std::string* error) override {
        return Open(error);
    }
    void SetTitle(const std::string&) override {}
    void HideFrame() override {}
    void Present(const Image&, const ScreenRect&) override {}
    // Returns immediately whatever deadline the request carries, so a loop around it gets no
    // pause.
    WaitResult Wait(const WaitRequest&) override { return {}; }
    bool PollEvent(DisplayEvent*) override { return false; }
    ULONG Milliseconds() override { return 0; }
    long long CalendarSeconds() override { return 0; }
    void Sleep(ULONG) override {}
    void Beep(ULONG, ULONG) override {}
    bool ReportWithoutWindow(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return true;
    }
};

}  // namespace

std::unique_ptr<Display> MakeNoDisplay() { return std::make_unique<NoDisplay>(); }

}  // namespace pm
