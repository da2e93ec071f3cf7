// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What the rest of the stand-in tells the headless display (pm/headless.h
// is what its drivers see).
#pragma once

#include <string>

#include "pm/pm.h"

namespace pm {

// WinMessageBox notes every box it shows; the headless display lists them.
void RecordMessageBox(const std::string& caption, const std::string& text, ULONG style);

}  // namespace pm
