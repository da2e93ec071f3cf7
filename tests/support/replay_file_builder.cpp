// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tests/support/replay_file_builder.h"

#include <cstdio>
#include <stdexcept>

namespace {

// Builds the text of a replay file from chained calls. Key, Type and Tick add batches through
// Batch, while Advance and Calendar only set values that the next batch takes and clears, so they
// must come before the command they are meant for. Record and End supply header lines. Text joins
// header and batches without changing the builder, so one builder can give several variants of a
// file.
struct NamedKey {
    const char* name;
    unsigned vk;
    unsigned scancode;
};

// The stand-in's virtual keys and PC scan codes, as the real display sends them.
constexpr NamedKey kKeys[] = {
    {"up", 0x16, 0x48},    {"down", 0x18, 0x50}, {"left", 0x15, 0x4B},  {"right", 0x17, 0x4D},
    {"home", 0x14, 0x47},  {"pgup", 0x11, 0x49}, {"end", 0x13, 0x4F},   {"pgdn", 0x12, 0x51},
    {"enter", 0x08, 0x1C}, {"esc", 0x0F, 0x01},  {"space", 0x10, 0x39}, {"f2", 0x21, 0x3C},
};

constexpr unsigned kChar = 0x01, kVirtualKey = 0x02, kScanCode = 0x04, kKeyUp = 0x40;

// Numbers are hexadecimal without a prefix: pressing "up" gives "k 6 16 0 48" and releasing it "k
// 46 16 0 48".
std::string KeyLine(unsigned flags, unsigned vk, unsigned ch, unsigned scancode) {
    char line[64];
    std::snprintf(line, sizeof line, "k %x %x %x %x\n", flags, vk, ch, scancode);
    return line;
}

}  // namespace

ReplayFileBuilder::ReplayFileBuilder(long long calendar, std::uint32_t clock,
                                     const std::string& skill)
    : calendar_(calendar), clock_(clock), skill_(skill) {}

void ReplayFileBuilder::Batch(bool tick, const std::string& events) {
    std::string lines = "b " + std::to_string(pendingDelta_) + "\n";
    if (!pendingCalendar_.empty()) lines += "c " + pendingCalendar_ + "\n";
    lines += events;
    if (tick) lines += "tick\n";
    // The delta is kept beside the text so that Text can add up the span without parsing lines.
    batches_.push_back({pendingDelta_, lines});
    pendingDelta_ = 0;
    pendingCalendar_.clear();
}

ReplayFileBuilder& ReplayFileBuilder::Key(const std::string& name) {
    for (const NamedKey& key : kKeys) {
        if (name != key.name) continue;
        // Of these keys only the space bar is a character as well.
        const unsigned ch = name == "space" ? ' ' : 0;
        const unsigned flags = kVirtualKey | kScanCode | (ch != 0 ? kChar : 0);
        Batch(false, KeyLine(flags, key.vk, ch, key.scancode) +
                         KeyLine(flags | kKeyUp, key.vk, ch, key.scancode));
        return *this;
    }
    throw std::invalid_argument("no key named " + name);
}

ReplayFileBuilder& ReplayFileBuilder::Type(const std::string& text) {
    // The text runs to the end of its line, so it must not contain a newline.
    Batch(false, "x " + text + "\n");
    return *this;
}

ReplayFileBuilder& ReplayFileBuilder::Tick(int count) {
    // Only the first of several ticks takes a pending delta; the others come at delta 0.
    for (int i = 0; i < count; ++i) Batch(true, "");
    return *this;
}

ReplayFileBuilder& ReplayFileBuilder::Advance(std::uint32_t ms) {
    // Calls add up, so 10 and then 5 give "b 15", whereas a second Calendar replaces the first.
    // Time after the last batch does not reach the file.
    pendingDelta_ += ms;
    return *this;
}

ReplayFileBuilder& ReplayFileBuilder::Calendar(long long seconds) {
    pendingCalendar_ = std::to_string(seconds);
    return *this;
}

ReplayFileBuilder& ReplayFileBuilder::Record(const std::string& line) {
    records_.push_back(line);
    return *this;
}

ReplayFileBuilder& ReplayFileBuilder::End(const std::string& line) {
    end_ = line;
    return *this;
}

std::string ReplayFileBuilder::Text(int leftOut, bool keepLength) const {
    std::string body;
    // 64 bits, as a sum of 32-bit deltas can outgrow 32.
    std::uint64_t count = 0, span = 0;
    for (int i = 0; i < int(batches_.size()); ++i) {
        // Take deltas 0, 50 and 20 with batch 1 left out: the length line reads "2 20", or "3 70"
        // with keepLength, though the body holds two batches either way.
        if (i == leftOut && !keepLength) continue;
        ++count;
        span += batches_[i].delta;
        if (i != leftOut) body += batches_[i].lines;
    }
    std::string header =
        "# pmskreel replay 2\n# game pmSkreel " PMSKREEL_VERSION "\n# start calendar " +
        std::to_string(calendar_) + " clock " + std::to_string(clock_) + " skill " + skill_ +
        "\n# length " + std::to_string(count) + " " + std::to_string(span) + "\n";
    for (const std::string& record : records_) header += "# " + record + "\n";
    return header + "# end " + end_ + "\n" + body;
}
