// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The binding of a client window to its object through the window word.
#include <gtest/gtest.h>

#include <vector>

#include "game/Main.h"
#include "game/Window.h"
#include "pm/headless.h"

namespace {

class RecordingWindow : public Window {
public:
    std::vector<ULONG> messages;
    // 0 lets creation go on; every other message answers 42.
    MRESULT WndProc(HWND, ULONG iMessage, MPARAM, MPARAM) override {
        messages.push_back(iMessage);
        return MRFROMLONG(iMessage == WM_CREATE ? 0 : 42);
    }
};

class WindowBinding : public ::testing::Test {
protected:
    void SetUp() override {
        pm::headless::Use();
        ASSERT_EQ(Main::Initialize(), 1u);
        ASSERT_TRUE(WinRegisterClass(Main::hab, "BindingProbe", ::WndProc, 0, sizeof(Window*)));
    }
    void TearDown() override {
        BindOnCreate(nullptr);
        Main::Terminate();
    }
    HWND Create(Window* object) {
        BindOnCreate(object);
        return WinCreateWindow(HWND_DESKTOP, "BindingProbe", "", 0, 0, 0, 10, 10, 0, HWND_TOP, 1,
                               nullptr, nullptr);
    }
};

TEST_F(WindowBinding, CreationBindsTheObjectUnderConstructionForGood) {
    RecordingWindow first, second;
    HWND hwnd = Create(&first);
    ASSERT_NE(hwnd, 0u);
    EXPECT_EQ(WinQueryWindowPtr(hwnd, 0), &first);  // the whole pointer, not half of it
    BindOnCreate(&second);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(hwnd, WM_USER, MPVOID, MPVOID)), 42u);
    EXPECT_EQ(first.messages, (std::vector<ULONG>{WM_CREATE, WM_USER}));
    EXPECT_TRUE(second.messages.empty());
    WinDestroyWindow(hwnd);
}

TEST_F(WindowBinding, AnUnboundWindowLeavesEverythingButCreationToTheDefault) {
    RecordingWindow object;
    HWND hwnd = Create(&object);
    WinSetWindowPtr(hwnd, 0, nullptr);
    object.messages.clear();
    // The default procedure answers 0 where the object would answer 42.
    EXPECT_EQ(LONGFROMMR(::WndProc(hwnd, WM_USER, MPVOID, MPVOID)), 0u);
    EXPECT_EQ(LONGFROMMR(::WndProc(hwnd, WM_PAINT, MPVOID, MPVOID)), 0u);
    EXPECT_TRUE(object.messages.empty());
    ::WndProc(hwnd, WM_CREATE, MPVOID, MPVOID);
    EXPECT_EQ(WinQueryWindowPtr(hwnd, 0), &object);
    EXPECT_EQ(object.messages, std::vector<ULONG>{WM_CREATE});
    WinDestroyWindow(hwnd);
}

}  // namespace
