/*
 * Keeps a list of the voices that are sounding and mirrors it to an output when there is one. An
 * `AudioSource` starts, pauses and stops voices through the mixer. At the end of a frame `Advance`
 * drops those whose source is gone, counts down the others and passes on their gain and pause.
 * What counts as playing is decided by the list, not by the output.
 */
#include "platform/audio/audio.h"

#include <cmath>

#include "platform/audio/audio_output.h"

namespace Norvane::Engine {

AudioMixer& AudioMixerGroup::Mixer() const {
    return GetModule<AudioMixer>();
}

struct AudioMixer::Voice {
    VoiceId id;
    Ref<AudioSource> source;
    // Of this one playing; `GainOf` multiplies the source's own volume in.
    float volume;
    /// Infinite for a loop.
    double secondsLeft;
    bool paused = false;
};

AudioMixer::AudioMixer(Runtime& runtime) : _runtime(runtime) {
    _connections += runtime.EveryFrame(FramePhase::EndOfFrame, [this] { Advance(); });
    _connections += runtime.pauseChanged.Connect([this](bool) {
        for (const Voice& voice : _voices) Refresh(voice);
    });
}

// Defined here because `Voice` and `IAudioOutput` are incomplete types in the header.
AudioMixer::~AudioMixer() = default;

void AudioMixer::OpenDevice() {
    SetOutput(OpenSoundDevice());
}

void AudioMixer::SetOutput(std::unique_ptr<IAudioOutput> output) {
    _output = std::move(output);
}

// The clip must not be null. Ids begin at 1, so the 0 in a new source's `_clipVoice` matches no
// voice. The local copy stays valid even if a handler of `started` starts another sound and the
// list moves.
AudioMixer::VoiceId AudioMixer::Start(AudioSource& source, std::shared_ptr<AudioClip> clip, float volume, bool loops) {
    const Voice voice{++_lastVoice, source, volume, loops ? INFINITY : clip->Length()};
    _voices.push_back(voice);
    if (_output) _output->Start(voice.id, clip, GainOf(voice), loops);
    started(*clip);
    return voice.id;
}

void AudioMixer::Stop(const std::function<bool(const Voice&)>& matches) {
    std::erase_if(_voices, [&](const Voice& voice) {
        if (!matches(voice)) return false;
        if (_output) _output->Stop(voice.id);
        return true;
    });
}

// Just marks the voices that exist now; the output hears of it at the next `Refresh`.
void AudioMixer::SetPaused(const AudioSource& source, bool paused) {
    for (Voice& voice : _voices) {
        if (voice.source == &source) voice.paused = paused;
    }
}

bool AudioMixer::IsPlaying(const AudioSource& source) const {
    return std::ranges::any_of(_voices, [&](const Voice& voice) { return voice.source == &source && !voice.paused; });
}

void AudioMixer::Prepare(const std::shared_ptr<AudioClip>& clip) {
    if (_output) _output->Prepare(clip);
}

void AudioMixer::Advance() {
    // Must come before the loop.
    Stop([](const Voice& voice) { return !voice.source; });
    for (Voice& voice : _voices) {
        // Unscaled time, so slowing the game does not stretch a sound's life. A loop's infinity
        // stays infinite.
        if (!voice.paused && !_runtime.IsPaused()) voice.secondsLeft -= _runtime.GetClock().UnscaledDeltaTime();
        Refresh(voice);
    }
    // The output, which runs a little behind the frames, plays these to their end by itself.
    std::erase_if(_voices, [](const Voice& voice) { return voice.secondsLeft <= 0; });
}

void AudioMixer::Refresh(const Voice& voice) {
    // A source can vanish before `Advance` has dropped its voices, and `GainOf` needs it.
    if (_output && voice.source) _output->Adjust(voice.id, GainOf(voice), voice.paused || _runtime.IsPaused());
}

// Decibels become a factor: -20 gives 0.1, so volumes of 0.5 and 0.8 end at 0.04. An unset
// parameter is 0 decibels, a factor of 1.
float AudioMixer::GainOf(const Voice& voice) const {
    const float decibels = Parameter(voice.source->Group().volumeParameter);
    return voice.volume * voice.source->Volume() * std::pow(10.0f, decibels / 20);
}

void AudioSource::Fields(FieldList& field) {
    field("clip", _clip);
    field("group", _group);
    field("volume", _volume);
    field("loop", _loop);
    field("playOnEnable", _playOnEnable);
}

void AudioSource::Methods(MethodList& method) {
    method("Play", [this] { Play(); });
    method("Stop", [this] { Stop(); });
    method.With<std::string>("PlayOneShot", [this](std::string name) {
        const auto clip = FindAudioClip(name);
        if (!clip) Log::Error("{}: there is no sound named {}", GetObject().Path(), name);
        PlayOneShot(clip);
    });
}

void AudioSource::WhenEnabled() {
    if (_clip) _group.Mixer().Prepare(_clip);
    if (_playOnEnable) Play();
}

// Replaces the clip's previous voice and leaves one-shots sounding.
void AudioSource::Play() {
    AudioMixer& mixer = _group.Mixer();
    mixer.Stop([this](const AudioMixer::Voice& voice) { return voice.id == _clipVoice; });
    if (_clip) _clipVoice = mixer.Start(*this, _clip, 1, _loop);
}

// A null clip is ignored, which the method by name above relies on. The id is not kept, so a
// one-shot cannot be stopped by itself.
void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volume) {
    if (clip) _group.Mixer().Start(*this, std::move(clip), volume, false);
}

void AudioSource::Pause() {
    _group.Mixer().SetPaused(*this, true);
}

void AudioSource::Resume() {
    _group.Mixer().SetPaused(*this, false);
}

void AudioSource::Stop() {
    // Matches by source, so one-shots end too.
    _group.Mixer().Stop([this](const AudioMixer::Voice& voice) { return voice.source == this; });
}

bool AudioSource::IsPlaying() const {
    return _group.Mixer().IsPlaying(*this);
}

void RegisterAudioTypes(TypeRegistry& types) {
    types.Add<AudioSource, AudioClip>();
}

}  // namespace Norvane::Engine
