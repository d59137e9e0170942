/*
 * Enters component and asset types in the registry it is given: those listed here directly, then
 * those of audio, camera, canvas, particles and rendering through a function for each area, which
 * fills the same registry.
 */
#include "platform/platform_types.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/camera/camera_rig.h"
#include "platform/canvas/canvas.h"
#include "platform/particles/particle_system.h"
#include "platform/paths/paths.h"
#include "platform/physics/physics.h"
#include "platform/render/model_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/stand_in.h"
#include "platform/state_machine/state_machine.h"

namespace Norvane::Engine {

void RegisterPlatformTypes(TypeRegistry& types) {
    types.Add<Transform, StandInScreen>();
    types.Add<Animator, AnimatorGraph, AnimationClip, SphereCollider, BoxCollider, RigidBody>();
    types.Add<WalkGrid, Seeker, StateMachine, WaitAction>();
    RegisterAudioTypes(types);
    RegisterCameraTypes(types);
    RegisterCanvasTypes(types);
    RegisterParticleTypes(types);
    RegisterRenderTypes(types);
}

}  // namespace Norvane::Engine
