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

Display& CurrentDisplay() {
    if (!Chosen()) Chosen() = MakeRealDisplay();
    return *Chosen();
}

}  // namespace pm
