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
#include "game/progression/guidance/edge_placement.h"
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
    return camera && IsInView(place, camera->WorldToScreenPoint(place.Position()), *camera);
}

bool NextGoalPointer::IsInView(const Transform& place, Vec3 seen, const Camera& camera) const {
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
        const auto drawn = DrawnModels(*arrow, camera);
        const float spare = 6 * screen.y / 960;
        return !drawn || !_layout || _layout->IsClear({drawn->min - spare, drawn->max + spare});
    }
    // A pad's sign must show whole, with the arrow over it, clear of the HUD; and no part of the pad as drawn may lie
    // under the HUD either, or the player looks for it in vain.
    if (!_sign->IsOnScreen() || (_layout && !_layout->IsClear(_sign->Area(true)))) return false;
    const Transform* mark = place.Find("Content/Mark");
    const auto pad = mark && _layout ? DrawnModels(*mark, camera) : std::nullopt;
    return !pad || _layout->IsUncovered(*pad);
}

void NextGoalPointer::GatherEdgeScene(const Camera& camera, Vec3 seen, Vec2 canvas) {
    const Vec2 toCanvas = canvas / camera.PixelSize();
    const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
    const Vec3 feet =
        player ? player->GetPosition(Zandor::ICharacterPositions::CENTER) : camera.GetTransform().Position();
    const Vec3 playerSeen = camera.WorldToScreenPoint(feet);
    const Vec2 from = Vec2(playerSeen) * toCanvas;
    // Mirrored when the goal is behind the camera.
    Vec2 towards = (seen.z > 0 ? Vec2(seen) * toCanvas - from : from - Vec2(seen) * toCanvas);
    if (glm::length(towards) < 1e-3f) towards = Vec2(0, -1);
    _towards = towards;
    // In canvas units, with a few to spare round each thing, for what bobs or fades in and out.
    constexpr float kSpare = 4;
    const auto inCanvas = [&](const Rect& area) {
        return Rect{area.min * toCanvas - kSpare, area.max * toCanvas + kSpare};
    };
    EdgeScene& scene = _edgeScene;
    scene.screen = {Vec2(0), canvas};
    scene.from = from;
    scene.towards = glm::normalize(towards);
    scene.half = 0.5f * _edgeArrow->Size();
    scene.signs.clear();
    scene.covers.clear();
    if (_layout) {
        for (const IPadSign* sign : _layout->Signs())
            // While the edge arrow shows, no arrow stands on a sign.
            if (sign->SignObject().IsActiveInHierarchy()) scene.signs.push_back(inCanvas(sign->Area(false)));
        for (const Rect& cover : _layout->Covered()) scene.covers.push_back(inCanvas(cover));
    }
    const Vec2 head(camera.WorldToScreenPoint(feet + Vec3(0, 2.2f, 0)));
    const float playerWidth = 0.35f * std::abs(head.y - playerSeen.y);
    scene.player = inCanvas({Vec2(std::min(head.x, playerSeen.x) - playerWidth, std::min(head.y, playerSeen.y)),
                             Vec2(std::max(head.x, playerSeen.x) + playerWidth, std::max(head.y, playerSeen.y))});
    // The clear view follows from the rest of the scene, so that two scenes alike but for it are alike.
    scene.clearView = _placedAmong.clearView;
}

void NextGoalPointer::PlaceEdgeArrow(Transform* target, bool isCovered) {
    const Camera* camera = Camera::Main();
    const Vec3 seen = target && camera ? camera->WorldToScreenPoint(target->Position()) : Vec3(0);
    _fromEdge = target && camera && !IsInView(*target, seen, *camera);
    if (_fromEdge) {
        const Vec2 canvas = RectOf(*_canvas).Size();
        GatherEdgeScene(*camera, seen, canvas);
        // The spot is a function of the scene alone: it is sought again only once something in the scene has changed,
        // which, while the player stands still, is seldom.
        if (!_isEdgePlaced || _edgeScene != _placedAmong) {
            EdgeScene& scene = _edgeScene;
            scene.clearView = ClearViewOf(scene.screen, scene.covers, 2.0f * scene.half, _edgeMargin);
            _placedAt = PlaceOnEdge(scene).value_or(WhereTheLineLeaves(
                {scene.clearView.min + scene.half, scene.clearView.max - scene.half}, scene.from, scene.towards));
            std::swap(_edgeScene, _placedAmong);
            _isEdgePlaced = true;
        }
        const Vec2 toCanvas = canvas / camera->PixelSize();
        _clearView = {_placedAmong.clearView.min / toCanvas, _placedAmong.clearView.max / toCanvas};
        const Vec2 edge = _placedAt;
        _edgeArrow->SetAnchoredPosition(edge - 0.5f * canvas);
        const Vec2 aim = seen.z > 0 ? Vec2(seen) * toCanvas - edge : _towards;
        Transform& tip = _edgeTip ? *_edgeTip : *_edgeArrow;
        tip.SetLocalRotation(AngleAxis(glm::degrees(std::atan2(aim.y, aim.x)), Vec3(0, 0, 1)));
    }
    constexpr float kFadeSeconds = 0.25f;
    const float step = GetClock().DeltaTime() / kFadeSeconds;
    const float alpha = _edgeArrowGroup->Alpha();
    _edgeArrowGroup->SetAlpha(_fromEdge && !isCovered ? alpha + step : alpha - step);
}

}  // namespace Norvane::Kestro
