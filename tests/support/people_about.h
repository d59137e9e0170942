// The people who stand or walk in the city without being characters of the game.
#pragma once

#include "game/shell/characters/character_behaviours.h"
#include "game/ui/game/screen_parts.h"
#include "platform/animation/animator.h"
#include "platform/scene/scene.h"

#include <vector>

namespace Norvane::Testing {

/// The models of the people that the layout has in sight but that are no characters of the game, such as the customers,
/// the owners of the houses and the stall's keeper: each a figure that an animator moves, whose holder is no character.
inline std::vector<const Transform*> PeopleAbout() {
    std::vector<const Transform*> people;
    for (const auto* sight : GetScenes().FindComponents<Kestro::InSight>()) {
        const Transform& model = sight->GetTransform();
        const Transform* holder = model.Parent();
        if (sight->IsBuilding() || !model.GetObject().GetComponent<Animator>() || !model.Find("Figure")) continue;
        if (holder && holder->GetObject().GetComponent<Kestro::KestroCharacterControllerBehaviour>()) continue;
        people.push_back(&model);
    }
    return people;
}

}  // namespace Norvane::Testing
