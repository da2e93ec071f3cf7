// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The window system the game was written for, as far as the game and its
// dialogs use it: windows and messages, the timer, presentation spaces and
// drawing, menus, dialogs, the message box, beep and sleep.
//
// Everything here is our own stand-in. Handles are 32-bit ids into the
// stand-in's tables; 0 is never a live handle. Coordinates are counted from
// the lower-left corner of each window, y growing upward.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Basic types ----------------------------------------------------------

typedef uint32_t ULONG;
typedef int32_t LONG;
typedef uint16_t USHORT;
typedef int16_t SHORT;
typedef uint8_t UCHAR;
typedef char CHAR;
typedef int BOOL;
typedef char* PSZ;
typedef const char* PCSZ;
typedef void* PVOID;

typedef ULONG LHANDLE;
typedef LHANDLE HAB;
typedef LHANDLE HMQ;
typedef LHANDLE HWND;
typedef LHANDLE HPS;
typedef LHANDLE HBITMAP;
typedef LHANDLE HMODULE;
typedef LHANDLE HRGN;
typedef LHANDLE HPOINTER;

// Message parameters and results are pointer-sized.
typedef void* MPARAM;
typedef void* MRESULT;
typedef MRESULT (*PFNWP)(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define NULLHANDLE ((LHANDLE)0)

struct POINTL {
    LONG x;
    LONG y;
};

struct RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;  // excluded
    LONG yTop;    // excluded
};

struct QMSG {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
    ULONG reserved;
};

// The 12-byte form of the bitmap information header.
struct BITMAPINFOHEADER {
    ULONG cbFix;
    USHORT cx;
    USHORT cy;
    USHORT cPlanes;
    USHORT cBitCount;
};

// Error information block. At offset offaoffszMsg from the start of the
// block stands an array of signed 16-bit offsets (also from the start of the
// block); the first leads to the zero-terminated message text.
struct ERRINFO {
    ULONG cbFixedErrInfo;
    ULONG idError;
    ULONG cDetailLevel;
    ULONG offaoffszMsg;
    ULONG offBinaryData;
};

// ---- Parameter packing ----------------------------------------------------

#define MPVOID ((MPARAM)0)
#define MPFROMP(p) ((MPARAM)(p))
#define MPFROMHWND(h) ((MPARAM)(uintptr_t)(ULONG)(h))
#define MPFROMLONG(l) ((MPARAM)(uintptr_t)(ULONG)(l))
#define MPFROMSHORT(s) ((MPARAM)(uintptr_t)(USHORT)(s))
#define MPFROM2SHORT(s1, s2) \
    ((MPARAM)(uintptr_t)(((ULONG)(USHORT)(s1)) | (((ULONG)(USHORT)(s2)) << 16)))
#define MPFROMSH2CH(s, c1, c2)                                                 \
    ((MPARAM)(uintptr_t)(((ULONG)(USHORT)(s)) | (((ULONG)(UCHAR)(c1)) << 16) | \
                         (((ULONG)(UCHAR)(c2)) << 24)))
#define PVOIDFROMMP(mp) ((PVOID)(mp))
#define HWNDFROMMP(mp) ((HWND)(uintptr_t)(mp))
#define LONGFROMMP(mp) ((ULONG)(uintptr_t)(mp))
#define SHORT1FROMMP(mp) ((USHORT)(uintptr_t)(mp))
#define SHORT2FROMMP(mp) ((USHORT)(((uintptr_t)(mp)) >> 16))
#define CHAR3FROMMP(mp) ((UCHAR)(((uintptr_t)(mp)) >> 16))
#define CHAR4FROMMP(mp) ((UCHAR)(((uintptr_t)(mp)) >> 24))

#define MRFROMLONG(l) ((MRESULT)(uintptr_t)(ULONG)(l))
#define MRFROMSHORT(s) ((MRESULT)(uintptr_t)(USHORT)(s))
#define MRFROMP(p) ((MRESULT)(p))
#define LONGFROMMR(mr) ((ULONG)(uintptr_t)(mr))
#define SHORT1FROMMR(mr) ((USHORT)(uintptr_t)(mr))
#define PVOIDFROMMR(mr) ((PVOID)(mr))

// ---- Messages ---------------------------------------------------------------

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_ENABLE 0x0004
#define WM_SHOW 0x0005
#define WM_MOVE 0x0006
#define WM_SIZE 0x0007
#define WM_SETFOCUS 0x000F
#define WM_COMMAND 0x0020
#define WM_SYSCOMMAND 0x0021
#define WM_PAINT 0x0023
#define WM_TIMER 0x0024
#define WM_CLOSE 0x0029
#define WM_QUIT 0x002A
#define WM_CONTROL 0x0030
#define WM_INITDLG 0x003B
#define WM_ERASEBACKGROUND 0x004F
#define WM_MOUSEMOVE 0x0070
#define WM_BUTTON1DOWN 0x0071
#define WM_BUTTON1UP 0x0072
#define WM_CHAR 0x007A
#define WM_MOUSEWHEEL 0x007B  // mp1 low half: lines, positive = away from the user
#define WM_USER 0x1000

// Sources of WM_COMMAND (low half of mp2).
#define CMDSRC_PUSHBUTTON 1
#define CMDSRC_MENU 2
#define CMDSRC_ACCELERATOR 3
#define CMDSRC_OTHER 0

// Dialog command ids.
#define DID_OK 1
#define DID_CANCEL 2

// ---- Keyboard (WM_CHAR) -----------------------------------------------------
// mp1: low 16 bits key flags, bits 16-23 repeat count, bits 24-31 scan code.
// mp2: low 16 bits character (UTF-32 code point below 0x10000), high 16 bits
// virtual key.

#define KC_CHAR 0x0001
#define KC_VIRTUALKEY 0x0002
#define KC_SCANCODE 0x0004
#define KC_SHIFT 0x0008
#define KC_CTRL 0x0010
#define KC_ALT 0x0020
#define KC_KEYUP 0x0040
#define KC_PREVDOWN 0x0080

#define VK_BACKSPACE 0x05
#define VK_TAB 0x06
#define VK_BACKTAB 0x07
#define VK_NEWLINE 0x08
#define VK_SHIFT 0x09
#define VK_CTRL 0x0A
#define VK_ALT 0x0B
#define VK_ESC 0x0F
#define VK_SPACE 0x10
#define VK_PAGEUP 0x11
#define VK_PAGEDOWN 0x12
#define VK_END 0x13
#define VK_HOME 0x14
#define VK_LEFT 0x15
#define VK_UP 0x16
#define VK_RIGHT 0x17
#define VK_DOWN 0x18
#define VK_INSERT 0x1A
#define VK_DELETE 0x1B
#define VK_ENTER 0x1E
#define VK_F1 0x20
#define VK_F2 0x21
#define VK_F10 0x29

// ---- Colours ----------------------------------------------------------------

#define CLR_DEFAULT (-3L)
#define CLR_WHITE (-2L)
#define CLR_BLACK (-1L)
#define CLR_BACKGROUND 0L
#define CLR_BLUE 1L
#define CLR_RED 2L
#define CLR_PINK 3L
#define CLR_GREEN 4L
#define CLR_CYAN 5L
#define CLR_YELLOW 6L
#define CLR_NEUTRAL 7L
#define CLR_DARKGRAY 8L
#define CLR_DARKBLUE 9L
#define CLR_DARKRED 10L
#define CLR_DARKPINK 11L
#define CLR_DARKGREEN 12L
#define CLR_DARKCYAN 13L
#define CLR_BROWN 14L
#define CLR_PALEGRAY 15L  // (204, 204, 204), the board's background

// GpiBox
#define DRO_FILL 1L
#define DRO_OUTLINE 2L
#define DRO_OUTLINEFILL 3L

// WinDrawBitmap
#define DBM_NORMAL 0x0000

// ---- Windows ----------------------------------------------------------------

#define HWND_DESKTOP ((HWND)1)
#define HWND_OBJECT ((HWND)2)
#define HWND_TOP ((HWND)3)
#define HWND_BOTTOM ((HWND)4)

// Window styles
#define WS_VISIBLE 0x80000000UL
#define WS_DISABLED 0x40000000UL
#define WS_CLIPCHILDREN 0x20000000UL
#define WS_CLIPSIBLINGS 0x10000000UL
#define WS_SAVEBITS 0x04000000UL
#define WS_GROUP 0x00010000UL
#define WS_TABSTOP 0x00020000UL

// Class styles
#define CS_SIZEREDRAW 0x00000004UL

// Frame styles and creation flags
#define FS_DLGBORDER 0x00000004UL
#define FS_NOBYTEALIGN 0x00000008UL

#define FCF_TITLEBAR 0x00000001UL
#define FCF_SYSMENU 0x00000002UL
#define FCF_MENU 0x00000004UL
#define FCF_SIZEBORDER 0x00000008UL
#define FCF_MINBUTTON 0x00000010UL
#define FCF_MAXBUTTON 0x00000020UL
#define FCF_MINMAX 0x00000030UL
#define FCF_DLGBORDER 0x00000100UL
#define FCF_BORDER 0x00000200UL
#define FCF_SHELLPOSITION 0x00000400UL
#define FCF_TASKLIST 0x00000800UL
#define FCF_NOBYTEALIGN 0x00001000UL
#define FCF_ICON 0x00004000UL
#define FCF_ACCELTABLE 0x00008000UL

// WinSetWindowPos
#define SWP_SIZE 0x0001
#define SWP_MOVE 0x0002
#define SWP_ZORDER 0x0004
#define SWP_SHOW 0x0008
#define SWP_HIDE 0x0010
#define SWP_ACTIVATE 0x0080

// WinQueryWindow
#define QW_NEXT 0
#define QW_PREV 1
#define QW_TOP 2
#define QW_BOTTOM 3
#define QW_OWNER 4
#define QW_PARENT 5

// Frame control ids
#define FID_SYSMENU 0x8002
#define FID_TITLEBAR 0x8003
#define FID_MINMAX 0x8004
#define FID_MENU 0x8005
#define FID_CLIENT 0x8008

// Window classes of the stand-in's own controls
#define WC_FRAME ((PCSZ) "#1")
#define WC_BUTTON ((PCSZ) "#3")
#define WC_MENU ((PCSZ) "#4")
#define WC_STATIC ((PCSZ) "#5")
#define WC_ENTRYFIELD ((PCSZ) "#6")
#define WC_LISTBOX ((PCSZ) "#7")

// Static control styles (SS_* in the low bits, DT_* text alignment above)
#define SS_TEXT 0x0001UL
#define SS_ICON 0x0003UL
#define SS_BITMAP 0x0004UL
#define DT_LEFT 0x0000UL
#define DT_CENTER 0x0100UL
#define DT_RIGHT 0x0200UL
#define DT_TOP 0x0000UL
#define DT_VCENTER 0x0400UL
#define DT_BOTTOM 0x0800UL
#define DT_MNEMONIC 0x2000UL
#define DT_WORDBREAK 0x4000UL

// Push button styles
#define BS_PUSHBUTTON 0x0000UL
#define BS_DEFAULT 0x0400UL

// Entry field styles and messages
#define ES_AUTOSCROLL 0x0004UL
#define ES_MARGIN 0x0008UL
#define EM_SETTEXTLIMIT 0x0143
#define EM_SETSEL 0x0144
#define EM_QUERYSEL 0x0145
#define EN_SETFOCUS 0x0001
#define EN_KILLFOCUS 0x0002
#define EN_CHANGE 0x0004

// List box messages
#define LM_QUERYITEMCOUNT 0x0160
#define LM_INSERTITEM 0x0161
#define LM_DELETEALL 0x016E
#define LM_QUERYITEMTEXT 0x0168  // mp1: MPFROM2SHORT(index, cchMax), mp2: buffer
#define LM_QUERYTOPINDEX 0x016F
#define LM_SETTOPINDEX 0x0170  // mp1: the index to show at the top
#define LIT_END (-1)

// Menus
#define MIS_TEXT 0x0001
#define MIS_SUBMENU 0x0010
#define MIS_SEPARATOR 0x0004
#define MIA_CHECKED 0x2000
#define MIA_DISABLED 0x4000
#define MM_SETITEMATTR 0x0192
#define MM_QUERYITEMATTR 0x0193
#define MM_SELECTITEM 0x018F  // mp1: MPFROM2SHORT(id, TRUE): choose it as a click would
#define MIT_NONE 0xFFFF       // id of separators and of controls without id

// Accelerator table entry flags
#define AF_CHAR 0x0001
#define AF_VIRTUALKEY 0x0002

// Message box
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_CANCEL 0x0006
#define MB_ENTER 0x0007
#define MB_CUACRITICAL 0x0040
#define MB_MOVEABLE 0x4000
#define MBID_OK 1
#define MBID_CANCEL 2
#define MBID_ERROR 0xFFFF

// ---- Window services (PMWIN) --------------------------------------------------

HAB WinInitialize(ULONG flOptions);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);

BOOL WinGetMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast);
MRESULT WinDispatchMsg(HAB hab, QMSG* pqmsg);

BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                      ULONG cbWindowData);
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG* pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG flClientStyle, HMODULE hmod, ULONG idResources,
                        HWND* phwndClient);
// pPresParams: null, or a PRESPARAMS (below).
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID pPresParams);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pchBuffer);
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL WinQueryWindowRect(HWND hwnd, RECTL* prclDest);  // (0,0) to (cx,cy)
BOOL WinShowWindow(HWND hwnd, BOOL fNewVisibility);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL fNewEnabled);
BOOL WinIsWindowEnabled(HWND hwnd);
HWND WinQueryWindow(HWND hwnd, LONG cmd);
HWND WinWindowFromID(HWND hwndParent, ULONG id);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index);  // QWS_ID: the window's id
#define QWS_ID (-1)
ULONG WinQueryWindowULong(HWND hwnd, LONG index);  // QWL_STYLE: the style
#define QWL_STYLE (-2)
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul);
// Window words wide enough for a pointer: the binding of a window to its
// object keeps a full pointer at offset 0.
PVOID WinQueryWindowPtr(HWND hwnd, LONG index);
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p);

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// hwnd 0 posts to the calling thread's queue.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

BOOL WinSetFocus(HWND hwndDesktop, HWND hwndNewFocus);
HWND WinQueryFocus(HWND hwndDesktop);
// All mouse messages go to hwnd until released with 0.
BOOL WinSetCapture(HWND hwndDesktop, HWND hwnd);
// Maps points between windows' coordinates (HWND_DESKTOP: the desktop's).
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL* pptl, LONG cwpt);

// Timer and clock. A period of 0 means as often as the display can use.
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);
ULONG WinGetCurrentTime(HAB hab);  // milliseconds, wraps at 2^32

// Painting
HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);
HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL* prclPaint);
BOOL WinEndPaint(HPS hps);
BOOL WinInvalidateRegion(HWND hwnd, HRGN hrgn, BOOL fIncludeChildren);        // hrgn 0: all
BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren);  // null: all
BOOL WinUpdateWindow(HWND hwnd);
BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor);
BOOL WinDrawBitmap(HPS hpsDst, HBITMAP hbm, const RECTL* pwrcSrc, const POINTL* pptlDst,
                   LONG clrFore, LONG clrBack, ULONG fl);

// Icons (colour pointer resources)
HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres);
BOOL WinDestroyPointer(HPOINTER hptr);
#define DP_NORMAL 0x0000
BOOL WinDrawPointer(HPS hps, LONG x, LONG y, HPOINTER hptr, ULONG fs);  // lower-left at (x,y)

// Dialogs
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
// cchBufferMax counts the terminator; a character is never cut in half.
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer);

// Errors and the message box
ERRINFO* WinGetErrorInfo(HAB hab);
BOOL WinFreeErrorInfo(ERRINFO* perrinfo);
ULONG WinGetLastError(HAB hab);
ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow,
                    ULONG flStyle);

// ---- Graphics (PMGPI) ---------------------------------------------------------

HBITMAP GpiLoadBitmap(HPS hps, HMODULE hmod, ULONG idBitmap, LONG lWidth, LONG lHeight);
BOOL GpiQueryBitmapParameters(HBITMAP hbm, BITMAPINFOHEADER* pbmpData);
BOOL GpiDeleteBitmap(HBITMAP hbm);
BOOL GpiSetColor(HPS hps, LONG lColor);
BOOL GpiMove(HPS hps, const POINTL* pptlPoint);
LONG GpiLine(HPS hps, const POINTL* pptlEndPoint);
// From the current position to the corner, both corners included.
LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG lHRound, LONG lVRound);
// In the presentation space's default font; the point starts the baseline.
LONG GpiCharStringAt(HPS hps, const POINTL* pptlPoint, LONG lCount, PCSZ pchString);

// ---- Control program -------------------------------------------------------

ULONG DosBeep(ULONG frequency, ULONG duration);
ULONG DosSleep(ULONG msec);

// The calendar time in whole seconds since 1 January 1970, as the runtime's
// time() gives it; the headless display sets it.
long long PmCalendarTime();

// ---- Presentation parameters of a control ------------------------------------
// A colour is 0xRRGGBB, or PP_NONE to keep the default.

#define PP_NONE (-1L)
struct PRESPARAMS {
    LONG foregroundRGB;
    LONG backgroundRGB;
    PCSZ font;  // "8." or "8.Helvetica"; null for the default
};

// ---- A stopwatch -------------------------------------------------------------
// The game window's record has always held one and never starts it; the
// class stays so that the record stays as it was.

class TTimer {
public:
    void Start();
    void Stop();
    void Reset();
    double Time() const;  // elapsed seconds, of the runs since the last Reset

private:
    bool running_ = false;
    ULONG startMs_ = 0;
    ULONG accumulatedMs_ = 0;
};
