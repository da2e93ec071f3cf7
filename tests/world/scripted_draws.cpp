// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "scripted_draws.h"

#include <gtest/gtest.h>

#include "world/RandClass.h"

// Puts in a callback that takes draws off the front of the script and counts each one; it captures
// this object, so the destructor hands over an empty source before the object goes.
ScriptedDraws::ScriptedDraws(std::vector<int> values, std::optional<int> afterwards)
    : values_(values.begin(), values.end()), afterwards_(afterwards) {
    replace_random_source([this] {
        ++drawn_;
        if (!values_.empty()) {
            const int v = values_.front();
            values_.pop_front();
            return v;
        }
        if (afterwards_) return *afterwards_;
        ADD_FAILURE() << "draw " << drawn_ << " is past the script";
        return 0;
    });
}

ScriptedDraws::~ScriptedDraws() { replace_random_source({}); }

// Cell 0 of 30 gives 1/60 of kRandomMax, cell 29 gives 59/60.
int DrawFor(int cell, int width) { return (2 * cell + 1) * kRandomMax / (2 * width); }
