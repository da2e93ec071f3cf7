// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Where the game finds its world records server: the address, the
// settings file's place under the XDG config folder, and its lines.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/WorldSettings.h"

namespace {

// Three table-driven suites and one plain test exercise ParseWorldAddress, ParseWorldSettings and
// WorldSettingsFile. Each table row is a plain struct that the suite's TEST_P fetches with
// GetParam, and a null in the row's main result field turns it from a success case into a refusal.
// Both parsers hand back an optional and leave the reason for a refusal in `problem`, so a refusal
// row checks the two together. The last suite changes the process environment, so its fixture
// saves two variables before each row and puts them back afterwards.
struct AddressCase {
    const char* text;
    const char* host;  // null: refused, `why` in the problem
    int port;
    const char* base;
    const char* why;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing row is shown as raw bytes.
void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.text; }

class Addresses : public testing::TestWithParam<AddressCase> {};

TEST_P(Addresses, AreTakenApartOrRefusedWithWhy) {
    const AddressCase& c = GetParam();
    std::string problem;
    const std::optional<WorldAddress> address = ParseWorldAddress(c.text, &problem);
    // The return below matters: a refusal row has null `host` and `base`, which must not reach the
    // string comparisons.
    if (c.host == nullptr) {
        ASSERT_FALSE(address) << c.text;
        // A substring is enough here, so the wording around `why` may change without breaking the
        // table.
        EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
        return;
    }
    // ASSERT rather than EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(address) << problem;
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
    EXPECT_EQ(address->base, c.base);
}

// The port rows sit on the edges: 1 is accepted, 0 and 65536 are refused. A base loses its
// trailing slashes, so "/skreel/world//" gives "/skreel/world" and a lone "/" gives "". Of the two
// line-break rows, the one with a colon after the break is refused over its port, the other over
// its host.
INSTANTIATE_TEST_SUITE_P(
    Table, Addresses,
    testing::Values(AddressCase{"http://127.0.0.1:8080/", "127.0.0.1", 8080, "", nullptr},
                    AddressCase{"http://records.example.org", "records.example.org", 80, "",
                                nullptr},
                    AddressCase{"http://h:1/skreel/world//", "h", 1, "/skreel/world", nullptr},
                    // Never sent in the clear instead.
                    AddressCase{"https://records.example.org/", nullptr, 0, nullptr, "https://"},
                    AddressCase{"records.example.org", nullptr, 0, nullptr, "http://"},
                    AddressCase{"ftp://h/", nullptr, 0, nullptr, "http://"},
                    AddressCase{"http://h:0/", nullptr, 0, nullptr, "port"},
                    AddressCase{"http://h:65536/", nullptr, 0, nullptr, "port"},
                    AddressCase{"http://h:80x/", nullptr, 0, nullptr, "port"},
                    AddressCase{"http://:80/", nullptr, 0, nullptr, "no host"},
                    AddressCase{"http://user@h/", nullptr, 0, nullptr, "no host"},
                    AddressCase{"http://h\r\nHost:x/", nullptr, 0, nullptr, "port"},
                    AddressCase{"http://h\r\nX/", nullptr, 0, nullptr, "no host"},
                    AddressCase{"http://h/a?b", nullptr, 0, nullptr, "no query"},
                    AddressCase{"http://h/a b", nullptr, 0, nullptr, "no query"}));

// Port 80 is left out of the text and any other port is kept, and the path ends in one slash
// whether or not the input had it. The results are dereferenced unchecked, so both inputs must be
// valid addresses.
TEST(WorldAddressText, SaysTheAddressAsTheServerIsReached) {
    std::string problem;
    EXPECT_EQ(ParseWorldAddress("http://h:8080", &problem)->Text(), "http://h:8080/");
    EXPECT_EQ(ParseWorldAddress("http://h:80/a/", &problem)->Text(), "http://h/a/");
}

// An empty `world` is a valid result, meaning no server; only a null one marks a refusal.
struct SettingsCase {
    const char* text;
    const char* world;  // null: refused, `why` in the problem
    const char* name;
    const char* why;
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.text; }

class SettingsFiles : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsFiles, AreReadOrRefusedWithTheLineAtFault) {
    const SettingsCase& c = GetParam();
    std::string problem;
    const std::optional<WorldSettings> settings = ParseWorldSettings(c.text, &problem);
    if (c.world == nullptr) {
        ASSERT_FALSE(settings) << c.text;
        // The whole message is compared, unlike in the address suite, so a reworded message has to
        // be changed in the table too.
        EXPECT_EQ(problem, c.why);
        return;
    }
    ASSERT_TRUE(settings) << problem;
    EXPECT_EQ(settings->world, c.world);
    EXPECT_EQ(settings->name, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFiles,
    testing::Values(SettingsCase{"", "", "", nullptr},
                    SettingsCase{"# mine\n\nworld = http://h:8/\r\n  name=  Zoë Müller \n",
                                 "http://h:8/", "Zoë Müller", nullptr},
                    SettingsCase{"name = Ann", "", "Ann", nullptr},
                    SettingsCase{"world =\n", "", "", nullptr},  // no server: offline
                    SettingsCase{"world = http://h/\nwrold = x\n", nullptr, nullptr,
                                 "line 2: unknown setting \"wrold\" (known: world, name)"},
                    SettingsCase{"\nworld http://h/\n", nullptr, nullptr,
                                 "line 2: not a setting (key = value)"},
                    SettingsCase{"name = A\nname = B\n", nullptr, nullptr,
                                 "line 2: \"name\" is set a second time"},
                    SettingsCase{
                        "world = https://h/\n", nullptr, nullptr,
                        "line 1: https:// is not supported by this pmskreel (it was built without "
                        "TLS); the runs would go unencrypted, so they are not sent at all: give an "
                        "http:// address to a server you trust on the way"},
                    SettingsCase{"name = 123456789012345678901234567890123\n", nullptr, nullptr,
                                 "line 1: the name must be 1 to 32 bytes of UTF-8 without control "
                                 "characters"},
                    SettingsCase{"name = Zo\x89\n", nullptr, nullptr,
                                 "line 1: the name must be 1 to 32 bytes of UTF-8 without control "
                                 "characters"},
                    SettingsCase{"name = a\tb\n", nullptr, nullptr,
                                 "line 1: the name must be 1 to 32 bytes of UTF-8 without control "
                                 "characters"}));

// Null and "" are different inputs here: the first removes the variable, the second sets it to
// nothing.
struct FileCase {
    const char* xdgConfigHome;  // null: unset
    const char* home;
    const char* file;  // null: none
};

class SettingsFilePlace : public testing::TestWithParam<FileCase> {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied into a string because the pointer from getenv may not survive a
            // later setenv; nullopt remembers that the variable was unset.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // GoogleTest runs this even after a failed ASSERT, so a failing row does not leak its
    // environment into later tests.
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    static void Set(const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_P(SettingsFilePlace, FollowsTheXdgBaseDirectoryRules) {
    const FileCase& c = GetParam();
    Set("XDG_CONFIG_HOME", c.xdgConfigHome);
    Set("HOME", c.home);
    const std::optional<std::filesystem::path> file = WorldSettingsFile();
    if (c.file == nullptr) {
        // `*file` is evaluated only when the expectation fails, which is exactly when there is a
        // path to print.
        EXPECT_FALSE(file) << *file;
        return;
    }
    ASSERT_TRUE(file);
    EXPECT_EQ(file->string(), c.file);
}

// Unset, empty and relative XDG_CONFIG_HOME all fall back to .config under HOME; with neither
// variable set there is no file at all.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFilePlace,
    testing::Values(FileCase{"/cfg", "/home/a", "/cfg/pmskreel/pmskreel.conf"},
                    FileCase{nullptr, "/home/a", "/home/a/.config/pmskreel/pmskreel.conf"},
                    FileCase{"", "/home/a", "/home/a/.config/pmskreel/pmskreel.conf"},
                    // A relative path is to be ignored, as if unset.
                    FileCase{"cfg", "/home/a", "/home/a/.config/pmskreel/pmskreel.conf"},
                    FileCase{nullptr, nullptr, nullptr}));

}  // namespace
