// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The encoded pictures, made at build time from the grids in resources/art
// by tools/mkbitmaps.cpp.
#pragma once

#include <span>

#include "pm/resource.h"

namespace resources {

std::span<const PmBinaryResource> EmbeddedBitmaps();
std::span<const PmBinaryResource> EmbeddedPointers();

}  // namespace resources
