#pragma once

#include "game/shell/game/game_system.h"
#include "platform/engine.h"

namespace Norvane::Kestro {

/// Initialises, ticks and disposes the systems of the game scene, each in a fixed order, and saves when the app is
/// left.
class KestroGameSystem : public Component, public IGameSystem {
public:
    KestroGameSystem();
    ~KestroGameSystem() override;
    void InjectDependencies(Injector& inject) override;

    bool IsInitialized() const override { return _isInitialized; }
    bool IsPlaying() const override { return _isPlaying; }
    Routine Dispose() override;
    void Initialize() override;
    void Pause() override { _isPlaying = false; }
    void ResetCitySystems() override;
    void Resume() override { _isPlaying = true; }
    void StartGame() override { _isPlaying = true; }
    /// Also makes the saves held since `Initialize`: one made before would stamp the save with the present time, and
    /// the absence would be lost with a kill before the next.
    void OnTimeAwaySimulated() override;

    void Tick(float deltaTime);
    void FixedTick(float deltaTime);
    void LateTick(float) {}
    /// Saves, but only during play: before and after it the systems are empty.
    void OnLoseFocus();
    void OnGainFocus() {}

    void WhenFocusChanged(bool focused) override;
    void WhenPauseChanged(bool paused) override;
    void WhenQuitting() override { OnLoseFocus(); }

private:
    struct Systems;

    bool IsRunning() const { return _isInitialized && _isPlaying && !_isTimeAwayPending; }
    void Update() override { Tick(GetClock().DeltaTime()); }
    void FixedUpdate() override { FixedTick(GetClock().DeltaTime()); }

    std::unique_ptr<Systems> _systems;
    bool _isInitialized = false;
    bool _isPlaying = false;
    bool _isTimeAwayPending = false;
};

}  // namespace Norvane::Kestro
