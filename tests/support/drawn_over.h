// What is drawn over the world, named by what it is, for the tests that look at what lies over a count.
#pragma once

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/ui/game/screen_parts.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "support/game_test.h"

namespace Norvane::Testing {

/// Whether it shows at full strength, through every canvas group over it.
inline bool ShowsFully(const SceneObject& object) {
    if (!object.IsActiveInHierarchy()) return false;
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        if (const auto* group = at->GetObject().GetComponent<CanvasGroup>(); group && group->Alpha() < 0.99f)
            return false;
    }
    return true;
}

/// Whether anything of it shows at all, through every canvas group over it.
inline bool ShowsAtAll(const SceneObject& object) {
    if (!object.IsActiveInHierarchy()) return false;
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        if (const auto* group = at->GetObject().GetComponent<CanvasGroup>(); group && group->Alpha() <= 0.01f)
            return false;
    }
    return true;
}

/// Where its rectangle, such as a bubble's, is drawn by the main camera; none where it has none or is not drawn.
inline std::optional<Rect> Drawn(const Component& on) {
    const auto* rect = AsRect(&on.GetTransform());
    const Camera* camera = Camera::Main();
    return rect && camera ? Kestro::DrawnArea(*rect, *camera) : std::nullopt;
}

/// The player's figure and its stack, and every mark over the world that shows: of words, what their letters cover.
inline std::vector<std::pair<std::string, Rect>> FiguresAndMarks(const Kestro::IScreenLayout& layout,
                                                                 const Camera& camera) {
    std::vector<std::pair<std::string, Rect>> drawn;
    const std::vector<Rect>& figures = layout.Figures();
    for (std::size_t i = 0; i < figures.size(); ++i)
        drawn.emplace_back(i == 0 ? "the figure" : "the stack", figures[i]);
    for (const auto* part : GetScenes().FindComponents<Kestro::ScreenPart>()) {
        if (part->Kind() != Kestro::ScreenPartKind::WorldMark) continue;
        std::optional<Rect> mark = Kestro::DrawnMark(part->GetTransform());
        const auto* label = part->GetObject().GetComponent<Label>();
        if (mark && label && AsRect(&part->GetTransform()))
            mark = Kestro::WordsArea(*label, *AsRect(&part->GetTransform()), camera);
        if (mark) drawn.emplace_back(fmt::format("the mark {}", part->GetObject().Path()), *mark);
    }
    return drawn;
}

}  // namespace Norvane::Testing
