// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/WorldSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

namespace {

// Turns what the player wrote into checked settings: a server address split into host, port and
// path, the place of the settings file, and the `key = value` lines in it. A parser that refuses
// its input returns no value and writes the reason through `problem`, which must not be null.
// ParseWorldSettings hands its two values to ParseWorldAddress and AcceptableWorldName and puts
// the line number before the reason. It keeps the address as written, having parsed it just to
// check it.
constexpr std::size_t kMostNameBytes = 32;  // as the records server takes them

// The result is a view into the caller's text and must not outlive it. Stripping '\r' lets files
// with CRLF line ends parse the same way.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A port of 1 to 65535 in decimal, nothing else.
std::optional<int> PortOf(std::string_view text) {
    // Five digits give at most 99999, so the sum cannot overflow an int before the range check
    // below. Leading zeros pass: "00080" is port 80.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int port = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

bool ValidUtf8(const std::string& text) {
    // dump() throws type_error when a string is not valid UTF-8, so the library's serializer does
    // the checking and its output is dropped.
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

}  // namespace

std::string WorldAddress::Text() const {
    return "http://" + host + (port == 80 ? "" : ":" + std::to_string(port)) + base + "/";
}

std::optional<WorldAddress> ParseWorldAddress(const std::string& text, std::string* problem) {
    std::string_view rest = text;
    constexpr std::string_view kHttp = "http://";
    if (rest.starts_with("https://")) {
        *problem =
            "https:// is not supported by this pmskreel (it was built without TLS); "
            "the runs would go unencrypted, so they are not sent at all: "
            "give an http:// address to a server you trust on the way";
        return std::nullopt;
    }
    if (!rest.starts_with(kHttp)) {
        *problem = "the world records address must begin with http://, not \"" + text + "\"";
        return std::nullopt;
    }
    rest.remove_prefix(kHttp.size());
    const std::string_view authority = rest.substr(0, rest.find('/'));
    std::string_view path = rest.substr(authority.size());
    WorldAddress address;
    const auto colon = authority.rfind(':');
    address.host = std::string(authority.substr(0, colon));
    // Without a colon the host is the whole authority and the port keeps its default of 80. A
    // colon with nothing after it is refused, as PortOf takes no empty text.
    if (colon != std::string_view::npos) {
        const std::optional<int> port = PortOf(authority.substr(colon + 1));
        if (!port) {
            *problem = "the port in \"" + text + "\" must be a number from 1 to 65535";
            return std::nullopt;
        }
        address.port = *port;
    }
    // A name or an IPv4 address: nothing that could carry a request of
    // its own into the line the client writes.
    const bool hostFine =
        !address.host.empty() && address.host.find_first_not_of(
                                     "abcdefghijklmnopqrstuvwxyz"
                                     "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") == std::string::npos;
    if (!hostFine) {
        *problem = "no host name in \"" + text + "\" (a name or an IPv4 address)";
        return std::nullopt;
    }
    if (path.find_first_of("?#%\\ \t") != std::string_view::npos) {
        *problem = "the path in \"" + text + "\" may hold no query, fragment, escapes or spaces";
        return std::nullopt;
    }
    while (path.ends_with('/')) path.remove_suffix(1);
    // The trailing slashes are gone by now, so "/" becomes an empty base and "/pm//" becomes
    // "/pm"; Text() puts a single one back.
    address.base = std::string(path);
    return address;
}

std::optional<std::filesystem::path> WorldSettingsFile() {
    // Relative paths in the variable are to be ignored, as if unset.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A variable set to nothing fails this test too, since its first character is the terminating
    // null, and HOME is tried next.
    if (config != nullptr && config[0] == '/')
        return std::filesystem::path(config) / "pmskreel" / "pmskreel.conf";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".config" / "pmskreel" / "pmskreel.conf";
    return std::nullopt;
}

std::optional<WorldSettings> ParseWorldSettings(const std::string& text, std::string* problem) {
    WorldSettings settings;
    bool seenWorld = false;
    bool seenName = false;
    std::size_t number = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without '\n' ends at the text's size; `at` then goes one past it and the
        // loop stops.
        const auto end = std::min(text.find('\n', at), text.size());
        const std::string_view line = Trimmed(std::string_view(text).substr(at, end - at));
        at = end + 1;
        ++number;
        if (line.empty() || line.starts_with('#')) continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        // The first '=' splits the line, so a value may itself contain '='.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            *problem = where + "not a setting (key = value)";
            return std::nullopt;
        }
        const std::string key(Trimmed(line.substr(0, equals)));
        const std::string value(Trimmed(line.substr(equals + 1)));
        // Points at the flag of the key found, or nowhere for an unknown key, so that one test
        // below catches repeats of either key.
        bool* seen = key == "world" ? &seenWorld : key == "name" ? &seenName : nullptr;
        if (seen == nullptr) {
            *problem = where + "unknown setting \"" + key + "\" (known: world, name)";
            return std::nullopt;
        }
        if (*seen) {
            *problem = where + "\"" + key + "\" is set a second time";
            return std::nullopt;
        }
        *seen = true;
        if (key == "world") {
            std::string why;
            // An empty address is accepted and still counts as set, so a second `world` line is
            // refused even after an empty one.
            if (!value.empty() && !ParseWorldAddress(value, &why)) {
                *problem = where + why;
                return std::nullopt;
            }
            settings.world = value;
        } else {
            // Unlike the address, a name may not be left empty: `name =` is an error.
            if (!AcceptableWorldName(value)) {
                *problem =
                    where + "the name must be 1 to 32 bytes of UTF-8 without control characters";
                return std::nullopt;
            }
            settings.name = value;
        }
    }
    return settings;
}

bool AcceptableWorldName(const std::string& name) {
    if (name.empty() || name.size() > kMostNameBytes) return false;
    // The bytes are read as unsigned because, where char is signed, the bytes of a multibyte UTF-8
    // character would be negative and pass for control characters.
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    return ValidUtf8(name);
}
