// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The program's own resource module: menu, accelerator table, icon, piece
// bitmaps, logo and dialog templates, for PmAttachResources at start-up.
#pragma once

#include "pm/resource.h"

const PmResourceModule& SkreelResources();
