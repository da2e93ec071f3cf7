// Turns what the display brings in into posted messages for the windows
// that take it: keys to the focus, mouse to the capture or the window
// under the pointer, the close action to the close flow.
#pragma once

namespace pm {

void PumpDisplayEvents();

}  // namespace pm
