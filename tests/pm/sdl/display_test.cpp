// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pm/real_display.h"

namespace pm {
namespace {

// Sets or clears environment variables for one test and puts them back.
class ScopedEnvironment {
public:
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    void Set(const char* name, const char* value) {
        Save(name);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    void Save(const char* name) {
        const char* value = std::getenv(name);
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// An X server that cannot exist, whatever session the tests run in.
class NoXServer : public testing::Test {
protected:
    void SetUp() override {
        environment_.Set("DISPLAY", ":65533");
        environment_.Set("SDL_VIDEODRIVER", "x11");
    }

private:
    ScopedEnvironment environment_;
};

TEST_F(NoXServer, OpeningFailsWithAReason) {
    std::unique_ptr<Display> display = MakeRealDisplay();
    std::string error;
    EXPECT_FALSE(display->Open(&error));
    EXPECT_EQ(error.rfind("cannot open a display: ", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("cannot open a display: ").size()) << "no reason given";
}

TEST_F(NoXServer, MessagesGoToStandardErrorWhenNoDisplayOpened) {
    std::unique_ptr<Display> display = MakeRealDisplay();
    std::string error;
    ASSERT_FALSE(display->Open(&error));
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

// Without a desktop SDL would pick its invisible "offscreen" driver: the
// program would run where nobody can see or close it.
TEST(NoDesktop, IsNoDisplay) {
    ScopedEnvironment environment;
    environment.Set("DISPLAY", nullptr);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    environment.Set("SDL_VIDEODRIVER", nullptr);
    std::unique_ptr<Display> display = MakeRealDisplay();
    std::string error;
    EXPECT_FALSE(display->Open(&error));
    EXPECT_EQ(
        error,
        "cannot open a display: no desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set)");
}

// A gamepad plugged in while the game runs: SDL's virtual controller on
// SDL's windowless driver, its buttons and stick read as keys.
TEST(Gamepad, APluggedInControllerTypesKeys) {
    ScopedEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", "dummy");
    std::unique_ptr<Display> display = MakeRealDisplay();
    std::string error;
    ASSERT_TRUE(display->Open(&error)) << error;
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    // What the display makes of the input since the last look.
    const auto keys = [&] {
        SDL_JoystickUpdate();
        display->Wait(WaitRequest{true, false, 0});
        std::vector<std::pair<USHORT, bool>> out;
        DisplayEvent event;
        while (display->PollEvent(&event))
            if (event.kind == DisplayEvent::Key)
                out.emplace_back(event.vk, (event.flags & KC_KEYUP) == 0);
        return out;
    };
    keys();  // the controller is plugged in and opened
    using Keys = std::vector<std::pair<USHORT, bool>>;
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(keys(), (Keys{{VK_NEWLINE, true}}));
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    EXPECT_EQ(keys(), (Keys{{VK_NEWLINE, false}}));
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    EXPECT_EQ(keys(), (Keys{{VK_LEFT, true}}));
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
    EXPECT_EQ(keys(), (Keys{{VK_LEFT, false}}));
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_EQ(keys(), (Keys{{VK_UP, true}}));
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    display->Close();
}

}  // namespace
}  // namespace pm
