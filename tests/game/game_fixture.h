// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The game window on the headless display, in process: start-up as the
// program makes it, direct messages, controlled boards, and a scripted idle
// handler for the dialogs' message loops.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/MainWindow.h"
#include "pm/display.h"
#include "resources/Resources.h"

struct CellAt {
    int x, y;
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    MainWindow& Game() { return *game_; }
    HWND Client() const { return game_->hWndClient; }
    HWND Menu() const { return WinWindowFromID(game_->hWndFrame, FID_MENU); }

    // Messages as the window system delivers them.
    MRESULT Key(USHORT vk, USHORT flags = KC_VIRTUALKEY);
    MRESULT Char(char c, USHORT flags = KC_CHAR);
    void Tick();
    void Command(USHORT id);

    // Replaces the board: blocks, live creatures in list order, the hero.
    void SetBoard(const std::vector<CellAt>& blocks, const std::vector<CellAt>& creatures,
                  CellAt hero);

    // Steps run one at each idle moment of a message loop (a dialog's, say).
    void WhenIdle(std::vector<std::function<void()>> steps);
    bool IdleStepsLeft() const { return !steps_->empty(); }
    // Runs the main message loop until it is idle with no step left.
    void RunUntilIdle();

    // The frame's picture, as a player would see it.
    pm::Image Shot() const;
    // Saved beside the test program, to look at.
    static void SavePicture(const pm::Image& shot, const std::string& name);

private:
    std::unique_ptr<MainWindow> game_;
    std::shared_ptr<std::deque<std::function<void()>>> steps_ =
        std::make_shared<std::deque<std::function<void()>>>();
};

// Colours of the screen, 0xAARRGGBB.
constexpr uint32_t kPaleGray = 0xFFCCCCCC;
constexpr uint32_t kBlack = 0xFF000000;

// Text is smoothed into the background: these tell its ink from it.
bool RedInk(uint32_t pixel);
bool BlueInk(uint32_t pixel);
bool DarkInk(uint32_t pixel);

// The pixel of the client at (x, y), y upward, in the frame's picture.
uint32_t ClientPixel(const pm::Image& shot, int x, int y);
// Whether any pixel of the client rectangle (right and top excluded) is of the ink.
bool AnyPixel(const pm::Image& shot, int left, int bottom, int right, int top,
              bool (*ink)(uint32_t));
