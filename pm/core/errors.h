// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Every call that fails records why; WinGetErrorInfo hands out the last one.
#pragma once

#include <string>

#include "pm/pm.h"

namespace pm {

void SetError(ULONG code, const std::string& text);
void ClearError();

// Error codes of the stand-in.
constexpr ULONG kErrNoDisplay = 0x1001;
constexpr ULONG kErrDisplay = 0x1002;
constexpr ULONG kErrInvalidHandle = 0x1003;
constexpr ULONG kErrClassExists = 0x1004;
constexpr ULONG kErrNoClass = 0x1005;
constexpr ULONG kErrResourceNotFound = 0x1006;
constexpr ULONG kErrBadResource = 0x1007;
constexpr ULONG kErrInvalidParameter = 0x1008;
constexpr ULONG kErrNotInitialized = 0x1009;
constexpr ULONG kErrNoFont = 0x100A;

}  // namespace pm
