// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Builds the screen the display shows: the frame, then every other visible
// top-level window above it (dialogs, popup menus) at its place relative to
// the frame. Only what changed is composed again and presented.
#pragma once

#include "pm/core/session.h"

namespace pm {

// Brings the display's window in line with the top-level windows: shown
// for the first-made visible frame (or, with no frame, the topmost visible
// top-level window), moved, retitled or hidden. False, with an error
// recorded, when the display cannot show it.
bool SyncDisplayWindow();
// Composes what changed and presents it; nothing when nothing changed.
void ComposeAndPresent();
// The screen as last composed after composing what changed.
const Image& ComposedScreen();
// The display lost its picture.
void DamageScreen();
// The top-level window the display's window stands for, or null.
WindowRecord* ShownBase();

}  // namespace pm
