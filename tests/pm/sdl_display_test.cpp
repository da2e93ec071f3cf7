/*
 * Checks what the real display does when it cannot be opened. A fixture swaps two environment
 * variables before each test body and puts them back after it, so the display made in the body
 * meets a dead X server. Opening must then fail with a reason, and the calls made after that
 * failure must report it or return empty results.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "pm/display.h"

namespace pm {
namespace {

// Points SDL at an X server that cannot exist, whatever session the tests
// run in, and puts the environment back afterwards.
class NoXServer : public testing::Test {
protected:
    void SetUp() override {
        Save("DISPLAY", &display_);
        Save("SDL_VIDEODRIVER", &driver_);
        setenv("DISPLAY", ":65533", 1);
        // Without a forced driver SDL could choose another one that works in this session, and
        // Open would succeed. The last argument, 1, replaces a value that is already set.
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    void TearDown() override {
        Restore("DISPLAY", display_);
        Restore("SDL_VIDEODRIVER", driver_);
    }

private:
    static void Save(const char* name, std::optional<std::string>* into) {
        // An unset variable leaves the optional empty, which Restore turns into unsetenv, so unset
        // and set-but-empty stay distinct.
        if (const char* value = std::getenv(name)) *into = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }

    std::optional<std::string> display_;
    std::optional<std::string> driver_;
};

TEST_F(NoXServer, OpeningFailsWithAReason) {
    std::unique_ptr<Display> display = MakeRealDisplay();
    std::string error;
    EXPECT_FALSE(display->Open(&error));
    // rfind with start 0 can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(error.rfind("cannot open a display: ", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("cannot open a display: ").size()) << "no reason given";
}

TEST_F(NoXServer, MessagesGoToStandardErrorWhenNoDisplayOpened) {
    std::unique_ptr<Display> display = MakeRealDisplay();
    std::string error;
    ASSERT_FALSE(display->Open(&error));
    // Capturing starts after Open, so the exact comparison below sees only what
    // ReportWithoutWindow writes.
    testing::internal::CaptureStderr();
    const bool reported = display->ReportWithoutWindow("Error Msg", "No display: none here");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error Msg: No display: none here\n");
    EXPECT_TRUE(reported);
}

TEST_F(NoXServer, NoWindowWithoutADisplay) {
    std::unique_ptr<Display> display = MakeRealDisplay();
    std::string error;
    ASSERT_FALSE(display->Open(&error));
    EXPECT_FALSE(display->ShowFrame("pmSkreel", 593, 456, 20, 10, nullptr, &error));
    EXPECT_FALSE(error.empty());
    // Nothing to wait for and nothing to read: neither may block or crash.
    EXPECT_FALSE(display->Wait(WaitRequest{}).frameTick);
    DisplayEvent event;
    EXPECT_FALSE(display->PollEvent(&event));
}

}  // namespace
}  // namespace pm
