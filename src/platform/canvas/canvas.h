#pragma once

#include "platform/canvas/rect_transform.h"
#include "platform/input/pointer_events.h"

namespace Norvane::Engine {

NAMED_ENUM(CanvasSpace, Screen, World);

/// The place of a sorting layer in settings/SortingLayers.jsonc, back to front. An unknown one ranks as "Default".
int SortingLayerRank(std::string_view layer);

/// What a billboard last faced: the version of its transform, and the camera's turn.
struct BillboardFacing {
    std::uint32_t version = 0;
    Quat camera{0, 0, 0, 0};
};

/// Draws the graphics at and below its object, parents first, and casts rays at them. A root canvas on the screen
/// fills it. A nested one is part of its parent unless it overrides the sorting; disabled, it hides what is below.
class Canvas : public Component {
public:
    void Fields(FieldList& field) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    bool IsRoot() const { return &Root() == this; }
    Canvas& Root() const;
    /// The root's.
    CanvasSpace Space() const { return Root()._space; }
    void SetSpace(CanvasSpace space) { _space = space; }
    /// The main camera for a world canvas; null for one on the screen.
    Camera* WorldCamera() const;
    /// Screen pixels to a canvas unit.
    float ScaleFactor() const { return Root().GetTransform().LocalScale().x; }

    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    const std::string& SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(std::string layer) { _sortingLayer = std::move(layer); }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Whether the event system's rays reach it at all.
    bool ReceivesRays() const { return _receivesRays; }
    void SetReceivesRays(bool value) { _receivesRays = value; }
    /// What this canvas alone has under the point, front to back.
    std::vector<RaycastResult> Raycast(Vec2 screenPoint);

    /// Gives a root screen canvas the screen's size and its scaler's scale. The layout phase does so every frame.
    void FitScreen();

private:
    friend class CanvasSystem;
    CanvasSpace _space = CanvasSpace::Screen;
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
    bool _overrideSorting = false, _receivesRays = true, _billboard = false, _depthTested = false;
    /// A billboard's transform and the camera's turn when it last faced the camera, so that it is turned again only
    /// once either has moved.
    BillboardFacing _facing;
};

/// Scales a root screen canvas so that it is about as large as the reference resolution. The class is final, so that
/// its type alone tells it, as every screen canvas looks for one every frame.
class CanvasScaler final : public Component {
public:
    void Fields(FieldList& field) override;
    void WhenEnabled() override { Refit(); }

    Vec2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vec2 size);
    /// 0 matches the width and 1 the height. Whatever it says, the canvas is never smaller than "minimum".
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    float ScaleFor(Vec2 screenSize) const;

private:
    void Refit();
    Vec2 _reference{540, 960}, _minimum{0};
    float _match = 0;
};

/// Fades, and switches input for, everything at and below its object.
class CanvasGroup : public Component {
public:
    void Fields(FieldList& field) override;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

private:
    float _alpha = 1;
    bool _interactable = true, _blocksRaycasts = true, _ignoreParentGroups = false;
};

/// Clips the drawing and the hit tests of what is below it to its rectangle.
class RectMask : public Component {};

NAMED_ENUM(ScreenOrientation, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight);

/// `GetModule<Screen>()`: the display as menus see it.
class Screen {
public:
    Vec2 Size() const;
    /// In pixels: the screen less the insets.
    Rect SafeArea() const;
    /// Left, top, right, bottom, in pixels.
    void SetInsets(Vec4 insets) { _insets = insets; }
    ScreenOrientation Orientation() const { return _orientation; }
    void SetOrientation(ScreenOrientation orientation) { _orientation = orientation; }
    /// As if the view were a phone 2.7 inches wide.
    float Dpi() const { return Size().x / 2.7f; }

private:
    Vec4 _insets{0};
    ScreenOrientation _orientation = ScreenOrientation::Portrait;
};

/// The nearest canvas at or above the object; null when there is none.
Canvas* CanvasOf(const SceneObject& object);
/// False when a canvas group at or above the object forbids it.
bool GroupsAllowInteraction(const SceneObject& object);

/// A screen point of the object, which must be active, on an enabled canvas, not faded out, and neither clipped away
/// nor off the screen: the middle of the part of it that shows. It may still be covered by something else.
std::optional<Vec2> VisibleScreenPoint(const SceneObject& object);
/// The visible object of that name, or with that end of its path ("Shop/Close"). Of several, one that a touch would
/// reach is preferred. Null when there is none.
SceneObject* FindVisibleObject(std::string_view name);

void RegisterCanvasTypes(TypeRegistry& types);

}  // namespace Norvane::Engine
