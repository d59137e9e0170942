/*
 * Plays clips as mixed voices on an SDL audio device. Callers prepare, start, adjust and stop
 * voices by number, while SDL calls Fill on its audio thread, which hands the block to Mix; there
 * each Channel adds its sound, and the sum is limited. Both sides share _channels under _mutex,
 * while finished samples reach a channel through a shared future. When no device can be opened,
 * OpenSoundDevice logs why and returns null.
 */
#include <SDL.h>

#include <cmath>
#include <future>
#include <map>
#include <mutex>
#include <span>

#include "platform/audio/audio_output.h"
#include "platform/audio/synthesizer.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/standard_error.h"

namespace Norvane::Engine {
namespace {

using Samples = std::vector<float>;

/// Leaves a quiet sample alone, and bends a loud sum of voices so that it never reaches full scale.
float Limited(float sample) {
    constexpr float kKnee = 0.7f, kRoom = 0.29f;
    // The curve leaves the straight part at 0.7 with the same slope and tends to 0.99: a sum of 1
    // has an excess of 0.3 and comes out near 0.925.
    const float excess = std::abs(sample) - kKnee;
    return excess <= 0 ? sample : std::copysign(kKnee + kRoom * std::tanh(excess / kRoom), sample);
}

/// Synthesises each clip once, on a thread of its own; a voice stays silent until its samples are there.
class SoundDevice : public IAudioOutput {
public:
    SoundDevice() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
        const SDL_AudioSpec wanted{.freq = kSampleRate,
                                   .format = AUDIO_F32SYS,
                                   .channels = 1,
                                   .samples = 1024,
                                   .callback = &SoundDevice::Fill,
                                   .userdata = this};
        _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (_device == 0) {
            // The message is copied before SDL_QuitSubSystem, which could replace it. A
            // constructor that throws gets no destructor call, so the subsystem is closed here.
            const std::runtime_error error(SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw error;
        }
        SDL_PauseAudioDevice(_device, 0);
    }
    ~SoundDevice() override {
        // Closing the device ends the callbacks, which must happen while _mutex and _channels
        // still exist.
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Prepare(const std::shared_ptr<AudioClip>& clip) override {
        if (_samples.contains(clip)) return;
        // The task holds a bare pointer; the map's key shares ownership of the clip and so keeps
        // it alive.
        _samples[clip] = std::async(std::launch::async, [recipe = clip.get()] {
            Samples samples;
            CallAndLog([&] { samples = Synthesize(*recipe); });
            return samples;
        });
    }

    void Start(std::int64_t voice, const std::shared_ptr<AudioClip>& clip, float gain, bool loops) override {
        Prepare(clip);
        // The spread is in semitones: 12 gives speeds between 0.5 and 2.
        const double speed = std::exp2(_random.Range(-clip->pitchSpread, clip->pitchSpread) / 12);
        const std::lock_guard lock(_mutex);
        // heardGain starts at gain, so the attack is not faded in. Starting a voice number that is
        // in use replaces its channel at once, without a fade.
        _channels[voice] = {.samples = _samples[clip], .speed = speed, .gain = gain, .heardGain = gain, .loops = loops};
    }

    void Adjust(std::int64_t voice, float gain, bool paused) override {
        const std::lock_guard lock(_mutex);
        if (const auto found = _channels.find(voice); found != _channels.end()) {
            found->second.gain = gain;
            found->second.paused = paused;
        }
    }

    void Stop(std::int64_t voice) override {
        const std::lock_guard lock(_mutex);
        if (const auto found = _channels.find(voice); found != _channels.end()) found->second.stopped = true;
    }

private:
    struct Channel {
        /// False once it has ended. A change of gain, a pause or a stop is spread over the block, or it would click.
        bool AddTo(std::span<float> block) {
            const float target = paused || stopped ? 0 : gain;
            const bool isReady = samples.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            // Until the samples are ready the position stands still, so a late clip starts from
            // its beginning. A paused voice also holds its place, once a block has faded it to 0.
            if (!isReady || (paused && heardGain == 0)) return !stopped;
            const Samples& source = samples.get();
            // Interpolation reads index + 1, so positions must stay below the last index: of 4
            // samples, 2.5 blends the third and fourth evenly. An empty clip gives -1 and ends its
            // voice, even a looping one.
            const double last = std::ssize(source) - 1;
            for (std::size_t i = 0; i < block.size(); ++i, position += speed) {
                if (position >= last && loops) position = 0;
                if (position >= last) return false;
                const auto index = static_cast<std::size_t>(position);
                const float sample = std::lerp(source[index], source[index + 1], static_cast<float>(position - index));
                block[i] += sample * std::lerp(heardGain, target, static_cast<float>(i) / block.size());
            }
            heardGain = target;
            return !stopped;
        }

        std::shared_future<Samples> samples;
        double position = 0, speed = 1;
        float gain = 1, heardGain = 1;
        bool loops = false, paused = false, stopped = false;
    };

    static void Fill(void* self, Uint8* bytes, int size) {
        static_cast<SoundDevice*>(self)->Mix({reinterpret_cast<float*>(bytes), size / sizeof(float)});
    }

    void Mix(std::span<float> block) {
        // Channels add to what is there, so the block must begin as silence.
        std::ranges::fill(block, 0);
        const std::lock_guard lock(_mutex);
        for (auto channel = _channels.begin(); channel != _channels.end();)
            channel = channel->second.AddTo(block) ? std::next(channel) : _channels.erase(channel);
        std::ranges::transform(block, block.begin(), &Limited);
    }

    SDL_AudioDeviceID _device = 0;
    Random _random{1};
    std::map<std::shared_ptr<AudioClip>, std::shared_future<Samples>> _samples;
    std::mutex _mutex;
    std::map<std::int64_t, Channel> _channels;
};

}  // namespace

std::unique_ptr<IAudioOutput> OpenSoundDevice() {
    std::unique_ptr<IAudioOutput> device;
    std::string failure;
    {
        const StandardErrorToLog quiet("Sound");
        try {
            device = std::make_unique<SoundDevice>();
        } catch (const std::runtime_error& error) {
            failure = error.what();
        }
    }
    if (!device) Log::Warning("Playing without sound: {}", failure);
    return device;
}

}  // namespace Norvane::Engine
