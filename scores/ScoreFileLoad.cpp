// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Reading is forgiving, since the file may have been edited by hand: a bad
// record ends the reading and leaves it and every later record empty, a
// name too long for its field is cut, and no record reaches past its own
// line, so any file, binary junk included, reads safely.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "scores/RunRecords.h"
#include "scores/ScoreFile.h"

namespace {

constexpr std::size_t kMaxNameBytes = kNameSize - 1;
constexpr std::size_t kMaxUtf8Continuations = 3;
// Far beyond the largest file the tables give (660 lines of at most 35
// bytes): anything larger is not read as a score file.
constexpr std::size_t kMostFileBytes = 16 << 20;
// Text editors put it before UTF-8 text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class LineReader {
public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

    // The next byte, carriage returns dropped as a text stream drops them;
    // -1 at the end.
    int get() {
        while (at_ < bytes_.size()) {
            const auto c = static_cast<unsigned char>(bytes_[at_++]);
            if (c == '\n') ++line_;
            if (c != '\r') return c;
        }
        return -1;
    }
    void skip(std::size_t n) { at_ += n; }
    int line() const { return line_; }
    // Nothing but white space is left.
    bool atEnd() {
        for (int c = get(); c != -1; c = get())
            if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f') return false;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    int line_ = 1;
};

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The longest prefix of `bytes` that fits the name field and does not end
// inside a UTF-8 character.
std::size_t NameLength(const std::string& bytes) {
    if (bytes.size() <= kMaxNameBytes) return bytes.size();
    std::size_t cut = kMaxNameBytes;
    for (std::size_t back = 0; back < kMaxUtf8Continuations && cut > 0 &&
                               IsUtf8Continuation(static_cast<unsigned char>(bytes[cut]));
         ++back) {
        --cut;
    }
    return cut;
}

enum class Record { Read, End, Bad };

Record ReadRecord(LineReader& in, ScoreRecord record) {
    int c = in.get();
    while (IsSpace(c)) c = in.get();
    if (c == -1) return Record::End;
    if (!IsDigit(c)) return Record::Bad;
    uint64_t number = 0;
    for (; IsDigit(c); c = in.get()) {
        number = number * 10 + static_cast<unsigned>(c - '0');
        if (number > UINT32_MAX) return Record::Bad;
    }
    if (c == ' ') c = in.get();

    // One byte more than the field holds tells whether the cut falls inside
    // a character; the rest of a long line is skipped.
    std::string name;
    for (; c != '\n' && c != -1; c = in.get()) {
        if (name.size() <= kMaxNameBytes) name.push_back(static_cast<char>(c));
    }
    *record.number = static_cast<ULONG>(number);
    std::memset(record.name, 0, kNameSize);
    std::memcpy(record.name, name.data(), NameLength(name));
    return Record::Read;
}

void ClearTables() {
    for (int line = 0; line < kScoreFileRecords; ++line) {
        const ScoreRecord record = ScoreFileRecord(line);
        *record.number = 0;
        std::memset(record.name, 0, kNameSize);
    }
}

bool ReadAll(int fd, std::string* bytes) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes->append(buffer, static_cast<std::size_t>(n));
        if (bytes->size() > kMostFileBytes) return false;
    }
}

// Opened without blocking, since a named pipe at the name would otherwise
// hold up the start for ever, and read only if it is a plain file.
bool ReadBytes(ScoreFileContents* contents) {
    const int fd = open(ScoreFilePath(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    contents->exists = fd >= 0 || errno != ENOENT;
    if (fd < 0) return errno == ENOENT;
    struct stat st;
    const bool read = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadAll(fd, &contents->bytes);
    close(fd);
    return read;
}

void FillTables(ScoreFileContents* contents) {
    std::string_view bytes = contents->bytes;
    LineReader in(bytes);
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) in.skip(kByteOrderMark.size());
    Record last = Record::Read;
    for (int line = 0; line < kScoreFileRecords && last == Record::Read; ++line)
        last = ReadRecord(in, ScoreFileRecord(line));
    // Lines beyond the last record, or a record that did not read, are
    // bytes the tables do not hold.
    contents->readToEnd = last == Record::End || (last == Record::Read && in.atEnd());
    if (!contents->readToEnd) contents->stoppedAtLine = in.line();
}

}  // namespace

ScoreFileContents ReadScoreFile() {
    ClearTables();
    ScoreFileContents contents;
    contents.readable = ReadBytes(&contents);
    if (contents.readable) FillTables(&contents);
    return contents;
}

void LoadScores() {
    ReadScoreFile();
    RememberLoadedRecords();
}
