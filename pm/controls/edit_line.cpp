// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/controls/edit_line.h"

#include <algorithm>

#include "pm/core/utf8.h"

namespace pm::ctl {

namespace {

// Keeps the text, caret and selection of an entry field in step while it is edited. Caret and
// anchor are byte offsets into UTF-8 text; the span between them is the selection, and equal
// offsets mean there is none. Movement steps over continuation bytes to stay on character
// boundaries, and deletion works by selecting a character and erasing the selection. SetText,
// Adopt and SetLimit keep the byte limit by cutting, Insert by refusing.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `characters` characters of `text`.
std::string_view FirstCharacters(std::string_view text, std::size_t characters) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < characters && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && IsContinuation(text[at])) ++at;
    }
    return text.substr(0, at);
}

}  // namespace

std::size_t EditLine::CharacterIndex(std::size_t byteOffset) const {
    return Utf8Length(std::string_view(text_).substr(0, std::min(byteOffset, text_.size())));
}

// The inverse of CharacterIndex: in "aéb" character 2 is byte 3, as é takes two bytes. An index
// past the end gives the size of the text.
std::size_t EditLine::ByteOffset(std::size_t characterIndex) const {
    return FirstCharacters(text_, characterIndex).size();
}

std::size_t EditLine::Previous(std::size_t at) const {
    if (at == 0) return 0;
    --at;
    while (at > 0 && IsContinuation(text_[at])) --at;
    return at;
}

std::size_t EditLine::Next(std::size_t at) const {
    if (at >= text_.size()) return text_.size();
    ++at;
    while (at < text_.size() && IsContinuation(text_[at])) ++at;
    return at;
}

void EditLine::SetText(std::string_view text) {
    text_ = std::string(Utf8Prefix(text, limit_));
    caret_ = anchor_ = 0;
}

bool EditLine::Adopt(std::string_view text) {
    if (text == text_) return false;
    // The positions travel as character counts, because an old byte offset could fall inside a
    // character of the new text. With the caret after é in "éb" (byte 2, character 1), adopting
    // "eb" puts it at byte 1.
    const std::size_t caret = CharacterIndex(caret_);
    const std::size_t anchor = CharacterIndex(anchor_);
    text_ = std::string(Utf8Prefix(text, limit_));
    caret_ = ByteOffset(caret);
    anchor_ = ByteOffset(anchor);
    return true;
}

void EditLine::SetLimit(std::size_t bytes) {
    limit_ = bytes;
    if (text_.size() > limit_) {
        const std::string cut(Utf8Prefix(text_, limit_));
        // Going through Adopt pulls the caret and anchor back to the new end if they stood beyond
        // the cut.
        Adopt(cut);
    }
}

void EditLine::Select(std::size_t fromCharacter, std::size_t toCharacter) {
    // The caret ends at the higher position, whichever order the arguments have.
    anchor_ = ByteOffset(std::min(fromCharacter, toCharacter));
    caret_ = ByteOffset(std::max(fromCharacter, toCharacter));
}

void EditLine::SelectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

void EditLine::EraseSelection() {
    const std::size_t from = selectionStart();
    text_.erase(from, selectionEnd() - from);
    caret_ = anchor_ = from;
}

bool EditLine::Insert(uint32_t codepoint) {
    std::string encoded;
    AppendUtf8(&encoded, codepoint);
    // Counts what remains once the selection is gone, so a full field still takes a character
    // typed over a selection: limit 4, "abcd" with "bc" selected keeps 2 bytes. The test precedes
    // the erasing so that a refusal loses nothing.
    const std::size_t kept = text_.size() - (selectionEnd() - selectionStart());
    if (encoded.empty() || kept + encoded.size() > limit_) return false;
    EraseSelection();
    text_.insert(caret_, encoded);
    caret_ += encoded.size();
    anchor_ = caret_;
    return true;
}

bool EditLine::Backspace() {
    if (!hasSelection()) {
        if (caret_ == 0) return false;
        // With nothing selected, the character before the caret becomes the selection that is
        // erased below.
        anchor_ = Previous(caret_);
    }
    EraseSelection();
    return true;
}

bool EditLine::Delete() {
    if (!hasSelection()) {
        if (caret_ == text_.size()) return false;
        anchor_ = Next(caret_);
    }
    EraseSelection();
    return true;
}

void EditLine::MoveTo(std::size_t at, bool extend) {
    caret_ = at;
    if (!extend) anchor_ = caret_;
}

// Without shift, an arrow first collapses a selection onto its near side.
void EditLine::Left(bool extend) {
    if (!extend && hasSelection()) return MoveTo(selectionStart(), false);
    MoveTo(Previous(caret_), extend);
}

void EditLine::Right(bool extend) {
    if (!extend && hasSelection()) return MoveTo(selectionEnd(), false);
    MoveTo(Next(caret_), extend);
}

void EditLine::Home(bool extend) { MoveTo(0, extend); }

void EditLine::End(bool extend) { MoveTo(text_.size(), extend); }

void EditLine::PlaceCaret(std::size_t byteOffset) {
    // An offset inside a character falls back to that character's first byte.
    std::size_t at = std::min(byteOffset, text_.size());
    while (at > 0 && at < text_.size() && IsContinuation(text_[at])) --at;
    MoveTo(at, false);
}

}  // namespace pm::ctl
