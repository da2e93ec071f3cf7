// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The program from start to end, shared by the real executable and the
// headless driver (which chooses its display before calling it).
#pragma once

// Attaches the program's resources, loads the scores, starts up, runs the
// message loop, shuts down and saves the scores. The exit status: 0, or 1
// when start-up failed.
int SkreelMain();
