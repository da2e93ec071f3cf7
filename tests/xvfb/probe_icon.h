// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The probe's icon resource, a colour pointer file built in memory: red on
// the left half, blue on the right, the top-left 8 x 8 corner transparent.
#pragma once

#include <vector>

std::vector<unsigned char> ProbeIconFile();
