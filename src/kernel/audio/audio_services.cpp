/*
 * Plays a playlist with cross-fades, and effects by name, each through a channel whose volume
 * drives a mixer parameter. Music keeps itself going: starting a song schedules a timer for its
 * length, which asks for the next one. The saved volume gates both channels, because a 0 there
 * makes whatever goes through `SetVolume` apply as 0.
 */
#include "kernel/audio/audio_services.h"

#include "platform/io/preferences.h"

namespace Norvane::Core {

void MusicSettings::Fields(FieldList& field) {
    field("mixer", mixer);
    field("player", player);
    field("songs", songs);
}

void SoundSettings::Fields(FieldList& field) {
    field("mixer", mixer);
    field("player", player);
    field("clips", clips);
}

float AudioChannel::ConvertVolumeToAttenuation(float volume) {
    // The clamp and the small offset keep the argument of the logarithm above 0: volume 0 gives 20
    // * ln(0.001), about -138, and volume 1 gives about 0.
    return 20 * std::log(Clamp01(volume) * 0.999f + 0.001f);
}

void AudioChannel::SetMuted(bool muted) {
    // Saved first, because `SetVolume` asks `IsMuted`, which reads the saved value; the other way
    // round, unmuting would still apply 0.
    SetSavedVolume(muted ? 0 : 1);
    SetVolume(muted ? 0 : 1);
}

void AudioChannel::SetVolume(float volume) {
    _volume = IsMuted() ? 0 : volume;
    Attenuate(_volume);
}

float AudioChannel::SavedVolume() const {
    return GetPreferences().GetFloat(_volumeAttribute, 1);
}

void AudioChannel::SetSavedVolume(float volume) {
    GetPreferences().SetFloat(_volumeAttribute, volume);
}

void AudioChannel::Open(const AudioMixerGroup& group, const Ref<AudioSource>& player) {
    if (player) player->SetGroup(group);
    SetVolume(SavedVolume());
}

void AudioChannel::Attenuate(float volume) {
    GetModule<AudioMixer>().SetParameter(_volumeAttribute, ConvertVolumeToAttenuation(volume));
}

void MusicService::WhenInjected() {
    _songIndex = GetRandom().Range(0, static_cast<int>(_settings->songs.size()));
    Open(_settings->mixer, _settings->player);
}

void MusicService::PlayMusic() {
    const auto& songs = _settings->songs;
    if (songs.empty()) return;
    // Steps before playing and wraps at the end: with 3 songs, an index of 2 becomes 0. An empty
    // list has returned already, which keeps the divisor from being 0.
    _songIndex = (_songIndex + 1) % static_cast<int>(songs.size());
    CrossFadeToSong(songs[_songIndex]);
}

void MusicService::CrossFadeToSong(const std::shared_ptr<AudioClip>& song) {
    if (_settings->player->IsPlaying()) {
        Log::Info("#Audio# Music is already playing. Crossfading to play {}", Require(song).Name());
    }
    PlayMusicOneShot(song);
}

void MusicService::PlayMusicOneShot(const std::shared_ptr<AudioClip>& song) {
    // A fade still under way would go on setting the volume, and its callback could start its own
    // song over this one.
    _crossFade.Kill();
    if (!_settings->player->IsPlaying()) return PlaySong(song);
    _crossFade = Tween::Sequence()
                     .WithTarget(this)
                     .Append(Fade(1, 0))
                     .AppendCallback([this, song] { PlaySong(song); })
                     .Append(Fade(0, 1));
}

Tween MusicService::Fade(float from, float to) {
    constexpr float kFadeSeconds = 1;
    return Tween::Between(this, from, to, kFadeSeconds, [this](float volume) { SetVolume(volume); });
}

void MusicService::PlaySong(const std::shared_ptr<AudioClip>& song) {
    Log::Info("#Audio# Playing {}", Require(song).Name());
    _settings->player->SetClip(song);
    _settings->player->Play();
    SetVolume(1);
    // Drops the timer of the song before, which would otherwise cut this one short.
    CancelLoopSchedule();
    _loopSequence = Tween::After(song->Length(), [this] { OnSongFinished(); }, this);
}

void MusicService::PauseMusic() {
    _settings->player->Pause();
    // The timer stops with the player, or the next song would start before the rest of this one
    // was heard.
    _loopSequence.Pause();
    _crossFade.Pause();
}

void MusicService::ResumeMusic() {
    _settings->player->Resume();
    _loopSequence.Resume();
    _crossFade.Resume();
}

void MusicService::StopMusic() {
    _settings->player->Stop();
    _crossFade.Kill();
    CancelLoopSchedule();
}

void SoundService::PlaySound(std::string_view soundName) {
    if (!CanPlaySound(soundName)) return;
    const std::shared_ptr<AudioClip> clip = FindClip(soundName);
    if (!clip) {
        return Log::Error("#Audio# No audio clip with name {} found in sound settings. Ignoring play operation.",
                          soundName);
    }
    _settings->player->PlayOneShot(clip);
    _lastTimesBySoundName.Set(soundName, GetClock().Time());
}

// A name not played yet passes at once; one played at 5.0 is refused at 5.05 and allowed at 5.2.
bool SoundService::CanPlaySound(std::string_view name) const {
    const double* lastTime = _lastTimesBySoundName.Find(name);
    return !lastTime || GetClock().Time() - *lastTime >= kMinTimeBetweenSounds;
}

std::shared_ptr<AudioClip> SoundService::FindClip(std::string_view name) const {
    const auto& clips = _settings->clips;
    // Empty slots are skipped, and of two clips with one name the first wins.
    const auto found = std::ranges::find_if(clips, [&](const auto& clip) { return clip && clip->Name() == name; });
    return found == clips.end() ? nullptr : *found;
}

void PlayMusic::Fields(FieldList& field) {
    field("useCustomSong", _useCustomSong);
    field("song", _song);
}

void PlayMusic::WhenStarted() {
    if (_useCustomSong) return Require(_musicService).PlayMusicOneShot(_song);
    Require(_musicService).PlayMusic();
}

void AudioInstaller::Fields(FieldList& field) {
    field("musicSettings", _musicSettings);
    field("soundSettings", _soundSettings);
}

void AudioInstaller::InstallBindings(Container& container) {
    // The services work on these copies, so a later change to the component's own settings doesn't
    // reach them.
    container.Instance<MusicSettings>(std::make_shared<MusicSettings>(_musicSettings));
    container.Instance<SoundSettings>(std::make_shared<SoundSettings>(_soundSettings));
    container.Single<SoundService, ISoundService>();
    container.Single<MusicService, IMusicService>();
}

}  // namespace Norvane::Core
