// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// WinMessageBox: a modal box with a caption strip, the text, the critical
// icon when asked for, and OK and/or Cancel buttons.
#include <algorithm>
#include <string>

#include "pm/controls/look.h"
#include "pm/dialogs/dialog_window.h"
#include "pm/dialogs/face.h"
#include "pm/dialogs/message_box_icon.h"
#include "pm/dialogs/modal_loop.h"
#include "pm/drawing/font.h"
#include "pm/windows/frame.h"

namespace pm::msgbox {

namespace {

// Lays out and runs a message box on the same dialog window and modal loop that templates use.
// WinMessageBox finds a frame to place the box over, LayoutBox measures the text and builds the
// controls, and MessageBoxProc paints the caption strip and turns commands into MBID results.
// Positions count upwards from the bottom left corner, so the height is settled first and the body
// is then placed down from the top.
constexpr LONG kCaptionHeight = 22;
constexpr LONG kMargin = 16;
constexpr LONG kGap = 14;
constexpr LONG kMaxTextWidth = 360;
constexpr LONG kMinWidth = 240;
constexpr LONG kButtonWidth = 80;
constexpr LONG kButtonHeight = 24;
constexpr LONG kButtonGap = 10;
constexpr LONG kLoneScreenCx = 640, kLoneScreenCy = 480;

struct Button {
    const char* text;
    USHORT id;
};

std::vector<Button> ButtonsFor(ULONG style) {
    // The low four bits select the buttons, and a value not listed gets OK alone. The first button
    // in the list becomes the default one and takes the focus.
    switch (style & 0x000F) {
    case MB_OKCANCEL: return {{"OK", DID_OK}, {"Cancel", DID_CANCEL}};
    case MB_CANCEL: return {{"Cancel", DID_CANCEL}};
    default: return {{"OK", DID_OK}};
    }
}

// The frame a box belongs over: its owner's, or else the frame showing on
// the desktop, so that a box from a desktop-owned call is still seen.
HWND AnchorFrame(HWND owner) {
    if (const HWND frame = dialog::TopLevelOf(owner)) return frame;
    // Goes from the topmost window down, so with several visible frames the one in front is taken.
    for (HWND top = WinQueryWindow(HWND_DESKTOP, QW_TOP); top != NULLHANDLE;
         top = WinQueryWindow(top, QW_NEXT)) {
        if (FrameOf(top) == top && WinIsWindowVisible(top)) return top;
    }
    return NULLHANDLE;
}

dialog::DialogLayout LayoutBox(HWND anchor, const std::string& text, const std::string& caption,
                               ULONG style) {
    const Font* font = DialogFont(nullptr);
    const bool critical = (style & MB_CUACRITICAL) != 0;
    // These lines serve only to measure the text; the control gets the unwrapped text and breaks
    // it again itself.
    const std::vector<std::string> lines = ctl::WrapText(font, text, kMaxTextWidth);
    LONG textWidth = 0;
    for (const std::string& line : lines)
        textWidth = std::max<LONG>(textWidth, TextWidth(font, line));
    const LONG textHeight = LONG(lines.size()) * (FontAscent(font) + FontDescent(font));
    const LONG iconColumn = critical ? kIconSize + kGap : 0;
    const std::vector<Button> buttons = ButtonsFor(style);
    // Each button brings a gap and the last gap is taken off: two buttons need 2 * (80 + 10) - 10
    // = 170 pixels, one needs 80.
    const LONG buttonsWidth = LONG(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    const LONG inner =
        std::max({iconColumn + textWidth, buttonsWidth, TextWidth(font, caption) + 8});
    const LONG bodyHeight = std::max(critical ? kIconSize : 0, textHeight);

    dialog::DialogLayout layout;
    layout.frameId = 0;
    layout.frameStyle = WS_VISIBLE | WS_SAVEBITS | WS_CLIPSIBLINGS | FS_DLGBORDER;
    layout.cx = std::max(kMinWidth, inner + 2 * kMargin);
    // From the top: caption, gap, body, gap, buttons, margin. A body of 32 pixels gives 22 + 14 +
    // 32 + 14 + 24 + 16 = 122.
    layout.cy = kCaptionHeight + kGap + bodyHeight + kGap + kButtonHeight + kMargin;
    layout.title = caption;

    // In that box of 122 the body reaches from 86 down to 54, and the buttons end at 16 + 24 = 40,
    // which leaves the gap of 14 between them.
    const LONG bodyTop = layout.cy - kCaptionHeight - kGap;
    // Text shorter than the icon is centred beside it: 16 pixels of text next to 32 of icon starts
    // 8 lower. Otherwise body and text are equally high and the shift is 0.
    const LONG textTop = bodyTop - std::max<LONG>(0, (bodyHeight - textHeight) / 2);
    if (critical) {
        layout.items.push_back(dialog::ItemLayout{kCriticalIconClass, "", WS_VISIBLE, kMargin,
                                                  bodyTop - kIconSize, kIconSize, kIconSize,
                                                  MIT_NONE, PRESPARAMS{PP_NONE, PP_NONE, nullptr}});
    }
    // The control is one pixel wider than the longest measured line, which leaves some slack when
    // DT_WORDBREAK wraps the text to the control's width. A different wrap could need more lines
    // than textHeight allows.
    layout.items.push_back(dialog::ItemLayout{WC_STATIC, text, WS_VISIBLE | SS_TEXT | DT_WORDBREAK,
                                              kMargin + iconColumn, textTop - textHeight,
                                              textWidth + 1, textHeight, MIT_NONE,
                                              PRESPARAMS{PP_NONE, PP_NONE, nullptr}});
    LONG x = (layout.cx - buttonsWidth) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ULONG buttonStyle = WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFAULT : 0);
        layout.items.push_back(dialog::ItemLayout{
            WC_BUTTON, buttons[i].text, buttonStyle, x, kMargin, kButtonWidth, kButtonHeight,
            buttons[i].id, PRESPARAMS{PP_NONE, PP_NONE, nullptr}});
        x += kButtonWidth + kButtonGap;
    }

    // Without a frame the box stands alone, centred on the smallest screen
    // the game was made for.
    RECTL area{0, 0, kLoneScreenCx, kLoneScreenCy};
    if (anchor != NULLHANDLE) WinQueryWindowRect(anchor, &area);
    // The centred position is relative to the anchor: a box of 240 x 122 over an area of 640 x 480
    // asks for (200, 179). For a box larger than the frame it turns negative, and PlaceOverOwner
    // raises it to 0.
    const POINTL at = dialog::PlaceOverOwner(anchor, (area.xRight - layout.cx) / 2,
                                             (area.yTop - layout.cy) / 2, layout.cx, layout.cy);
    layout.x = at.x;
    layout.y = at.y;
    return layout;
}

void Paint(HWND box) {
    const ctl::Painting paint(box);
    const HPS hps = paint.hps;
    const RECTL& area = paint.area;
    dialog::PaintDialogFace(box, hps);
    // The strip is painted after the face and lies 3 pixels in, the border width that FS_DLGBORDER
    // gives, so the border stays visible around it.
    const RECTL strip{area.xLeft + 3, area.yTop - 3 - kCaptionHeight, area.xRight - 3,
                      area.yTop - 3};
    ctl::FillRgb(hps, strip, ctl::kHighlight);
    const Font* font = DialogFont(nullptr);
    ctl::DrawText(hps, font, strip.xLeft + 6, ctl::CentredBaseline(font, strip.yBottom, strip.yTop),
                  ctl::WindowText(box), ctl::kHighlightText);
}

MRESULT MessageBoxProc(HWND box, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT: Paint(box); return MRFROMLONG(0);
    case WM_COMMAND: {
        // Escape, or a close, answers Cancel where the box offers it and
        // otherwise its only answer.
        const bool cancel =
            SHORT1FROMMP(mp1) == DID_CANCEL && WinWindowFromID(box, DID_CANCEL) != NULLHANDLE;
        WinDismissDlg(box, cancel ? MBID_CANCEL : MBID_OK);
        return MRFROMLONG(0);
    }
    // Enter, Escape and a close are handled there; each posts a WM_COMMAND that comes back to the
    // case above, so every answer is mapped in one place.
    default: return WinDefDlgProc(box, msg, mp1, mp2);
    }
}

}  // namespace

}  // namespace pm::msgbox

ULONG WinMessageBox(HWND, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG, ULONG flStyle) {
    using namespace pm::msgbox;
    const std::string text = pszText ? pszText : "";
    const std::string caption = pszCaption ? pszCaption : "";
    // Noted ahead of the test below, so a message that is reported without a window is noted as
    // well.
    pm::CurrentDisplay().NoteMessageBox(caption, text, flStyle);
    if (pm::CurrentDisplay().ReportWithoutWindow(caption, text)) return MBID_CANCEL;
    const HWND previousFocus = WinQueryFocus(HWND_DESKTOP);
    // The anchor only decides the position. The box is still owned by hwndOwner, so for a call
    // owned by the desktop RunModal disables no frame.
    const HWND anchor = AnchorFrame(hwndOwner);
    const HWND box = pm::dialog::CreateDialogWindow(LayoutBox(anchor, text, caption, flStyle),
                                                    hwndOwner, MessageBoxProc);
    if (box == NULLHANDLE) return MBID_ERROR;
    // The icon and the text have no WS_TABSTOP, so the focus goes to the first button, which is
    // also the default one.
    WinSetFocus(HWND_DESKTOP, pm::dialog::FirstTabStop(*pm::dialog::DialogStateOf(box)));
    return pm::dialog::RunModal(box, hwndOwner, previousFocus);
}
