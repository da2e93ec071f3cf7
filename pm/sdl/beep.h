// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// DosBeep on the real display: a square tone through SDL audio. The audio
// device is opened on the first beep (most runs never beep) and kept; where
// none can be opened (virtual screens, build machines) a beep is silent.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "pm/pm.h"

namespace pm {

// A square wave of `frequency` Hz lasting `durationMs`, signed 16-bit mono
// samples at `sampleRate`; frequencies the rate cannot carry are clamped.
std::vector<int16_t> SquareWave(int sampleRate, ULONG frequency, ULONG durationMs);

class SdlBeeper {
public:
    SdlBeeper() = default;
    SdlBeeper(const SdlBeeper&) = delete;
    SdlBeeper& operator=(const SdlBeeper&) = delete;
    ~SdlBeeper();

    // Plays the tone and returns when it has sounded, as DosBeep does.
    void Beep(ULONG frequency, ULONG durationMs);
    // Lets the device go before the display shuts SDL down; a later beep
    // tries to open one again.
    void Close();

private:
    bool OpenDevice();

    bool tried_ = false;
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 0;
};

}  // namespace pm
