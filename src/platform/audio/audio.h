// Sources and the mixer. What plays, and for how long, follows the runtime's clock, with or without a sound device.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {

class AudioMixer;
class AudioSource;
class IAudioOutput;

/// The sources that one parameter of the mixer attenuates. In content: `{ "volumeParameter": "MusicVolume" }`.
struct AudioMixerGroup {
    void Fields(FieldList& field) { field("volumeParameter", volumeParameter); }
    AudioMixer& Mixer() const;

    std::string volumeParameter;
};

/// The engine module that keeps the playing sounds, and feeds the output when there is one.
class AudioMixer {
public:
    explicit AudioMixer(Runtime& runtime);
    ~AudioMixer();

    /// In decibels; 0 until it is set.
    float Parameter(std::string_view name) const { return _parameters.Get(name); }
    void SetParameter(std::string_view name, float decibels) { _parameters.Set(name, decibels); }

    /// Plays through the machine's sound device from now on; logs a warning and stays silent when there is none.
    void OpenDevice();
    void SetOutput(std::unique_ptr<IAudioOutput> output);

    /// Raised whenever a source starts a clip.
    Signal<const AudioClip&> started;

private:
    friend class AudioSource;
    struct Voice;
    using VoiceId = std::int64_t;

    VoiceId Start(AudioSource& source, std::shared_ptr<AudioClip> clip, float volume, bool loops);
    void Stop(const std::function<bool(const Voice&)>& matches);
    void SetPaused(const AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    void Prepare(const std::shared_ptr<AudioClip>& clip);
    void Advance();
    void Refresh(const Voice& voice);
    float GainOf(const Voice& voice) const;

    Runtime& _runtime;
    OrderedMap<std::string, float> _parameters;
    std::vector<Voice> _voices;
    VoiceId _lastVoice = 0;
    std::unique_ptr<IAudioOutput> _output;
    Connections _connections;
};

/// Plays one clip of its own, and any number of one-shots over it. All stop when it is disabled.
class AudioSource : public Component {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void WhenEnabled() override;
    void WhenDisabled() override { Stop(); }

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    /// Counts from the next `Play`.
    void SetLoop(bool loop) { _loop = loop; }
    const AudioMixerGroup& Group() const { return _group; }
    void SetGroup(AudioMixerGroup group) { _group = std::move(group); }

    /// Starts its clip from the beginning.
    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volume = 1);
    void Pause();
    void Resume();
    void Stop();
    /// False while paused.
    bool IsPlaying() const;

private:
    std::shared_ptr<AudioClip> _clip;
    AudioMixerGroup _group;
    float _volume = 1;
    bool _loop = false, _playOnEnable = false;
    AudioMixer::VoiceId _clipVoice = 0;
};

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace Norvane::Engine
