// The frame window: the desktop window that holds the menu bar and the
// client, lays them out and forwards what belongs to the client.
#pragma once

#include "pm/session.h"

namespace pm {

void RegisterFrameClass();
// Places the menu bar along the top and the client below it.
void LayoutFrame(WindowRecord& frame);
HWND ClientOf(const WindowRecord& frame);

}  // namespace pm
