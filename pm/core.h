// Inside the stand-in: what its parts (window core, controls, menus,
// dialogs, displays) share and the program never sees.
#pragma once

#include <string>
#include <string_view>

#include "pm/display.h"
#include "pm/pm.h"

namespace pm {

// ---- Layout ---------------------------------------------------------------

constexpr int kMenuBarHeight = 20;  // the menu bar along the top of a frame

// ---- Errors ---------------------------------------------------------------
// Every call that fails records why; WinGetErrorInfo hands out the last one.

void SetError(ULONG code, const std::string& text);
void ClearError();

// Error codes of the stand-in.
constexpr ULONG kErrNoDisplay = 0x1001;
constexpr ULONG kErrDisplay = 0x1002;
constexpr ULONG kErrInvalidHandle = 0x1003;
constexpr ULONG kErrClassExists = 0x1004;
constexpr ULONG kErrNoClass = 0x1005;
constexpr ULONG kErrResourceNotFound = 0x1006;
constexpr ULONG kErrBadResource = 0x1007;
constexpr ULONG kErrInvalidParameter = 0x1008;
constexpr ULONG kErrNotInitialized = 0x1009;

// ---- Text -------------------------------------------------------------------

class Font;

// The presentation space's default font (status line, congratulation box).
const Font* DefaultFont();
// A dialog control's font from its presentation parameter: "8.Helvetica",
// "8." (the default face at that size) or null (the dialogs' default).
const Font* DialogFont(PCSZ presFont);
int TextWidth(const Font* font, std::string_view utf8);
int FontAscent(const Font* font);
int FontDescent(const Font* font);

// Presentation-space state beyond GpiSetColor.
void SetFont(HPS hps, const Font* font);
void SetColorRGB(HPS hps, uint32_t rgb);  // 0xRRGGBB
uint32_t ColorIndexToRGB(LONG color);

// ---- UTF-8 --------------------------------------------------------------------

// The longest prefix of `text` with at most `maxBytes` bytes that ends on a
// character boundary.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);
std::size_t Utf8Length(std::string_view text);  // characters
void AppendUtf8(std::string* out, uint32_t codepoint);

// ---- Modal loops --------------------------------------------------------------
// WinDlgBox and WinMessageBox register their window while their loop runs.
// A close request (close button, SIGINT, SIGTERM) while any is open sends
// each, topmost first, WM_COMMAND DID_CANCEL as Escape would, cancels every
// modal window opened until the last loop has ended, and then delivers
// WM_CLOSE to the frame's client.

void EnterModal(HWND hwnd);
void LeaveModal(HWND hwnd);
int ModalDepth();
bool ClosePending();

// ---- Hooks the core calls into the controls ----------------------------------

// Registers the classes of the stand-in's own controls (WC_BUTTON, WC_MENU,
// WC_STATIC, WC_ENTRYFIELD, WC_LISTBOX); WinInitialize calls it.
void RegisterControlClasses(HAB hab);

// Before a WM_CHAR is returned by WinGetMsg for a window inside an enabled
// frame: menu keyboard (F10, Alt, Alt+mnemonic, keys while the menu bar is
// active) and the frame's accelerator table. True when it took the message
// (it may have rewritten it into a WM_COMMAND instead).
bool TranslateFrameKey(HWND frame, QMSG* msg);

// The accelerator table a frame was created with (0 when none).
ULONG FrameAccelTable(HWND frame);

// The frame window that holds hwnd (itself if it is a frame), or 0.
HWND FrameOf(HWND hwnd);

// The resource id a dialog was made from; WinDlgBox records it.
void SetWindowResourceId(HWND hwnd, ULONG id);
ULONG WindowResourceId(HWND hwnd);

// WinMessageBox notes every box it shows; the headless display lists them.
void RecordMessageBox(const std::string& caption, const std::string& text, ULONG style);

}  // namespace pm
