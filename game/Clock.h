// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The window system's millisecond count and the intervals taken from it.
#pragma once

#include "pm/pm.h"

ULONG Now();

// Whether more than `moveTime` ms have passed since `since`. The count wraps
// at 2^32; the unsigned difference stays right across the wrap.
bool IntervalExceeds(ULONG now, ULONG since, double moveTime);
