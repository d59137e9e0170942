#pragma once

#include "platform/engine.h"

namespace Norvane::Kestro {

/// Owns the game scene's loop. Systems are ticked only while it is both initialised and playing.
class IGameSystem {
public:
    virtual ~IGameSystem() = default;
    virtual bool IsInitialized() const = 0;
    virtual bool IsPlaying() const = 0;
    /// Unloads the city, and then disposes the systems. It does not pause.
    virtual Routine Dispose() = 0;
    /// Does not start play.
    virtual void Initialize() = 0;
    virtual void Pause() = 0;
    /// Empties the systems that belong to the current city, so that the next save holds nothing of it.
    virtual void ResetCitySystems() = 0;
    virtual void Resume() = 0;
    virtual void StartGame() = 0;
    /// After each `Initialize`, nothing ticks and nothing is saved until this is called: the time away is simulated on
    /// the state as it was loaded, before play moves any of it, and the first save holds what it produced.
    virtual void OnTimeAwaySimulated() = 0;
};

}  // namespace Norvane::Kestro
