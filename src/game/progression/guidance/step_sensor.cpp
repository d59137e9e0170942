#include "game/progression/guidance/step_sensor.h"

#include "framework/world/characters/characters.h"
#include "framework/world/sensors/sensors.h"
#include "game/progression/guidance/pointer_rules.h"

namespace Norvane::Kestro {

namespace {

/// The trigger that takes a player at the place: its own, one of its children's, or, as a pad's beside the pad's look,
/// one of its siblings'; the first that its object declares, as a pallet's before the wider one that only shows its
/// counts. Null where there is none.
Zandor::SensorBehaviour* TriggerOf(const Transform& place) {
    if (auto* own = place.GetObject().GetComponent<Zandor::SensorBehaviour>()) return own;
    for (const Transform* owner : {&place, static_cast<const Transform*>(place.Parent())}) {
        for (const Transform* child : owner ? owner->Children() : std::vector<Transform*>()) {
            if (auto* sensor = child->GetObject().GetComponent<Zandor::SensorBehaviour>()) return sensor;
        }
    }
    return nullptr;
}

/// Whether the trigger is there and on.
bool IsOn(const Zandor::SensorBehaviour* trigger) {
    return trigger && trigger->Sensor() && trigger->GetObject().IsActiveInHierarchy();
}

/// Whether the trigger, on, holds what `belongs` says of.
template <class Belongs>
bool Holds(const Zandor::SensorBehaviour* trigger, const Belongs& belongs) {
    return IsOn(trigger) && std::ranges::any_of(trigger->Sensor()->DetectablesInside(), belongs);
}

}  // namespace

StepSensor::At StepSensor::IsAt(const Transform& step, const Zandor::ICharacterController& player) {
    if (&step != _sensedStep.Get()) {
        _sensedStep = &step;
        _stepSensor = TriggerOf(step);
    }
    const auto isPlayer = [&](Zandor::ISensorDetectable* inside) {
        return inside && Zandor::CharacterOf(*inside).get() == &player;
    };
    StepSensed sensed{.isTriggerOn = IsOn(_stepSensor.Get()), .triggerHoldsPlayer = Holds(_stepSensor.Get(), isPlayer)};
    if (IsAtTheStep(sensed)) return At::InTrigger;
    // A tree or a rock has no trigger of its own: the player's tool reaches it.
    const Transform& body = player.GetTransform(Zandor::ICharacterPositions::CENTER);
    if (!_reach || (!_reach->GetTransform().IsUnder(body) &&
                    (!body.Parent() || !_reach->GetTransform().IsUnder(*body.Parent())))) {
        const Transform* reach = body.Find("FarmingSensor");
        if (!reach && body.Parent()) reach = body.Parent()->Find("FarmingSensor");
        _reach = reach ? reach->GetObject().GetComponent<Zandor::SensorBehaviour>() : nullptr;
    }
    const auto isOfTheStep = [&](Zandor::ISensorDetectable* inside) {
        return inside && inside->GetSceneObject().GetTransform().IsUnder(step);
    };
    sensed.isReachOn = IsOn(_reach.Get());
    sensed.reachHoldsStep = Holds(_reach.Get(), isOfTheStep);
    return IsAtTheStep(sensed) ? At::InReach : At::Away;
}

}  // namespace Norvane::Kestro
