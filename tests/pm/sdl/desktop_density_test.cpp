// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/desktop_density.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

TEST(XftDpi, ReadsTheDensityFromTheServersResources) {
    struct Case {
        const char* resources;
        float dpi;
    };
    const Case cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xft.antialias:\t1\nXft.dpi: 144.5\nXft.hinting:\t1\n", 144.5f},
        {"Xft.dpi:\t96", 96},                    // no line end after the last
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192},  // the last setting counts
        {"*.dpi:\t192\nXcursor.size: 48\n", 0},  // not Xft's
        {"Xft.dpix:\t192\n", 0},
        {"Xft.dpi:\tlarge\n", 0},
        {"Xft.dpi:\t-96\n", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources);
        EXPECT_FLOAT_EQ(XftDpi(c.resources), c.dpi);
    }
}

}  // namespace
}  // namespace pm
