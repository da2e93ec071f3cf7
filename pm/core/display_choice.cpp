// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/core/no_display.h"
#include "pm/core/session.h"
#include "pm/display.h"

namespace pm {

namespace {

std::unique_ptr<Display>& Chosen() {
    static std::unique_ptr<Display> display;
    return display;
}

}  // namespace

void UseDisplay(std::unique_ptr<Display> display) {
    // A session on the display being replaced ends with it.
    if (Chosen() && Sess().display == Chosen().get()) EndSession();
    Chosen() = std::move(display);
}

namespace {
int chosenScale = 0;
}  // namespace

void SetWindowScale(int scale) {
    chosenScale = scale >= 1 && scale <= 8 ? scale : 0;
    // Shown again at the next composing, which sizes the window anew.
    if (Sess().display != nullptr) Sess().compositor.shown.shown = false;
}

int WindowScale() { return chosenScale; }

int ShownWindowScale() { return Sess().display != nullptr ? Sess().display->Scale() : 1; }

std::unique_ptr<Display> TakeChosenDisplay() {
    CurrentDisplay();
    if (Sess().display == Chosen().get()) EndSession();
    return std::move(Chosen());
}

Display& CurrentDisplay() {
    if (!Chosen()) Chosen() = MakeNoDisplay();
    return *Chosen();
}

}  // namespace pm
