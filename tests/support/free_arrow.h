// An arrow of the tutorial's kind stood anywhere over the world, for what must keep off one.
#pragma once

#include "game/progression/alerts/alerts.h"
#include "platform/engine.h"

namespace Norvane::Testing {

/// Raises the tutorial's arrow over a place of its own at `at`, in the world, and gives the arrow as it is drawn: the
/// object of its view.
inline const Transform& ArrowOver(Vec3 at) {
    SceneObject& place = SceneObject::Create("Place");
    place.GetTransform().SetPosition(at);
    return GetScenes()
        .Active()
        .GetContainer()
        .Resolve<Kestro::TutorialArrowAlertUseCases>()
        .CreateArrowAlert("TEST_ARROW", place.GetTransform(), Vec3(0))
        .View()
        .GetSceneObject()
        .GetTransform();
}

}  // namespace Norvane::Testing
