#pragma once

#include "platform/audio/audio_clip.h"

namespace Norvane::Engine {

/// What makes the mixer's voices heard. None of its operations may wait for synthesis.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    /// The clip is likely to be played soon.
    virtual void Prepare(const std::shared_ptr<AudioClip>& clip) = 0;
    virtual void Start(std::int64_t voice, const std::shared_ptr<AudioClip>& clip, float gain, bool loops) = 0;
    virtual void Adjust(std::int64_t voice, float gain, bool paused) = 0;
    virtual void Stop(std::int64_t voice) = 0;
};

/// Null, after a warning, when the machine has no sound device.
std::unique_ptr<IAudioOutput> OpenSoundDevice();

}  // namespace Norvane::Engine
