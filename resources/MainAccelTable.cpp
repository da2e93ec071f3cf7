// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "resources/Tables.h"
#include "resources/ids.h"

namespace resources {

namespace {

// No key has the virtual key code 0, so the first entry never fires; F2
// restarts, as a player of desktop games expects a key to.
constexpr PmAccelEntry kEntries[] = {
    {AF_VIRTUALKEY, 0, IDM_RESTART},
    {AF_VIRTUALKEY, VK_F2, IDM_RESTART},
};

}  // namespace

constexpr PmAccelTable kMainAccelTable{ID_MAINWND, kEntries};

}  // namespace resources
