#pragma once

// Whether the player stands at the step that the way leads to, as the sensors of the scene tell it.

#include "platform/engine.h"

namespace Norvane::Zandor {
class ICharacterController;
class SensorBehaviour;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

/// Reads the trigger of the step, found once a step, and the reach of the player's tool, found once a player, for
/// `IsAtTheStep`.
class StepSensor {
public:
    /// How the player stands at the step: not at all; inside its trigger (the pad's, the ring's, the pallet's or the
    /// customer's); or with the tree or rock in the reach of their tool, which has no trigger of its own.
    enum class At { Away, InTrigger, InReach };

    /// Whether, and how, the player stands at the step.
    At IsAt(const Transform& step, const Zandor::ICharacterController& player);

private:
    Ref<const Transform> _sensedStep;
    Ref<Zandor::SensorBehaviour> _stepSensor, _reach;
};

}  // namespace Norvane::Kestro
