// How opaque a thing on a canvas is drawn.
#pragma once

#include "platform/canvas/canvas.h"
#include "platform/scene/scene.h"

namespace Norvane::Testing {

/// How opaque it is drawn, through every enabled group above it.
inline float DrawnAlpha(const SceneObject& object) {
    float alpha = 1;
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        const auto* group = at->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled()) alpha *= group->Alpha();
    }
    return alpha;
}

}  // namespace Norvane::Testing
