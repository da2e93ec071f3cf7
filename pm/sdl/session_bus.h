// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// SDL connects to the session bus (screen saver, input methods, the sound
// servers). Where the session has none, D-Bus tries to start a bus daemon
// for the game alone (and leaks a buffer where it cannot): an address of a
// transport that does not exist makes every connection fail at once
// instead. Called before SDL starts its video or its sound.
#pragma once

namespace pm {

void NoSessionBusAutolaunch();

}  // namespace pm
