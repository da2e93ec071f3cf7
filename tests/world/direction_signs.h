// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A direction read back through its tests: the signs of its components,
// which for the eight unit directions are the components themselves.
#pragma once

#include <ostream>

#include "world/DirClass.h"

struct Signs {
    int x;
    int y;
    bool operator==(const Signs&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Signs& s) {
    return out << "(" << s.x << ", " << s.y << ")";
}

inline Signs SignsOf(const DirClass& d) {
    return {static_cast<int>(d.isright()) - static_cast<int>(d.isleft()),
            static_cast<int>(d.isdown()) - static_cast<int>(d.isup())};
}

inline DirClass Dir(int x, int y) {
    DirClass d;
    d.set(x, y);
    return d;
}
