/*
 * Sorts the canvases, and the graphics that stand loose in the world, back to front, then walks
 * each canvas's tree to paint it or to cast a ray at it. Drawing and ray casting share Sort,
 * IsWalked and GroupState, so both see the same order, the same nested canvases and the same
 * groups; rays merely take the order in reverse. A canvas that stands apart gets a sorted entry of
 * its own and is left out of the walk above it. Place runs in the layout phase, so transforms are
 * settled before a draw list is built. VisibleScreenPoint repeats the rules of the walk from the
 * object upwards, and must change along with them.
 */
#include "platform/canvas/canvas_system.h"

#include "platform/camera/camera.h"
#include "platform/canvas/texture_atlas.h"
#include "platform/input/event_system.h"

namespace Norvane::Engine {
namespace {

constexpr std::string_view kLayersFile = "settings/SortingLayers.jsonc";
// Painting and VisibleScreenPoint both stop at this alpha, so that what is reported as visible is
// also drawn. Rays ignore alpha: a group faded to 0 still takes hits until its blocksRaycasts is
// off.
constexpr float kInvisibleAlpha = 0.002f;

/// What the canvas groups down to some object amount to.
struct GroupState {
    // A group of alpha 0.5 below one of 0.4 gives 0.2; if it ignores its parents it gives 0.5, and
    // rays blocked from above are let in again. A disabled group changes nothing, not even through
    // its ignore flag.
    GroupState Below(const CanvasGroup* group) const {
        if (!group || !group->IsEnabled()) return *this;
        const GroupState above = group->IgnoreParentGroups() ? GroupState{} : *this;
        return {above.alpha * Clamp01(group->Alpha()), above.blocksRays && group->BlocksRaycasts()};
    }

    float alpha = 1;
    bool blocksRays = true;
};

/// Nothing when a canvas on the way is disabled.
std::optional<GroupState> StateAt(Transform* transform) {
    if (!transform) return GroupState{};
    // The recursion reaches the top first and folds the groups on the way back, since a group that
    // ignores its parents must throw away what was gathered above it. A plain transform passes the
    // state through.
    const auto above = StateAt(transform->Parent());
    const RectTransform* rect = AsRect(transform);
    if (!above || !rect) return above;
    const auto& parts = rect->GetParts();
    if (parts.canvas && !parts.canvas->IsEnabled()) return std::nullopt;
    return above->Below(parts.group);
}

/// Whether the walk of the canvas above goes on into this child.
bool IsWalked(Transform& child) {
    if (!child.GetObject().IsActiveSelf()) return false;
    const RectTransform* rect = AsRect(&child);
    const Canvas* canvas = rect ? rect->GetParts().canvas : nullptr;
    // A canvas that stands apart has its own entry from Sort, so walking into it here would paint
    // or hit it twice.
    return !canvas || (canvas->IsEnabled() && !CanvasSystem::StandsApart(*canvas));
}

void PaintGraphic(Graphic& graphic, Painter& painter, float alpha) {
    // Whatever clips the graphic pushes are popped again below, even when Paint throws halfway
    // through.
    const std::size_t clips = painter.ClipCount();
    painter.SetSpace(graphic.GetTransform().WorldMatrix());
    painter.SetMaterial(graphic.Material());
    painter.SetAlpha(alpha);
    try {
        graphic.Paint(painter);
    } catch (...) {
        Log::CurrentException(graphic.GetObject().Path());
        graphic.SetEnabled(false);  // or it would fail again on every frame
    }
    painter.PopClips(clips);
}

// The state is passed by value, so a group counts for its own branch and not for the siblings
// painted after it.
void PaintTree(Transform& transform, GroupState state, Painter& painter) {
    const std::size_t clips = painter.ClipCount();
    if (const RectTransform* rect = AsRect(&transform)) {
        const auto& parts = rect->GetParts();
        state = state.Below(parts.group);
        for (Graphic* graphic : parts.graphics) {
            // A faded object skips only its own graphics. The walk goes on to the children, as a
            // group among them may ignore this one and show again.
            if (graphic->IsEnabled() && state.alpha > kInvisibleAlpha) PaintGraphic(*graphic, painter, state.alpha);
        }
        // The clip is pushed after the object's own graphics, so a mask cuts its children and not
        // itself. RayWalk and VisibleScreenPoint keep to the same rule.
        if (parts.mask && parts.mask->IsEnabled()) {
            // The space may still be that of the last thing painted, while LocalRect is in this
            // rectangle's own coordinates.
            painter.SetSpace(rect->WorldMatrix());
            painter.PushClip(rect->LocalRect());
        }
    }
    for (Transform* child : transform.Children()) {
        if (IsWalked(*child)) PaintTree(*child, state, painter);
    }
    painter.PopClips(clips);
}

/// Generous, since children may reach beyond a canvas's own rectangle.
bool MayBeInView(const Transform& transform, Vec2 size, const DrawView& view) {
    const Mat4& world = transform.WorldMatrix();
    // The whole diagonal serves as radius, so the pivot may lie anywhere in the rectangle. A size
    // of 300 by 400 at scale 0.01 gives 500 * 0.01 + 1 = 6.
    const float radius = glm::length(size) * glm::length(Vec3(world[0])) + 1;
    // glm stores columns, so the transposed matrix gives the rows, from which the four side planes
    // of the view are added up. Near and far are not tested.
    const Mat4 rows = glm::transpose(view.viewProjection);
    return std::ranges::all_of(
        std::array{rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1], rows[3] - rows[1]},
        [&](const Vec4& plane) { return glm::dot(plane, world[3]) > -radius * glm::length(Vec3(plane)); });
}

struct RayWalk {
    /// Children before their parent and later siblings first, which is front to back.
    void Visit(Transform& transform, Canvas* canvas, GroupState state) {
        const RectTransform* rect = AsRect(&transform);
        const RectTransform::Parts* parts = rect ? &rect->GetParts() : nullptr;
        if (parts) {
            state = state.Below(parts->group);
            if (parts->canvas) canvas = parts->canvas;
            // This cuts off the whole branch, before the children are looked at.
            if (!canvas->ReceivesRays()) return;
        }
        const bool masked = parts && parts->mask && parts->mask->IsEnabled();
        // Outside the mask the children are skipped, but the object's own graphics are still
        // tested, just as they are drawn unclipped.
        if (!masked || ContainsScreenPoint(*rect, point, camera)) {
            for (Transform* child : transform.Children() | std::views::reverse) {
                if (hits.size() < limit && IsWalked(*child)) Visit(*child, canvas, state);
            }
        }
        // Tested only after the children, since one of them may have a group that ignores the one
        // blocking here.
        if (!parts || !state.blocksRays || hits.size() >= limit) return;
        for (const Graphic* graphic : parts->graphics) {
            if (!graphic->IsEnabled() || !graphic->RaycastTarget()) continue;
            const auto local = ScreenPointToLocalPoint(transform, point, camera);
            if (local && graphic->IsHit(*local)) {
                hits.push_back({transform.GetObject(), canvas, transform.TransformPoint({*local, 0})});
                // An object gives one hit at most, however many of its graphics lie under the
                // point.
                return;
            }
        }
    }

    Vec2 point;
    const Camera* camera;
    std::size_t limit;
    std::vector<RaycastResult>& hits;
};

Rect ScreenBounds(const RectTransform& rect, const Camera* camera) {
    // Starts inside out, so that the first corner sets both ends.
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec3& corner : rect.WorldCorners()) {
        const Vec2 point = WorldToScreenPoint(camera, corner);
        bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
    }
    return bounds;
}

}  // namespace

CanvasSystem::CanvasSystem(Runtime& runtime) {
    if (runtime.GetContent().Exists(kLayersFile)) runtime.GetContent().ReadInto(_layers, kLayersFile);
    _updating = runtime.Module<LayoutSystem>().updating.Connect([this] { Place(); });
    runtime.Module<EventSystem>();
}

void CanvasSystem::Remove(Graphic& graphic) {
    std::erase_if(_worldGraphics, [&](const WorldGraphic& entry) { return entry.graphic == &graphic; });
}

int CanvasSystem::LayerRank(std::string_view layer) const {
    auto found = std::ranges::find(_layers, layer);
    // An unknown layer takes the place of "Default": with Back, Default, Front, "Front" ranks 2
    // and a misspelt name 1. If the list lacks "Default" too, the rank is the list's length, in
    // front of every listed layer.
    if (found == _layers.end()) found = std::ranges::find(_layers, "Default");
    return static_cast<int>(found - _layers.begin());
}

void CanvasSystem::Place() {
    const Camera* camera = Camera::Main();
    const Quat facing = camera ? camera->GetTransform().Rotation() : Quat(1, 0, 0, 0);
    // What faced the camera, when neither it nor the camera has turned since, still does: a transform's version changes
    // whenever it, or anything above it, moves or turns.
    const auto face = [&](Transform& transform, BillboardFacing& faced) {
        // A fresh BillboardFacing holds a zero quaternion, which equals no camera's turn, so a new
        // billboard is always faced once.
        if (!camera || (faced.version == transform.Version() && faced.camera == facing)) return;
        // The absolute value is taken because a quaternion and its negative are the same turn.
        // Skipping a needless SetRotation keeps the version, and whatever depends on it,
        // unchanged.
        if (std::abs(glm::dot(transform.Rotation(), facing)) < 0.999999f) transform.SetRotation(facing);
        // The version is read after the turn; read before, the billboard's own turn would count as
        // a move on the next frame.
        faced = {transform.Version(), facing};
    };
    for (Canvas* canvas : _canvases) {
        if (canvas->_space == CanvasSpace::Screen) {
            canvas->FitScreen();
        } else if (canvas->_billboard) {
            face(canvas->GetTransform(), canvas->_facing);
        }
    }
    for (WorldGraphic& entry : _worldGraphics) {
        if (entry.placement->billboard) face(entry.graphic->GetTransform(), entry.facing);
    }
}

std::vector<CanvasSystem::Sorted> CanvasSystem::Sort(CanvasSpace space, bool withWorldGraphics) const {
    const Camera* camera = space == CanvasSpace::World ? Camera::Main() : nullptr;
    const Vec3 eye = camera ? camera->GetTransform().Position() : Vec3(0);
    const auto nearness = [&](const Component& component) {
        // Negated, so that ascending order puts the farthest first: a distance of 10 gives -100,
        // which comes before the -25 of a distance of 5. On the screen everything ties at 0.
        return camera ? -SquaredLength(component.GetTransform().Position() - eye) : 0.0f;
    };
    std::vector<Sorted> sorted;
    for (Canvas* canvas : _canvases) {
        const Canvas& root = canvas->Root();
        // A nested canvas that does not override the sorting is painted by the walk of the canvas
        // above it.
        if (root._space != space || (&root != canvas && !canvas->_overrideSorting)) continue;
        // The distance is the root's, so nested canvases tie with their root and do not swap
        // places with it as the camera moves.
        sorted.push_back({canvas, {}, LayerRank(canvas->_sortingLayer), canvas->_sortingOrder, nearness(root)});
    }
    if (withWorldGraphics) {
        const int layer = LayerRank("Default");
        for (const WorldGraphic& entry : _worldGraphics) {
            sorted.push_back({nullptr, entry, layer, entry.placement->sortingOrder, nearness(*entry.graphic)});
        }
    }
    // The sort is not stable, so the index settles ties. Without it, equal entries could change
    // places between frames and flicker.
    for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i].arrival = i;
    std::ranges::sort(sorted, {}, [](const Sorted& s) { return std::tuple(s.layer, s.order, s.nearness, s.arrival); });
    return sorted;
}

void CanvasSystem::Draw(const DrawView* view, DrawList& list) {
    list.vertices.clear();
    list.indices.clear();
    list.batches.clear();
    // Must come before Sort, which reads positions that the layout may still change.
    UpdateCanvases();
    const auto sorted = Sort(view ? CanvasSpace::World : CanvasSpace::Screen, view != nullptr);
    if (sorted.empty()) return;
    Painter painter(list, GetModule<TextureAtlas>(), view);
    for (const Sorted& entry : sorted) {
        if (Graphic* graphic = entry.loose.graphic) {
            painter.SetDepthTested(entry.loose.placement->depthTested);
            // NOLINTNEXTLINE(clang-analyzer-core.NonNullParamChecker): loose graphics are sorted in only with a view
            if (MayBeInView(graphic->GetTransform(), graphic->Area().Size(), *view)) PaintGraphic(*graphic, painter, 1);
            continue;
        }
        RectTransform* rect = AsRect(&entry.canvas->GetTransform());
        if (!rect || (view && !MayBeInView(*rect, rect->Size(), *view))) continue;
        painter.SetDepthTested(view && entry.canvas->Root()._depthTested);
        // The state is taken from the parent, because PaintTree adds the canvas's own group
        // itself; starting at the canvas would count its alpha twice. There is no state below a
        // disabled canvas, and nothing is painted.
        if (const auto state = StateAt(rect->Parent())) PaintTree(*rect, *state, painter);
    }
}

void CanvasSystem::Raycast(Canvas& canvas, Vec2 screenPoint, std::size_t limit, std::vector<RaycastResult>& hits) {
    if (!canvas.IsActiveAndEnabled() || !canvas._receivesRays) return;
    const Camera* camera = canvas.WorldCamera();
    // A null camera means screen pixels to the conversions, so a world canvas without a main
    // camera has to be left out here.
    if (!camera && canvas.Space() == CanvasSpace::World) return;
    if (const auto state = StateAt(canvas.GetTransform().Parent())) {
        RayWalk{screenPoint, camera, limit, hits}.Visit(canvas.GetTransform(), &canvas, *state);
    }
}

std::vector<RaycastResult> CanvasSystem::Raycast(Vec2 screenPoint, std::size_t limit) {
    std::vector<RaycastResult> hits;
    for (const CanvasSpace space : {CanvasSpace::Screen, CanvasSpace::World}) {
        const auto sorted = Sort(space, false);
        // Sort gives back to front, and the first hit must be the frontmost.
        for (const Sorted& entry : sorted | std::views::reverse) {
            Raycast(*entry.canvas, screenPoint, limit, hits);
            if (hits.size() >= limit) return hits;
        }
    }
    return hits;
}

void BuildWorldDrawList(const DrawView& view, DrawList& list) {
    GetModule<CanvasSystem>().Draw(&view, list);
}

void BuildScreenDrawList(DrawList& list) {
    GetModule<CanvasSystem>().Draw(nullptr, list);
}

std::optional<Vec2> VisibleScreenPoint(const SceneObject& object) {
    RectTransform* rect = AsRect(&object.GetTransform());
    if (!rect || !object.IsActiveInHierarchy()) return std::nullopt;
    UpdateCanvases();
    // One walk to the root, as it is asked for many objects a frame, before anything is projected, so that what does
    // not show costs little: the nearest canvas and its root, whose space counts; no canvas on the way may be off; the
    // groups count down to the nearest that ignores those above it; and the masks clip it up to the canvas that stands
    // apart.
    constexpr std::size_t kMostGroups = 16, kMostMasks = 8;
    std::array<const CanvasGroup*, kMostGroups> groups{};
    std::array<const RectTransform*, kMostMasks> masks{};
    std::size_t groupCount = 0, maskCount = 0;
    const Canvas *nearest = nullptr, *root = nullptr;
    bool grouping = true, clipping = true, overflowed = false, rooted = false;
    for (const Transform* at = rect; at; at = at->Parent()) {
        const RectTransform* here = AsRect(at);
        if (!here) {
            clipping = false;
            continue;
        }
        const auto& parts = here->GetParts();
        if (parts.canvas) {
            if (!parts.canvas->IsEnabled()) return std::nullopt;
            if (!nearest) nearest = parts.canvas;
            // As `Canvas::Root` finds it: up to the first in the world, or to the last.
            if (!rooted) {
                root = parts.canvas;
                rooted = CanvasSystem::OwnSpace(*root) == CanvasSpace::World;
            }
        }
        if (grouping && parts.group && parts.group->IsEnabled()) {
            // With the array full, the count is left to StateAt below, which has no limit but
            // walks the parents again.
            if (groupCount == kMostGroups) {
                overflowed = true;
                grouping = false;
            } else {
                groups[groupCount++] = parts.group;
                grouping = !parts.group->IgnoreParentGroups();
            }
        }
        if (!clipping) continue;
        // The object's own mask clips only what is below it, so it is passed over.
        if (here != rect && parts.mask && parts.mask->IsEnabled()) {
            if (maskCount < kMostMasks) masks[maskCount] = here;
            // Counted even past the array's end, which is how the code below knows that masks are
            // missing from it.
            ++maskCount;
        }
        // Comes after the mask test, since a mask on the canvas's own object still clips the
        // children of that canvas.
        if (parts.canvas && CanvasSystem::StandsApart(*parts.canvas)) clipping = false;
    }
    if (!nearest) return std::nullopt;
    // From the top down, as the drawing counts them.
    GroupState state;
    if (overflowed) {
        // Always has a value here: the loop went all the way up and would have returned at a
        // disabled canvas.
        state = *StateAt(rect);
    } else {
        for (std::size_t i = groupCount; i-- > 0;) state = state.Below(groups[i]);
    }
    if (state.alpha <= kInvisibleAlpha) return std::nullopt;
    const bool inWorld = CanvasSystem::OwnSpace(*root) == CanvasSpace::World;
    const Camera* camera = inWorld ? Camera::Main() : nullptr;
    // A point behind the camera would still project to somewhere on the screen, so depth is
    // checked before the bounds are taken.
    if (inWorld && (!camera || camera->WorldToScreenPoint(rect->Position()).z <= 0)) return std::nullopt;
    Rect shown = ScreenBounds(*rect, camera);
    // Rectangles that do not meet leave min beyond max: 0 to 50 clipped to 80 to 100 becomes 80 to
    // 50, a size of -30, which the size test at the end turns away.
    const auto clip = [&](const Rect& to) { shown = {glm::max(shown.min, to.min), glm::min(shown.max, to.max)}; };
    clip({{0, 0}, Runtime::Current().ScreenSize()});
    if (maskCount <= kMostMasks) {
        for (std::size_t i = 0; i < maskCount; ++i) clip(ScreenBounds(*masks[i], camera));
    } else {
        // Nested deeper than the masks counted on the way: walked again for them alone.
        for (const Transform* at = rect; at; at = at->Parent()) {
            const RectTransform* here = AsRect(at);
            if (!here) break;
            const auto& parts = here->GetParts();
            if (here != rect && parts.mask && parts.mask->IsEnabled()) clip(ScreenBounds(*here, camera));
            if (parts.canvas && CanvasSystem::StandsApart(*parts.canvas)) break;
        }
    }
    if (shown.Size().x < 1 || shown.Size().y < 1) return std::nullopt;
    return shown.Center();
}

SceneObject* FindVisibleObject(std::string_view name) {
    const std::string pathEnd = fmt::format("/{}", name);
    SceneObject* found = nullptr;
    GetScenes().Visit(Inactive::Skip, [&](SceneObject& object) {
        // The first test is cheap and spares building a path for most objects. The slash in front
        // of both makes whole names match: "Close" finds "Shop/Close" but not "Shop/BigClose".
        if (!name.ends_with(object.Name()) || !("/" + object.Path()).ends_with(pathEnd)) return true;
        const auto point = VisibleScreenPoint(object);
        if (!point) return true;
        const RaycastResult hit = GetModule<EventSystem>().Raycast(*point);
        const bool reached = hit.object && hit.object->GetTransform().IsUnder(object.GetTransform());
        // The first visible match is kept as a fallback, and one that a touch reaches replaces it
        // and ends the visit.
        if (reached || !found) found = &object;
        return !reached;
    });
    return found;
}

}  // namespace Norvane::Engine
