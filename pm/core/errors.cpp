// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The last error of the thread, and the error-information block the program
// reads its text from.
#include "pm/core/errors.h"

#include <cstdlib>
#include <cstring>

#include "pm/core/utf8.h"

namespace pm {

namespace {

struct LastError {
    ULONG code = 0;
    std::string text;
};

LastError& Last() {
    static LastError last;
    return last;
}

// Keeps every offset of the block well inside the signed 16-bit range the
// block's offset array can hold.
constexpr std::size_t kMaxTextBytes = 2000;

}  // namespace

void SetError(ULONG code, const std::string& text) {
    Last().code = code;
    Last().text = text;
}

void ClearError() { Last() = LastError{}; }

}  // namespace pm

ULONG WinGetLastError(HAB) {
    const ULONG code = pm::Last().code;
    pm::ClearError();
    return code;
}

// The block: the fixed part, then the offset array (one SHORT, padded to
// four bytes), then the zero-terminated text.
ERRINFO* WinGetErrorInfo(HAB) {
    const auto& last = pm::Last();
    if (last.code == 0) return nullptr;
    const std::string_view text = pm::Utf8Prefix(last.text, pm::kMaxTextBytes);
    const std::size_t arrayAt = sizeof(ERRINFO);
    const std::size_t textAt = arrayAt + 4;
    const std::size_t total = textAt + text.size() + 1;
    auto* block = static_cast<unsigned char*>(std::calloc(1, total));
    if (!block) return nullptr;
    ERRINFO info{};
    info.cbFixedErrInfo = sizeof(ERRINFO);
    info.idError = last.code;
    info.cDetailLevel = 1;
    info.offaoffszMsg = ULONG(arrayAt);
    info.offBinaryData = 0;
    std::memcpy(block, &info, sizeof info);
    const SHORT textOffset = SHORT(textAt);
    std::memcpy(block + arrayAt, &textOffset, sizeof textOffset);
    std::memcpy(block + textAt, text.data(), text.size());
    return reinterpret_cast<ERRINFO*>(block);
}

BOOL WinFreeErrorInfo(ERRINFO* perrinfo) {
    if (!perrinfo) return FALSE;
    std::free(perrinfo);
    return TRUE;
}
