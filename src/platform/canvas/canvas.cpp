/*
 * Sizes canvases to the screen and answers questions about the tree above an object. An enabled
 * canvas joins CanvasSystem and fits itself through FitScreen, which asks a scaler on the same
 * object how many pixels a canvas unit takes; the scaler's setters lead back to FitScreen through
 * Refit. The nearest canvas, the root canvas and whether groups allow interaction are found by
 * walking up the parents.
 */
#include "platform/canvas/canvas.h"

#include "platform/camera/camera.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/recycling_list.h"
#include "platform/input/event_system.h"

namespace Norvane::Engine {
namespace {

Canvas* NearestCanvas(Transform* from) {
    // The starting object counts, so CanvasOf can give an object's own canvas, while Root starts
    // at the parent so as not to find itself.
    for (Transform* at = from; at; at = at->Parent()) {
        const RectTransform* rect = AsRect(at);
        if (rect && rect->GetParts().canvas) return rect->GetParts().canvas;
    }
    return nullptr;
}

/// The first scaler on the object. Its class is final, so its type alone tells it, without a search of the bases.
const CanvasScaler* ScalerOf(const SceneObject& object) {
    for (const auto& owned : object.Components()) {
        const Component& component = *owned;
        if (typeid(component) == typeid(CanvasScaler)) return static_cast<const CanvasScaler*>(&component);
    }
    return nullptr;
}

}  // namespace

int SortingLayerRank(std::string_view layer) {
    return GetModule<CanvasSystem>().LayerRank(layer);
}

void Canvas::Fields(FieldList& field) {
    field("space", _space);
    field("sortingLayer", _sortingLayer);
    field("sortingOrder", _sortingOrder);
    field("overrideSorting", _overrideSorting);
    field("receivesRays", _receivesRays);
    field("billboard", _billboard);
    field("depthTested", _depthTested);
}

void Canvas::WhenEnabled() {
    GetModule<CanvasSystem>().Add(*this);
    FitScreen();
}

void Canvas::WhenDisabled() {
    GetModule<CanvasSystem>().Remove(*this);
}

Canvas& Canvas::Root() const {
    // A world canvas is its own root even below another canvas; any other climbs until it meets a
    // world canvas or finds none above.
    const Canvas* above = _space == CanvasSpace::World ? nullptr : NearestCanvas(GetTransform().Parent());
    return above ? above->Root() : const_cast<Canvas&>(*this);
}

Camera* Canvas::WorldCamera() const {
    return Space() == CanvasSpace::World ? Camera::Main() : nullptr;
}

std::vector<RaycastResult> Canvas::Raycast(Vec2 screenPoint) {
    std::vector<RaycastResult> hits;
    CanvasSystem::Raycast(*this, screenPoint, std::numeric_limits<std::size_t>::max(), hits);
    return hits;
}

void Canvas::FitScreen() {
    RectTransform* rect = AsRect(&GetTransform());
    if (!rect || _space != CanvasSpace::Screen || !IsRoot()) return;
    const Vec2 screen = glm::max(Runtime::Current().ScreenSize(), Vec2(1));
    const auto* scaler = ScalerOf(GetObject());
    // A disabled scaler counts as none, and a unit is then one pixel.
    const float scale = scaler && scaler->IsEnabled() ? scaler->ScaleFor(screen) : 1;
    if (rect->LocalScale() != Vec3(scale)) rect->SetLocalScale(Vec3(scale));
    rect->SetAnchors(Vec2(0), Vec2(0));
    rect->SetPivot(Vec2(0.5f));
    // Size is in canvas units, position in pixels: at scale 1.5 a 1920 by 1080 screen gives 1280
    // by 720 units, centred on (960, 540).
    rect->SetSizeDelta(screen / scale);
    rect->SetAnchoredPosition(screen * 0.5f);
}

void CanvasScaler::Fields(FieldList& field) {
    field("reference", _reference);
    field("match", _match);
    field("minimum", _minimum);
}

void CanvasScaler::SetReferenceResolution(Vec2 size) {
    _reference = size;
    Refit();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = match;
    Refit();
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    const Vec2 ratio = screenSize / glm::max(_reference, Vec2(1));
    const Vec2 largest = screenSize / glm::max(_minimum, Vec2(1));
    // A match of 0 goes by width, 1 by height, and 0.5 takes the geometric mean: a 1920 by 1080
    // reference on a 960 by 1080 screen gives about 0.707. The minimum then caps the scale so that
    // at least that many units fit: a minimum width of 1600 allows no more than 0.6.
    return std::min({std::pow(ratio.x, 1 - _match) * std::pow(ratio.y, _match), largest.x, largest.y});
}

void CanvasScaler::Refit() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->FitScreen();
}

void CanvasGroup::Fields(FieldList& field) {
    field("alpha", _alpha);
    field("interactable", _interactable);
    field("blocksRaycasts", _blocksRaycasts);
    field("ignoreParentGroups", _ignoreParentGroups);
}

Vec2 Screen::Size() const {
    return Runtime::Current().ScreenSize();
}

Rect Screen::SafeArea() const {
    // x and w come off the near sides, z and y off the far ones: insets (10, 20, 30, 40) on 1000
    // by 500 give (10, 40) and (970, 480).
    return {{_insets.x, _insets.w}, Size() - Vec2(_insets.z, _insets.y)};
}

Canvas* CanvasOf(const SceneObject& object) {
    return NearestCanvas(&object.GetTransform());
}

bool GroupsAllowInteraction(const SceneObject& object) {
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        const auto* group = at->GetComponent<CanvasGroup>();
        if (!group || !group->IsEnabled()) continue;
        // Asked before IgnoreParentGroups: a group that refuses does so even when it ignores its
        // parents, while one that allows and ignores them ends the walk with true.
        if (!group->Interactable()) return false;
        if (group->IgnoreParentGroups()) break;
    }
    return true;
}

void RegisterCanvasTypes(TypeRegistry& types) {
    types.Add<RectTransform, Canvas, CanvasScaler, CanvasGroup, RectMask, SpriteAtlas, StandardInputModule>();
    types.Add<TouchArea, Image, RawImage, Cutout, SpriteRenderer, Label, WorldLabel>();
    types.Add<LayoutElement, SizeFitter, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup>();
    types.Add<Button, Toggle, Slider, InputField, Dropdown, ScrollView, RecyclingList>();
}

}  // namespace Norvane::Engine
