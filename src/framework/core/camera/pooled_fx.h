#pragma once

#include "framework/core/shared/pool_behaviour.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class ParticleSystem;
}

namespace Norvane::Zandor {

/// A particle effect that plays whenever it is taken from its pool, and says when it has ended.
class PooledFX : public Component, public IBehaviourPooleable {
public:
    void Fields(FieldList& field) override;
    void WhenLoaded() override;

    void Initialize(Action onParticleStopped);

    SceneObject& GetSceneObject() const override { return GetObject(); }
    void OnCreated() override {}
    void OnTaken() override;
    void OnReturned() override;
    void OnDestroyed() override {}

private:
    Ref<ParticleSystem> _particleSystem;
    Connection _stopped;
};

}  // namespace Norvane::Zandor
