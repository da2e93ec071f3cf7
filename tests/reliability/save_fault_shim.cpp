// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Loaded with LD_PRELOAD into the game, injects one fault into the save of
// the score file, chosen by SKREEL_SAVE_FAULT:
//
//   write-enospc   the first write into a new score file stores half its
//                  bytes, the next one fails as on a full disk
//   fsync-eio      syncing a new score file fails as on a failing disk
//   close-eio      closing a new score file fails, as on a network disk
//   rename-eio     renaming anything onto "pmSkreel.Scr" fails
//   plant-link     just before the first new score file is created, a
//                  symbolic link to SKREEL_PLANT_TARGET appears at its name,
//                  as another program racing the game could make one
//   kill-in-write  the first write into a new score file stores half its
//                  bytes and the game is killed outright
//
// A new score file is any file whose name starts with "pmSkreel.Scr" that
// the game opens to create or write. Calls through open, open64 and openat
// are seen, which is how a program makes a file it means to sync.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kScoreFile = "pmSkreel.Scr";

std::string_view Fault() {
    const char* fault = std::getenv("SKREEL_SAVE_FAULT");
    return fault ? fault : "";
}

int scoreFd = -1;  // the new score file being written
bool planted = false;
bool written = false;

template <class Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

std::string_view BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

bool IsScoreFile(const char* path) { return BaseName(path).starts_with(kScoreFile); }

bool Writes(int flags) { return (flags & (O_CREAT | O_WRONLY | O_RDWR)) != 0; }

void BeforeOpen(const char* path, int flags) {
    if (Fault() != "plant-link" || planted || !IsScoreFile(path) || !(flags & O_CREAT)) return;
    planted = true;
    const char* target = std::getenv("SKREEL_PLANT_TARGET");
    if (target != nullptr) symlink(target, path);
}

int AfterOpen(const char* path, int flags, int fd) {
    if (fd >= 0 && Writes(flags) && IsScoreFile(path)) scoreFd = fd;
    return fd;
}

mode_t ModeOf(int flags, va_list modes) {
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(modes, int)) : 0;
}

int Failed(int error) {
    errno = error;
    return -1;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list modes;
    va_start(modes, flags);
    const mode_t mode = ModeOf(flags, modes);
    va_end(modes);
    BeforeOpen(path, flags);
    return AfterOpen(path, flags, Next<int(const char*, int, ...)>("open")(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
    va_list modes;
    va_start(modes, flags);
    const mode_t mode = ModeOf(flags, modes);
    va_end(modes);
    BeforeOpen(path, flags);
    return AfterOpen(path, flags, Next<int(const char*, int, ...)>("open64")(path, flags, mode));
}

int openat(int dir, const char* path, int flags, ...) {
    va_list modes;
    va_start(modes, flags);
    const mode_t mode = ModeOf(flags, modes);
    va_end(modes);
    BeforeOpen(path, flags);
    return AfterOpen(path, flags,
                     Next<int(int, const char*, int, ...)>("openat")(dir, path, flags, mode));
}

ssize_t write(int fd, const void* data, size_t size) {
    auto next = Next<ssize_t(int, const void*, size_t)>("write");
    if (fd != scoreFd || (Fault() != "write-enospc" && Fault() != "kill-in-write"))
        return next(fd, data, size);
    if (written) return Failed(ENOSPC);
    written = true;
    const ssize_t half = next(fd, data, size / 2);
    if (Fault() == "kill-in-write") kill(getpid(), SIGKILL);
    return half;
}

int fsync(int fd) {
    if (fd == scoreFd && Fault() == "fsync-eio") return Failed(EIO);
    return Next<int(int)>("fsync")(fd);
}

int close(int fd) {
    const int result = Next<int(int)>("close")(fd);
    if (fd != scoreFd) return result;
    scoreFd = -1;
    return Fault() == "close-eio" ? Failed(EIO) : result;
}

int rename(const char* from, const char* to) {
    if (Fault() == "rename-eio" && BaseName(to) == kScoreFile) return Failed(EIO);
    return Next<int(const char*, const char*)>("rename")(from, to);
}

}  // extern "C"
