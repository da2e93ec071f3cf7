// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A finger is wider than the menu bar's items and a dialog's buttons at a
// phone's scale (about 13 CSS pixels tall): a tap that lands a little off
// every target is taken as a tap on the nearest one within reach. The
// menus and dialogs themselves stay as they are, so that the rules and the
// replays see the very clicks a mouse would give.
#pragma once

#include <optional>
#include <vector>

#include "pm/pm.h"

namespace pm {

// What a tap may press now, in frame pixels (lower-left origin): the
// buttons and fields of the topmost dialog; with no dialog, the menu bar's
// items and those of every open menu that can be chosen.
std::vector<RECTL> TouchTargets();

// Where a tap at `tap` presses: unchanged inside a target or when none is
// within `reach` pixels; otherwise the middle of the nearest target.
POINTL AimTap(POINTL tap, LONG reach, const std::vector<RECTL>& targets);

}  // namespace pm
