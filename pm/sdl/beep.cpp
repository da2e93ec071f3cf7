#include "pm/sdl/beep.h"

#include <algorithm>

namespace pm {
namespace {

constexpr int16_t kAmplitude = 6000;  // well below full scale: a beep, not a blast
constexpr ULONG kLowestFrequency = 20;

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
