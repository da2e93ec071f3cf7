// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tools/sim/verify.h"

#include "app/CommandLine.h"
#include "app/Program.h"
#include "pm/headless.h"
#include "replay/verify.h"
#include "tools/sim/script.h"

namespace {

bool RunScript(int script, std::FILE* out, const std::function<void()>& lookBetween) {
    SimScript lines(script, out);
    pm::headless::SetIdleHandler([&] {
        lookBetween();
        return lines.RunNext();
    });
    SkreelMain();
    lines.RefuseLinesAfterTheEnd();
    pm::headless::SetIdleHandler(nullptr);
    return !lines.Failed() && !lines.InputOrOutputFailed();
}

CheckedProgram ThisProgram() {
    return {VersionText(), [](USHORT firstCommand) { return SkreelMain(firstCommand); },
            LookAtTheGame, RunScript};
}

}  // namespace

int VerifyReplay(const char* path, std::FILE* out) { return CheckReplay(path, out, ThisProgram()); }

int VerifyReplayText(const std::string& text, const char* name, std::FILE* out) {
    return CheckReplayText(text, name, out, ThisProgram());
}
