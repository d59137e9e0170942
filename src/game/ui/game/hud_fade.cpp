// The HUD's parts fade over what the player must see of the world, and its buttons under a menu.
#include "game/ui/game/hud_fade.h"

#include <algorithm>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"

namespace Norvane::Kestro {
namespace {

bool IsEmpty(const Rect& area) {
    return area.max.x <= area.min.x || area.max.y <= area.min.y;
}

}  // namespace

std::vector<Rect> WorldInSight(const IScreenLayout& layout) {
    const Vec2 screen = Runtime::Current().ScreenSize();
    std::vector<Rect> world;
    // What is measured larger than the screen stands partly behind the camera, and is nothing the player reads.
    const auto add = [&](const Rect& area) {
        const Vec2 size = area.max - area.min;
        if (!IsEmpty(area) && size.x <= screen.x && size.y <= screen.y) world.push_back(area);
    };
    for (const Rect& figure : layout.FiguresMeasured()) add(figure);
    for (const IPadSign* sign : layout.Signs()) {
        // One that is cut at the edge of the screen, or fades out, shows nothing to read.
        if (!sign->SignObject().IsActiveInHierarchy() || !sign->IsOnScreen()) continue;
        // Where it is drawn only: one that stepped aside has given way to the HUD already, and the part it left is
        // not faded for it as well, as the coins and gems over a sign moved down from under them were.
        add(sign->Area(true));
    }
    for (const Rect& mark : layout.MarksMeasured()) add(mark);
    // The rings on the ground, where the player sells, upgrades or hands in, and where customers wait: whole, rim and
    // all, where the layout keeps the rectangle inside the ellipse that they are drawn as.
    for (const Rect& ring : layout.Ground()) {
        const Vec2 half = ring.Size() / (IScreenLayout::kRingInside * 2);
        add({ring.Center() - half, ring.Center() + half});
    }
    // The people, the pads, the pallets and the buildings, wherever they are drawn.
    for (const Rect& thing : layout.Sights()) add(thing);
    return world;
}

std::vector<bool> OverTheWorld(std::span<const Rect> parts, std::span<const Rect> world) {
    std::vector<bool> over(parts.size(), false);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        over[i] = std::ranges::any_of(world, [&](const Rect& seen) { return Overlap(parts[i], seen); });
    }
    return over;
}

void HudFade::Tick(std::span<const Ref<Transform>> parts, std::span<const Rect> drawn, std::span<const Rect> world,
                   float deltaTime) {
    std::erase_if(_fades, [](const Fade& fade) { return !fade.part || (!fade.group && !fade.ownGroup); });
    for (Fade& fade : _fades) fade.clearFor += deltaTime;
    const std::vector<bool> over = OverTheWorld(drawn, world);
    for (std::size_t i = 0; i < std::min(parts.size(), over.size()); ++i) {
        if (!over[i] || !parts[i]) continue;
        if (Fade* fade = FindOrMake(*parts[i], true)) fade->clearFor = 0;
    }
    const float step = deltaTime / kFadeSeconds;
    for (Fade& fade : _fades) {
        const float before = fade.over;
        fade.over = std::clamp(fade.over + (fade.clearFor <= kHoldSeconds ? step : -step), 0.0f, 1.0f);
        if (fade.over != before) Apply(fade);
    }
}

bool HudFade::Cover(Transform& part, bool covered) {
    Fade* fade = FindOrMake(part);
    if (!fade) return false;
    fade->covered = covered;
    Apply(*fade);
    return true;
}

HudFade::Fade* HudFade::Find(const Transform& part) {
    const auto found = std::ranges::find_if(_fades, [&](const Fade& fade) { return fade.part.Get() == &part; });
    return found == _fades.end() ? nullptr : &*found;
}

HudFade::Fade* HudFade::FindOrMake(Transform& part, bool ownGroup) {
    if (Fade* fade = Find(part)) return fade->group || ownGroup ? fade : nullptr;
    SceneObject& object = part.GetObject();
    if (!object.GetComponent<CanvasGroup>()) {
        _fades.push_back({.part = &part, .group = &object.AddComponent<CanvasGroup>()});
        return &_fades.back();
    }
    if (!ownGroup) return nullptr;
    _fades.push_back({.part = &part, .ownGroup = true});
    return &_fades.back();
}

void HudFade::Apply(Fade& fade) {
    const float over = 1 + (kOverTheWorldAlpha - 1) * fade.over;
    if (fade.group) {
        fade.group->SetAlpha(fade.covered ? kCoveredAlpha : over);
        return;
    }
    // What it draws now: each as opaque as it was when it first faded, times the fade.
    std::erase_if(fade.drawn, [](const auto& held) { return !held.first; });
    for (Graphic* graphic : fade.part->GetObject().GetComponentsInChildren<Graphic>(Inactive::Include)) {
        auto held = std::ranges::find(fade.drawn, graphic, [](const auto& kept) { return kept.first.Get(); });
        if (held == fade.drawn.end()) {
            if (fade.over == 0) continue;
            fade.drawn.emplace_back(graphic, graphic->GetColor().a);
            held = std::prev(fade.drawn.end());
        }
        Color color = graphic->GetColor();
        color.a = held->second * over;
        graphic->SetColor(color);
    }
}

}  // namespace Norvane::Kestro
