// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The module offers each resource the program asks for by id, once.
#include <gtest/gtest.h>

#include <set>

#include "resources/Resources.h"

namespace {

template <typename Resource>
std::multiset<ULONG> Ids(std::span<const Resource> resources) {
    std::multiset<ULONG> ids;
    for (const Resource& resource : resources) ids.insert(resource.id);
    return ids;
}

TEST(SkreelResources, OffersEveryResourceIdOnce) {
    const PmResourceModule& module = SkreelResources();
    EXPECT_EQ(Ids(module.bitmaps), (std::multiset<ULONG>{16, 17, 18, 19, 20, 21, 22, 23, 25}));
    EXPECT_EQ(Ids(module.pointers), (std::multiset<ULONG>{256}));
    EXPECT_EQ(Ids(module.menus), (std::multiset<ULONG>{256}));
    EXPECT_EQ(Ids(module.accelTables), (std::multiset<ULONG>{256}));
    EXPECT_EQ(Ids(module.dialogs), (std::multiset<ULONG>{5, 6, 8, 9, 10}));
}

}  // namespace
