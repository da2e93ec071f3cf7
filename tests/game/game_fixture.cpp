// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game_fixture.h"

#include <cstring>

#include "game/Main.h"
#include "pm/headless.h"
#include "scores/Scores.h"
#include "world/Skreel.h"

namespace {

// Runs the game window in process on the headless display and drives it by messages sent straight
// to its client window. Each test starts with cleared score tables and a new window. Scripted
// steps wait in a queue, and the idle handler runs one whenever a message loop has nothing else to
// do; SetBoard puts known pieces in place, and the pixel helpers read back what was drawn.
void ClearTables() {
    for (HScore* table : {HBegin, HIntermediate, HExpert})
        std::memset(table, 0, sizeof(HScore) * kTopEntries);
    for (BestLevel* table : {BBegin, BIntermediate, BExpert})
        std::memset(table, 0, sizeof(BestLevel) * kBestTimeLevels);
}

}  // namespace

void GameFixture::SetUp() {
    pm::headless::Use(0, 0);
    // The handler keeps its own share of the queue, so the queue lives as long as either needs it.
    auto steps = steps_;
    pm::headless::SetIdleHandler([steps] {
        if (steps->empty()) {
            ADD_FAILURE() << "a message loop waits with no step left to run";
            return false;
        }
        // Taken off the queue before it runs: a step may open a dialog whose own loop calls this
        // handler again, and that call must find the next step.
        auto step = std::move(steps->front());
        steps->pop_front();
        step();
        return true;
    });
    ClearTables();
    PmAttachResources(&SkreelResources());
    ASSERT_EQ(Main::Initialize(), 1u);
    MainWindow::initialized = 0;  // a fresh run: the class is not registered in this session yet
    game_ = std::make_unique<MainWindow>();
    ASSERT_NE(game_->hWndClient, 0u);
    RunUntilIdle();  // the first paint, menu bar and all
}

// The window goes before Main::Terminate, the same order as in SkreelMain.
void GameFixture::TearDown() {
    game_.reset();
    Main::Terminate();
}

// A virtual key travels in the high half of the second parameter and a character in the low half,
// so Key and Char each leave the other half 0. Sending, unlike posting, returns once the message
// is handled.
MRESULT GameFixture::Key(USHORT vk, USHORT flags) {
    return WinSendMsg(Client(), WM_CHAR, MPFROMSH2CH(flags, 1, 0), MPFROM2SHORT(0, vk));
}

MRESULT GameFixture::Char(char c, USHORT flags) {
    return WinSendMsg(Client(), WM_CHAR, MPFROMSH2CH(flags, 1, 0), MPFROM2SHORT(USHORT(c), 0));
}

void GameFixture::Tick() { WinSendMsg(Client(), WM_TIMER, MPFROMSHORT(1), MPVOID); }

void GameFixture::Command(USHORT id) {
    WinSendMsg(Client(), WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

void GameFixture::SetBoard(const std::vector<CellAt>& blocks, const std::vector<CellAt>& creatures,
                           CellAt hero) {
    MainWindow& g = Game();
    g.ClearBlocks();
    auto place = [](PlayChar* piece, CellAt at) {
        piece->range(0, 0, kBoardColumns - 1, kBoardRows - 1);
        piece->position(at.x, at.y);
        return piece;
    };
    int k = 0;
    for (CellAt at : blocks) g.Blocks[k++] = place(new BlockCl(g.hBM_Block[0]), at);
    // Both lists end with a null pointer, so they need room for one entry more than the pieces
    // given.
    g.Blocks[k] = nullptr;
    k = 0;
    for (CellAt at : creatures) {
        PlayChar* creature = place(new SkreelCl(g.hBM_Skreel), at);
        creature->live();
        creature->setid(k);
        g.Skreels[k++] = creature;
    }
    g.Skreels[k] = nullptr;
    g.badguy = k;
    g.Hero = static_cast<HeroCl*>(place(new HeroCl(g.hBM_Hero), hero));
    WinInvalidateRegion(Client(), NULLHANDLE, FALSE);
    // Paints at once, so that a Shot taken next shows the new board.
    WinUpdateWindow(Client());
}

void GameFixture::WhenIdle(std::vector<std::function<void()>> steps) {
    for (auto& step : steps) steps_->push_back(std::move(step));
}

// Steps queued by a running step land behind the quit, and the loop may end before it reaches
// them.
void GameFixture::RunUntilIdle() {
    // The last step ends the loop once everything before it is handled.
    steps_->push_back([] { WinPostMsg(0, WM_QUIT, MPVOID, MPVOID); });
    Main::MessageLoop();
}

pm::Image GameFixture::Shot() const { return pm::headless::Screenshot(); }

// Picture rows count from the top: at a height of 400, y 0 is row 399.
uint32_t ClientPixel(const pm::Image& shot, int x, int y) {
    return shot.at(x, shot.height - 1 - y);
}

void GameFixture::SavePicture(const pm::Image& shot, const std::string& name) {
    std::string error;
    EXPECT_TRUE(pm::headless::SavePng(shot, std::string(GAME_TEST_OUTPUT_DIR) + "/" + name, &error))
        << error;
}

namespace {

int Red(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
int Green(uint32_t pixel) { return (pixel >> 8) & 0xFF; }
int Blue(uint32_t pixel) { return pixel & 0xFF; }

}  // namespace

// A strong channel alone is not enough: kPaleGray has red 0xCC but fails on its equally high green
// and blue.
bool RedInk(uint32_t p) { return Red(p) > 0xB0 && Green(p) < 0x80 && Blue(p) < 0x80; }
bool BlueInk(uint32_t p) { return Blue(p) > 0xB0 && Red(p) < 0x80 && Green(p) < 0x80; }
bool DarkInk(uint32_t p) { return Red(p) < 0x60 && Green(p) < 0x60 && Blue(p) < 0x60; }

bool AnyPixel(const pm::Image& shot, int left, int bottom, int right, int top,
              bool (*ink)(uint32_t)) {
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x)
            if (ink(ClientPixel(shot, x, y))) return true;
    return false;
}
