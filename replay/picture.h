// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// skreel-sim --replay: plays a recorded game headless, as the window plays
// it, and keeps its last picture, so that what a viewer saw can be set
// against what the check plays.
#pragma once

#include "replay/playback.h"

// 0 when the replay played (and the picture, when shot is not null, was
// saved as PNG), 2 when the file or the picture cannot be; why on standard
// error.
int PlayReplayHeadless(const char* path, const char* shot, const RunProgram& program);
