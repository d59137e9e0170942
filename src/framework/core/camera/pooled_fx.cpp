/*
 * Plays a particle effect each time it is taken from a pool and passes the end of the effect on to
 * a callback given in Initialize.
 */
#include "framework/core/camera/pooled_fx.h"

#include "platform/particles/particle_system.h"

namespace Norvane::Zandor {

void PooledFX::Fields(FieldList& field) {
    field("_particleSystem", _particleSystem);
}

void PooledFX::WhenLoaded() {
    if (!_particleSystem) _particleSystem = GetComponent<ParticleSystem>();
}

void PooledFX::Initialize(Action onParticleStopped) {
    // The stop action has to be Callback for the particle system to report its end through the
    // signal connected below.
    _particleSystem->SetStopAction(ParticleStopAction::Callback);
    _stopped = _particleSystem->stopped.Connect([onParticleStopped = std::move(onParticleStopped)] {
        if (onParticleStopped) onParticleStopped();
    });
}

void PooledFX::OnTaken() {
    GetObject().SetActive(true);
    GetTransform().SetLocalPosition(Vec3(0));
    _particleSystem->Play();
}

void PooledFX::OnReturned() {
    _particleSystem->Clear();
    GetObject().SetActive(false);
}

}  // namespace Norvane::Zandor
