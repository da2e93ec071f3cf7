// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The help text of the browser page: the game's own, with the sections on
// the keys, the scores and the command line told as the page has them
// (touch, the browser's storage, Download and Load, playing offline).
#pragma once

#include <span>
#include <vector>

// `lines` with each section the page tells otherwise (from its "== "
// heading to the next heading) in the page's words.
std::vector<const char*> WithPageSections(std::span<const char* const> lines);
