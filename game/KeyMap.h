// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The eight direction keys, the ring of the numeric keypad.
#pragma once

#include "pm/pm.h"
#include "world/DirClass.h"

// The step of a virtual key (x to the right, y upward); clear for any key
// that is no direction.
DirClass DirectionOfKey(USHORT virtualKey);
