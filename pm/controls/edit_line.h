// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The text of an entry field being edited: UTF-8, a limit in bytes (as the
// buffers that callers read the text into count it), a caret and a
// selection anchor (byte offsets on character boundaries).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pm::ctl {

class EditLine {
public:
    static constexpr std::size_t kDefaultLimit = 32;

    const std::string& text() const { return text_; }
    std::size_t caret() const { return caret_; }
    std::size_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }

    // Takes a new text, cut after the last whole character within the
    // limit; the caret goes to the start, nothing selected.
    void SetText(std::string_view text);
    // Takes the text if it differs from ours, keeping the caret where it
    // still fits. True when it differed.
    bool Adopt(std::string_view text);
    void SetLimit(std::size_t bytes);
    // Character positions, as EM_SETSEL gives them; clamped to the text.
    void Select(std::size_t fromCharacter, std::size_t toCharacter);
    void SelectAll();

    // Inserts one character over the selection; false (nothing changes)
    // when the result would have more bytes than the limit.
    bool Insert(uint32_t codepoint);
    bool Backspace();
    bool Delete();
    void Left(bool extend);
    void Right(bool extend);
    void Home(bool extend);
    void End(bool extend);
    void PlaceCaret(std::size_t byteOffset);

    std::size_t CharacterIndex(std::size_t byteOffset) const;

private:
    std::size_t ByteOffset(std::size_t characterIndex) const;
    std::size_t Previous(std::size_t at) const;
    std::size_t Next(std::size_t at) const;
    void MoveTo(std::size_t at, bool extend);
    void EraseSelection();

    std::string text_;
    std::size_t limit_ = kDefaultLimit;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
};

}  // namespace pm::ctl
