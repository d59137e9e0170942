// Whether the goal is in the clear view, and where the edge arrow stands while it is not.

#include "game/progression/guidance/next_goal_pointer.h"

#include "framework/core/price_areas/price_areas.h"
#include "framework/core/zones/zones.h"
#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "framework/world/products/products.h"
#include "framework/world/sensors/sensors.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/ui_system.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/economy/main_customer.h"
#include "game/progression/guidance/camera_points.h"
#include "game/shell/characters/characters.h"
#include "game/shell/cities/cities.h"
#include "game/shell/cities/travel.h"
#include "game/shell/farming/farming_spots.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/production/selling.h"
#include "game/shell/production/zones.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/render/model_renderer.h"
#include "platform/text/localization.h"

namespace Norvane::Kestro {

std::optional<Vec2> NextGoalPointer::PointerOnScreen() const {
    if (!_target) return std::nullopt;
    if (_fromEdge) {
        const auto corners = _edgeArrow->WorldCorners();
        return Vec2(corners[0] + corners[2]) * 0.5f;
    }
    // A sign that does not show, or is not whole on screen, no longer tells where it stands.
    if (_sign && _target.Get() == _pointedAt.Get() && _sign->SignObject().IsActiveInHierarchy() &&
        _sign->IsOnScreen()) {
        const Rect area = _sign->Area(false);
        return Vec2(area.Center().x, area.max.y);
    }
    const Camera* camera = Camera::Main();
    return camera ? std::optional(Vec2(camera->WorldToScreenPoint(_target->Position()))) : std::nullopt;
}

bool NextGoalPointer::IsInView(const Transform& place) const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Vec3 seen = camera->WorldToScreenPoint(place.Position());
    if (seen.z <= 0) return false;
    const Vec2 point(seen);
    const Vec2 screen = Runtime::Current().ScreenSize();
    if (point.x < 0 || point.y < 0 || point.x > screen.x || point.y > screen.y) return false;
    if (_layout && !_layout->IsClear({point, point + Vec2(1)})) return false;
    if (&place != _pointedAt.Get()) return true;
    // An arrow that stands free over its place, as over a tree or a machine, must show whole, clear of the HUD, once it
    // has popped up; with a few pixels to spare, as it bobs.
    if (!_sign || !_sign->SignObject().IsActiveInHierarchy()) {
        const Transform* arrow = PadArrow();
        const Transform* content = arrow ? arrow->Find("Content") : nullptr;
        if (!content || content->LocalScale().y < 0.99f) return true;
        const auto drawn = DrawnModels(*arrow, *camera);
        const float spare = 6 * screen.y / 960;
        return !drawn || !_layout || _layout->IsClear({drawn->min - spare, drawn->max + spare});
    }
    // A pad's sign must show whole, with the arrow over it, clear of the HUD.
    return _sign->IsOnScreen() && (!_layout || _layout->IsClear(_sign->Area(true)));
}

Vec2 NextGoalPointer::EdgePoint(Vec2 from, Vec2 towards, Vec2 half) const {
    const Vec2 screen = RectOf(*_canvas).Size();
    const Vec2 low = Vec2(_clearView.x, _clearView.y) * screen + half;
    const Vec2 high = Vec2(_clearView.z, _clearView.w) * screen - half;
    from = glm::clamp(from, low, high);
    // Where the ray from the player leaves the border.
    float reach = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(towards[axis]) < 1e-4f) continue;
        const float edge = towards[axis] > 0 ? high[axis] : low[axis];
        reach = std::min(reach, (edge - from[axis]) / towards[axis]);
    }
    return from + towards * std::max(reach, 0.0f);
}

void NextGoalPointer::PlaceEdgeArrow(Transform* target, bool isCovered) {
    const Camera* camera = Camera::Main();
    _fromEdge = target && camera && !IsInView(*target);
    if (_fromEdge) {
        const Vec2 canvas = RectOf(*_canvas).Size();
        const Vec2 pixels = camera->PixelSize();
        const Vec2 toCanvas = canvas / pixels;
        const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
        const Vec3 feet =
            player ? player->GetPosition(Zandor::ICharacterPositions::CENTER) : camera->GetTransform().Position();
        const Vec3 playerSeen = camera->WorldToScreenPoint(feet);
        const Vec3 seen = camera->WorldToScreenPoint(target->Position());
        const Vec2 from = Vec2(playerSeen) * toCanvas;
        // Mirrored when the goal is behind the camera.
        Vec2 towards = (seen.z > 0 ? Vec2(seen) * toCanvas - from : from - Vec2(seen) * toCanvas);
        if (glm::length(towards) < 1e-3f) towards = Vec2(0, -1);
        towards = glm::normalize(towards);
        const Vec2 half = 0.5f * _edgeArrow->Size();
        // What it must leave clear, in canvas units: the signs, the HUD and the player.
        std::vector<Rect> keepClear;
        std::size_t signsEnd = 0, hudEnd = 0;
        if (_layout) {
            for (const IPadSign* sign : _layout->Signs())
                // While the edge arrow shows, no arrow stands on a sign.
                if (sign->SignObject().IsActiveInHierarchy()) keepClear.push_back(sign->Area(false));
            signsEnd = keepClear.size();
            for (const Rect& cover : _layout->Covered()) keepClear.push_back(cover);
            hudEnd = keepClear.size();
        }
        const Vec2 head(camera->WorldToScreenPoint(feet + Vec3(0, 2.2f, 0)));
        const float playerWidth = 0.35f * std::abs(head.y - playerSeen.y);
        keepClear.push_back({Vec2(std::min(head.x, playerSeen.x) - playerWidth, std::min(head.y, playerSeen.y)),
                             Vec2(std::max(head.x, playerSeen.x) + playerWidth, std::max(head.y, playerSeen.y))});
        // With a few units to spare, for what bobs or fades in and out.
        constexpr float kSpare = 4;
        for (Rect& area : keepClear) area = {area.min * toCanvas - kSpare, area.max * toCanvas + kSpare};
        // Where no place is clear of all, the player gives first, then the HUD; never the signs.
        std::size_t kept = keepClear.size();
        const auto isClear = [&](Vec2 at) {
            const Rect arrow{at - half, at + half};
            return std::none_of(keepClear.begin(), keepClear.begin() + static_cast<std::ptrdiff_t>(kept),
                                [&](const Rect& area) { return Overlap(arrow, area); });
        };
        // On the line towards the goal, or turned as little as will find it a clear place on the border; failing
        // that, a step or more in from the border, back towards the player.
        const auto firstClear = [&]() -> std::optional<Vec2> {
            constexpr int kTurns = 12, kStepsIn = 6;
            for (int stepsIn = 0; stepsIn <= kStepsIn; ++stepsIn) {
                for (int turn = 0; turn <= kTurns; ++turn) {
                    const int step = (turn + 1) / 2;
                    const float angle = glm::radians(7.5f * static_cast<float>(step) * (turn % 2 ? 1.0f : -1.0f));
                    const Vec2 turned{towards.x * std::cos(angle) - towards.y * std::sin(angle),
                                      towards.x * std::sin(angle) + towards.y * std::cos(angle)};
                    Vec2 candidate = EdgePoint(from, turned, half) - turned * (half.x * static_cast<float>(stepsIn));
                    if (isClear(candidate)) return candidate;
                }
            }
            return std::nullopt;
        };
        std::optional<Vec2> clear = firstClear();
        for (const std::size_t fewer : {hudEnd, signsEnd}) {
            if (clear) break;
            kept = fewer;
            clear = firstClear();
        }
        const Vec2 edge = clear.value_or(EdgePoint(from, towards, half));
        _edgeArrow->SetAnchoredPosition(edge - 0.5f * canvas);
        const Vec2 aim = seen.z > 0 ? Vec2(seen) * toCanvas - edge : towards;
        Transform& tip = _edgeTip ? *_edgeTip : *_edgeArrow;
        tip.SetLocalRotation(AngleAxis(glm::degrees(std::atan2(aim.y, aim.x)), Vec3(0, 0, 1)));
    }
    constexpr float kFadeSeconds = 0.25f;
    const float step = GetClock().DeltaTime() / kFadeSeconds;
    const float alpha = _edgeArrowGroup->Alpha();
    _edgeArrowGroup->SetAlpha(_fromEdge && !isCovered ? alpha + step : alpha - step);
}

}  // namespace Norvane::Kestro
