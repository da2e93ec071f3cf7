// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What the browser page's display (pm/web/) asks of the program beyond the
// window system: the page alone has taps on the board and a live region.
// Only the page build has these.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "pm/pm.h"

namespace pm {

// The game's part in a tap on the board: where the hero stands, in frame
// pixels (lower-left origin), when a tap at `tap` is a step toward it now;
// nothing when the tap is a click of the mouse. A step reaches the game as
// the key of its way, so that the game sees what the keyboard gives.
using StepOrigin = std::function<std::optional<POINTL>(POINTL tap)>;
void SetStepOrigin(StepOrigin origin);
// What the page's live region says of the game (the status line without
// its running clock); a dialog's text is the stand-in's own to say.
void SetStatusSpeech(std::function<std::string()> speech);

}  // namespace pm
