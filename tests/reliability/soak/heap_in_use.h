// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// How much memory the soak holds: the bytes the heap has handed out and not
// had back (under AddressSanitizer without its quarantine of freed blocks,
// so that the figure is comparable with and without it), and the peak of
// the resident set.
#pragma once

#include <cstddef>

std::size_t HeapBytesInUse();
long PeakResidentKilobytes();
