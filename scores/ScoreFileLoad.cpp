// Reading is forgiving, since the file may have been edited by hand: a bad
// record ends the reading and leaves it and every later record empty, a
// name too long for its field is cut, and no record reaches past its own
// line, so any file, binary junk included, reads safely.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "scores/ScoreFile.h"

namespace {

constexpr std::size_t kMaxNameBytes = kNameSize - 1;
constexpr std::size_t kMaxUtf8Continuations = 3;

class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file) {}

    // The next byte, carriage returns dropped as a text stream drops them;
    // EOF at the end.
    int get() {
        int c;
        do c = std::getc(file_);
        while (c == '\r');
        return c;
    }

private:
    std::FILE* file_;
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

bool ReadRecord(LineReader& in, ScoreRecord record) {
    int c = in.get();
    while (IsSpace(c)) c = in.get();
    if (!IsDigit(c)) return false;
    uint64_t number = 0;
    for (; IsDigit(c); c = in.get()) {
        number = number * 10 + static_cast<unsigned>(c - '0');
        if (number > UINT32_MAX) return false;
    }
    if (c == ' ') c = in.get();

    // One byte more than the field holds tells whether the cut falls inside
    // a character; the rest of a long line is skipped.
    std::string name;
    for (; c != '\n' && c != EOF; c = in.get()) {
        if (name.size() <= kMaxNameBytes) name.push_back(static_cast<char>(c));
    }
    *record.number = static_cast<ULONG>(number);
    std::memset(record.name, 0, kNameSize);
    std::memcpy(record.name, name.data(), NameLength(name));
    return true;
}

void ClearTables() {
    for (int line = 0; line < kScoreFileRecords; ++line) {
        const ScoreRecord record = ScoreFileRecord(line);
        *record.number = 0;
        std::memset(record.name, 0, kNameSize);
    }
}

}  // namespace

bool scoreFileUnread = false;

// Opened without blocking, since a named pipe at the name would otherwise
// hold up the start for ever, and read only if it is a plain file.
void LoadScores() {
    ClearTables();
    const int fd = open(kScoreFileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    scoreFileUnread = fd < 0 && errno != ENOENT;
    if (fd < 0) return;
    struct stat st;
    std::FILE* file = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? fdopen(fd, "r") : nullptr;
    if (file == nullptr) {
        scoreFileUnread = true;
        close(fd);
        return;
    }
    LineReader in(file);
    for (int line = 0; line < kScoreFileRecords; ++line) {
        if (!ReadRecord(in, ScoreFileRecord(line))) break;
    }
    if (std::ferror(file)) scoreFileUnread = true;
    std::fclose(file);
}
