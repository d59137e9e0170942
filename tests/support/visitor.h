#pragma once

#include "framework/world/sensors/sensors.h"

namespace Norvane::Testing {

/// Someone to name in a sensor's notices, for listeners that do not look at who it is.
struct Visitor : Zandor::ISensorDetectable {
    SceneObject& GetSceneObject() const override { throw std::logic_error("no adapter asks who the visitor is"); }
    std::string GetTag() const override { return "Player"; }
};

}  // namespace Norvane::Testing
