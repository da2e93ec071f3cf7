// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// The folders the tests make themselves live in one of these.
class TempFolderTest : public ::testing::Test {
protected:
    // Made anew for each test and destroyed after the test body, so folders made inside the body
    // are gone before their parent is.
    TempFolder parent_{"temp-folder-test"};
};

TEST_F(TempFolderTest, EachFolderIsNewAndEmptyUnderItsParent) {
    const TempFolder first("run", parent_.path());
    const TempFolder second("run", parent_.path());
    EXPECT_NE(first.path(), second.path());
    for (const TempFolder* folder : {&first, &second}) {
        EXPECT_EQ(folder->path().parent_path(), parent_.path());
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // prefix.
        EXPECT_EQ(folder->path().filename().string().rfind("run-", 0), 0u) << folder->path();
        EXPECT_TRUE(fs::is_directory(folder->path()));
        EXPECT_TRUE(fs::is_empty(folder->path()));
    }
}

TEST_F(TempFolderTest, EverythingInItGoesAtTheEndAndNothingALinkPointsTo) {
    const fs::path outside = parent_.path() / "outside";
    std::ofstream(outside) << "kept";
    // With read as its only right, the file shows whether the clean-up followed the link: adding
    // the owner's rights through it would change what is checked at the end.
    fs::permissions(outside, fs::perms::owner_read);
    // The path is kept outside the block because it is needed after the folder object is gone.
    fs::path root;
    {
        const TempFolder folder("run", parent_.path());
        root = folder.path();
        fs::create_directories(root / "game" / "deep");
        std::ofstream(root / "game" / "deep" / "pmSkreel.Scr") << "scores";
        fs::create_symlink(outside, root / "game" / "link");
        // What a test of a failing save leaves: folders without any rights.
        fs::permissions(root / "game" / "deep", fs::perms::none);
        // The outer folder comes last: without rights on it, an ordinary user could no longer
        // reach deep.
        fs::permissions(root / "game", fs::perms::none);
    }
    EXPECT_FALSE(fs::exists(root));
    ASSERT_TRUE(fs::exists(outside));
    EXPECT_EQ(fs::status(outside).permissions(), fs::perms::owner_read);
}

TEST_F(TempFolderTest, AParentThatIsNotThereGivesAnErrorNamingTheFolder) {
    const fs::path missing = parent_.path() / "missing";
    try {
        const TempFolder folder("run", missing);
        // Reached only when the constructor does not throw.
        FAIL() << "made " << folder.path();
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find((missing / "run-XXXXXX").string()), std::string::npos) << message;
        // mkdtemp does not create missing parents, so the reason is the system's text for ENOENT.
        EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
    }
}

}  // namespace
