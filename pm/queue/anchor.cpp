// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The anchor block and the message queue: one of each, on the one thread.
#include "pm/controls/classes.h"
#include "pm/core/close_signals.h"
#include "pm/core/errors.h"
#include "pm/core/session.h"
#include "pm/dialogs/dialog_window.h"
#include "pm/dialogs/message_box_icon.h"
#include "pm/drawing/font.h"
#include "pm/menus/bar.h"
#include "pm/menus/popup.h"
#include "pm/windows/create.h"
#include "pm/windows/frame.h"

namespace {

// Every class of the stand-in's own, each registered by the sub-folder that
// holds it, bottom up: nothing below has to know what is built on it.
void RegisterOwnClasses(HAB hab) {
    pm::RegisterFrameClass();
    pm::RegisterControlClasses(hab);
    pm::menu::RegisterMenuBarClass(hab);
    pm::menu::RegisterPopupClass(hab);
    pm::dialog::RegisterDialogClass(hab);
    pm::msgbox::RegisterCriticalIconClass(hab);
}

}  // namespace

HAB WinInitialize(ULONG) {
    pm::EndSession();
    pm::Display& display = pm::CurrentDisplay();
    // Every window draws text: without a font there is nothing to show, and
    // nothing is opened.
    if (pm::DefaultFont() == nullptr || pm::DialogFont(nullptr) == nullptr) {
        pm::SetError(pm::kErrNoFont,
                     "No font: no installed font could be loaded (the game looks for DejaVu "
                     "Sans and Sans Mono, then any font fontconfig knows)");
        return 0;
    }
    std::string why;
    if (!display.Open(&why)) {
        pm::SetError(pm::kErrNoDisplay, "No display: " + why);
        return 0;
    }
    // After the display opened, so that its own handlers are replaced.
    pm::CatchCloseSignals();
    pm::Session& s = pm::Sess();
    s.display = &display;
    s.initialized = true;
    RegisterOwnClasses(pm::kAnchor);
    return pm::kAnchor;
}

BOOL WinTerminate(HAB) {
    if (!pm::Sess().initialized) return FALSE;
    // Windows still open hear their WM_DESTROY, so that they free what
    // they hold.
    for (HWND root : {HWND_DESKTOP, HWND_OBJECT}) {
        const std::vector<HWND> open = pm::FindWindow(root)->children;
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (pm::FindWindow(*it)) pm::DestroyWindowTree(*it);
    }
    pm::EndSession();
    return TRUE;
}

HMQ WinCreateMsgQueue(HAB, LONG) {
    pm::Session& s = pm::Sess();
    if (!s.initialized) {
        pm::SetError(pm::kErrNotInitialized, "The window system is not initialized");
        return 0;
    }
    s.queueCreated = true;
    return pm::kQueue;
}

BOOL WinDestroyMsgQueue(HMQ) {
    pm::Session& s = pm::Sess();
    if (!s.queueCreated) return FALSE;
    s.queueCreated = false;
    s.posted.clear();
    return TRUE;
}
