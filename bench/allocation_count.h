// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Counts the program's heap allocations: a benchmark reports how many one
// iteration makes, since an allocation in the tick is a cost the timer alone
// hides behind a fast allocator.
#pragma once

#include <cstdint>

std::uint64_t AllocationsSoFar();
