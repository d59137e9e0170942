/*
 * Declares the music and sound services, the settings they run on, and the components that bind
 * and start them. Both services share one base that handles the volume, the mute state in the
 * preferences and the mixer parameter. `AudioInstaller` binds the settings along with the
 * services, which receive them by injection and then open their channel. Nothing may be played
 * before that, since a service's settings pointer is null until then.
 */
#pragma once

#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/tween/tween.h"

namespace Norvane::Core {

struct MusicSettings {
    void Fields(FieldList& field);

    AudioMixerGroup mixer{"MusicVolume"};
    Ref<AudioSource> player;
    // Played in this order from a random start, and round again after the last. An empty list
    // makes `PlayMusic` do nothing.
    std::vector<std::shared_ptr<AudioClip>> songs;
};

struct SoundSettings {
    void Fields(FieldList& field);

    AudioMixerGroup mixer{"EffectsVolume"};
    Ref<AudioSource> player;
    /// An effect's name is its clip's.
    std::vector<std::shared_ptr<AudioClip>> clips;
};

/// A volume from 0 to 1, and a mute switch that is kept in the preferences. While muted, every volume applies as 0.
class IAudioChannel {
public:
    virtual ~IAudioChannel() = default;
    virtual bool IsMuted() const = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
};

// The base is virtual so that a service, which reaches `IAudioChannel` both through its interface
// and through `AudioChannel`, has just one, and the methods of `AudioChannel` serve both paths.
class IMusicService : public virtual IAudioChannel {
public:
    /// Plays the next song of the playlist, fading over from one that is playing.
    virtual void PlayMusic() = 0;
    /// The playlist goes on after it.
    virtual void PlayMusicOneShot(const std::shared_ptr<AudioClip>& song) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void StopMusic() = 0;
};

class ISoundService : public virtual IAudioChannel {
public:
    /// A repeat that comes too soon is dropped.
    virtual void PlaySound(std::string_view soundName) = 0;
};

class AudioChannel : public virtual IAudioChannel, public Injectable {
public:
    /// In decibels.
    static float ConvertVolumeToAttenuation(float volume);

    // Read from the preferences at each call, so there is no second mute flag to keep in step. A
    // key that was never saved counts as 1, hence not muted.
    bool IsMuted() const override { return SavedVolume() <= 0; }
    // Unmuting goes to full volume, not to the one before: 0.4, muted and unmuted, ends at 1.
    void SetMuted(bool muted) override;
    float Volume() const override { return _volume; }
    // Not kept in the preferences; the next `Open` starts from the saved volume.
    void SetVolume(float volume) override;
    float SavedVolume() const;
    void SetSavedVolume(float volume);

protected:
    /// Both the preferences key and the mixer's parameter.
    explicit AudioChannel(std::string_view volumeAttribute) : _volumeAttribute(volumeAttribute) {}
    /// Routes the player through the group, and applies the saved volume.
    void Open(const AudioMixerGroup& group, const Ref<AudioSource>& player);
    void Attenuate(float volume);

private:
    // A view and not a copy: the text has to outlive the channel, as the constants of the two
    // services do.
    std::string_view _volumeAttribute;
    float _volume = 1;
};

class MusicService : public IMusicService, public AudioChannel {
public:
    // Renaming it changes the preferences key too, so a saved mute would no longer be found.
    static constexpr std::string_view kVolumeAttribute = "MusicVolume";

    MusicService() : AudioChannel(kVolumeAttribute) {}
    void InjectDependencies(Injector& inject) override { inject(_settings); }
    void WhenInjected() override;

    void PlayMusic() override;
    void PlayMusicOneShot(const std::shared_ptr<AudioClip>& song) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    void CancelLoopSchedule() { _loopSequence.Kill(); }
    void OnSongFinished() { PlayMusic(); }

private:
    /// As `PlayMusicOneShot`, saying so when a song is playing already.
    void CrossFadeToSong(const std::shared_ptr<AudioClip>& song);
    void PlaySong(const std::shared_ptr<AudioClip>& song);
    Tween Fade(float from, float to);

    MusicSettings* _settings{};
    // The playlist's position. A one-shot song leaves it alone, so the playlist continues from
    // where it was.
    int _songIndex = 0;
    // The first waits for the end of the song, the second runs the fades; killing one leaves the
    // other running, so stopping the music needs both.
    Tween _loopSequence, _crossFade;
};

class SoundService : public ISoundService, public AudioChannel {
public:
    static constexpr std::string_view kVolumeAttribute = "EffectsVolume";
    // Counted per name: two different effects may start together.
    static constexpr double kMinTimeBetweenSounds = 0.1;

    SoundService() : AudioChannel(kVolumeAttribute) {}
    void InjectDependencies(Injector& inject) override { inject(_settings); }
    void WhenInjected() override { Open(_settings->mixer, _settings->player); }

    void PlaySound(std::string_view soundName) override;
    bool CanPlaySound(std::string_view name) const;
    std::shared_ptr<AudioClip> FindClip(std::string_view name) const;
    /// Sets the mixer alone, muted or not.
    void SetSoundsVolume(float volume) { Attenuate(volume); }
    static float ConvertAttenuationToVolume(float attenuation) { return (attenuation + 0.8f) * (attenuation + 0.8f); }

private:
    SoundSettings* _settings{};
    OrderedMap<std::string, double> _lastTimesBySoundName;
};

/// Starts the music when its object starts.
class PlayMusic : public Component {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_musicService); }
    void WhenStarted() override;

private:
    // When false, `_song` is ignored and the playlist starts.
    bool _useCustomSong = false;
    std::shared_ptr<AudioClip> _song;
    IMusicService* _musicService{};
};

class AudioInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    MusicSettings _musicSettings;
    SoundSettings _soundSettings;
};

/// The names of the core's effects.
namespace Sounds {
// Each text has to equal a clip's name in the sound settings, or `PlaySound` logs an error and
// plays nothing.
inline constexpr std::string_view kPaginateLeft = "pagination_left";
inline constexpr std::string_view kPaginateRight = "pagination_right";
inline constexpr std::string_view kClick = "ui_button_click";
inline constexpr std::string_view kClickPremium = "ui_button_click_premium";
inline constexpr std::string_view kProductUnlocked = "product_discovered";
inline constexpr std::string_view kGemsExplosion = "ui_win_resource";
inline constexpr std::string_view kGemsUpdate = "ui_count_resource";
inline constexpr std::string_view kMoneyExplosion = "ui_win_resource";
inline constexpr std::string_view kMoneyUpdate = "ui_count_resource";
inline constexpr std::string_view kOpenMenu = "pagination_right";
inline constexpr std::string_view kCloseMenu = "pagination_left";
inline constexpr std::string_view kBuild = "construction_shop";
inline constexpr std::string_view kCollectMoney1 = "collect_truck_1";
inline constexpr std::string_view kCollectMoney2 = "collect_truck_2";
inline constexpr std::string_view kCollectMoney3 = "collect_truck_3";
inline constexpr std::string_view kCollectMoney4 = "collect_truck_4";
inline constexpr std::string_view kBusHorn = "bus_horn";
inline constexpr std::string_view kMarketingPaper = "marketing_paper";
inline constexpr std::string_view kMarketingRadio = "marketing_radio";
inline constexpr std::string_view kMarketingTV = "marketing_tv";
inline constexpr std::string_view kMarketingSocial = "marketing_social";
inline constexpr std::string_view kMarketingBikes = "marketing_bikes";
inline constexpr std::string_view kDialogAppear = "dialog_appear";
inline constexpr std::string_view kDialogDisappear = "dialog_disappear";
inline constexpr std::string_view kDialogMouthClosed = "voice_mouth_closed";
inline constexpr std::string_view kDialogMouthOpened = "voice_mouth_opened";
inline constexpr std::string_view kDialogSmile = "voice_smile";
inline constexpr std::string_view kDialogShy = "voice_shy";
inline constexpr std::string_view kDialogAngry = "voice_angry";
inline constexpr std::string_view kEvolutionStinger = "evolution_stinger";
}  // namespace Sounds

}  // namespace Norvane::Core
