// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The frame window: the desktop window that holds the menu bar and the
// client, lays them out and forwards what belongs to the client.
#pragma once

#include "pm/core/session.h"

namespace pm {

constexpr int kMenuBarHeight = 20;  // the menu bar along the top of a frame

void RegisterFrameClass();
// Places the menu bar along the top and the client below it.
void LayoutFrame(WindowRecord& frame);
HWND ClientOf(const WindowRecord& frame);
// The frame window that holds hwnd (itself if it is a frame), or 0.
HWND FrameOf(HWND hwnd);
// The accelerator table a frame was created with (0 when none).
ULONG FrameAccelTable(HWND frame);

}  // namespace pm
