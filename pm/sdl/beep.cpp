// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/beep.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "pm/sdl/session_bus.h"

namespace pm {
namespace {

constexpr int16_t kAmplitude = 6000;  // well below full scale: a beep, not a blast
constexpr ULONG kLowestFrequency = 20;

// The sound libraries under SDL (ALSA, PulseAudio, JACK) write to standard
// error about every server and card they try and miss. Standard error is
// the program's own: while a device is looked for, it goes nowhere.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::vector<int16_t> SquareWave(int sampleRate, ULONG frequency, ULONG durationMs) {
    const std::size_t count = std::size_t(sampleRate) * durationMs / 1000;
    const double hz = std::clamp<double>(frequency, kLowestFrequency, sampleRate / 2.0);
    std::vector<int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double cycles = double(i) * hz / sampleRate;
        samples[i] = (cycles - double(std::size_t(cycles))) < 0.5 ? kAmplitude : -kAmplitude;
    }
    return samples;
}

SdlBeeper::~SdlBeeper() { Close(); }

void SdlBeeper::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = 0;
    }
    tried_ = false;
}

bool SdlBeeper::OpenDevice() {
    if (tried_) return device_ != 0;
    tried_ = true;
    NoSessionBusAutolaunch();
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sampleRate_ = got.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlBeeper::Beep(ULONG frequency, ULONG durationMs) {
    if (durationMs == 0 || !OpenDevice()) return;
    const std::vector<int16_t> samples = SquareWave(sampleRate_, frequency, durationMs);
    SDL_QueueAudio(device_, samples.data(), Uint32(samples.size() * sizeof(int16_t)));
    SDL_Delay(durationMs);
}

}  // namespace pm
