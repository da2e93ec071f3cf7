// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What the browser page learns of the game beyond its pictures: where the
// hero stands, for a tap on the board that steps him toward it, what the
// status line says, for the page's live region, and each game's start, for
// the world records' ticket.
#pragma once

// What a caught hero is told, on the page, of how to go on.
inline constexpr char kGameOverHint[] =
    "Caught! To play again press F2, or choose Game, Restart (a new skill from Options "
    "starts a new game too).";

// Sets the browser display's hooks; before the game starts.
void ConnectWebPage();
