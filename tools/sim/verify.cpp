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
    // lookBetween runs before each RunNext, so it sees the state before the next command changes
    // it. The handler refers to locals of this call, so it must be removed before returning.
    pm::headless::SetIdleHandler([&] {
        lookBetween();
        return lines.RunNext();
    });
    SkreelMain();
    // Comes before the result is formed: a command still waiting after the program ended makes
    // Failed() true.
    lines.RefuseLinesAfterTheEnd();
    pm::headless::SetIdleHandler(nullptr);
    return !lines.Failed() && !lines.InputOrOutputFailed();
}

}  // namespace

int VerifyReplay(const char* path, std::FILE* out) {
    const CheckedProgram program{VersionText(),
                                 [](USHORT firstCommand) { return SkreelMain(firstCommand); },
                                 LookAtTheGame, RunScript};
    return CheckReplay(path, out, program);
}
