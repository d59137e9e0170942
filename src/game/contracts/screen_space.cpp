#include "game/contracts/screen_space.h"

#include "game/contracts/drawn_now.h"
#include "game/contracts/world_signs.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/render/model.h"
#include "platform/render/model_renderer.h"
#include "platform/scene/frame_scratch.h"

namespace Norvane::Kestro {
namespace {

/// Adds to `found` each renderer on the transform and on the active objects below it, but those under `leftOut`.
void CollectRenderers(const Transform& at, const Transform* leftOut, std::vector<const ModelRenderer*>& found) {
    const auto& components = at.GetObject().Components();
    // The transform comes first, and most of a model's pieces have nothing else.
    for (std::size_t i = 1; i < components.size(); ++i) {
        // The renderer's class is final, so that its type alone tells it, without a search of the component's bases.
        const Component& component = *components[i];
        if (typeid(component) == typeid(ModelRenderer)) found.push_back(static_cast<const ModelRenderer*>(&component));
    }
    for (const Transform* child : at.Children()) {
        if (child != leftOut && child->GetObject().IsActiveSelf()) CollectRenderers(*child, leftOut, found);
    }
}

/// The renderers below each transform that has been measured, found by one walk and walked again only once something
/// below it comes, goes, is switched on or off or gains or loses a component: the models are measured many times a
/// frame, and a character's has many pieces. With them, where they were last drawn, which holds until the camera or
/// one of them moves or changes its model. Kept by the runtime, and pruned of what has gone as it grows.
class RenderersBelow {
public:
    struct Found {
        Ref<const Transform> at;
        std::uint64_t version = 0;
        std::vector<const ModelRenderer*> renderers;
        /// What they were last measured from: the camera, and each renderer's place and model.
        std::optional<Lens> lens;
        std::vector<std::pair<std::uint32_t, const Model*>> poses;
        std::optional<Rect> drawn;
    };

    Found& Of(const Transform& at, const Transform* leftOut) {
        if (_found.size() >= 2 * _kept) Prune();
        Found& found = _found[{&at, leftOut}];
        if (found.at.Get() != &at || found.version != at.HierarchyVersion()) {
            found.at = &at;
            found.version = at.HierarchyVersion();
            found.renderers.clear();
            found.lens.reset();
            CollectRenderers(at, leftOut, found.renderers);
        }
        return found;
    }

private:
    void Prune() {
        std::erase_if(_found, [](const auto& entry) { return !entry.second.at; });
        _kept = std::max<std::size_t>(_found.size(), 32);
    }

    std::map<std::pair<const Transform*, const Transform*>, Found> _found;
    std::size_t _kept = 32;
};

RenderersBelow::Found& FoundBelow(const Transform& at, const Transform* leftOut = nullptr) {
    return Runtime::Current().Module<RenderersBelow>().Of(at, leftOut);
}

const std::vector<const ModelRenderer*>& RenderersOf(const Transform& at, const Transform* leftOut = nullptr) {
    return FoundBelow(at, leftOut).renderers;
}

/// Whether the renderers stand and show as they did when they were last measured; and, when not, how they stand now.
bool StandAsMeasured(RenderersBelow::Found& found, const Lens& lens) {
    bool same = found.lens == lens && found.poses.size() == found.renderers.size();
    found.poses.resize(found.renderers.size());
    for (std::size_t i = 0; i < found.renderers.size(); ++i) {
        const ModelRenderer& renderer = *found.renderers[i];
        const std::pair<std::uint32_t, const Model*> pose{renderer.GetTransform().Version(), renderer.GetModel()};
        same = same && found.poses[i] == pose;
        found.poses[i] = pose;
    }
    found.lens = lens;
    return same;
}

/// Where the camera, as it stands now, draws the corners of boxes: as `Camera::WorldToScreenPoint` does, for many at
/// once.
class Projection {
public:
    explicit Projection(const Camera& camera)
        : _view(camera.ViewMatrix()), _pixels(camera.PixelSize()), _orthographic(camera.IsOrthographic()) {
        // Half the view's height, at a distance of 1 for a perspective.
        const float height =
            _orthographic ? camera.OrthographicSize() : std::tan(glm::radians(camera.FieldOfView()) / 2);
        _half = {height * _pixels.x / _pixels.y, height};
    }

    /// Adds to `drawn` the eight corners of the box, which lies in the space of `world`.
    void AddBox(const Mat4& world, const Bounds& box, std::optional<Rect>& drawn) const {
        // In the camera's space, from one corner along the box's three edges.
        const Mat4 toCamera = _view * world;
        const Vec3 start(toCamera * Vec4(box.min, 1));
        const Vec3 size = box.max - box.min;
        const Vec3 edges[3] = {Vec3(toCamera[0]) * size.x, Vec3(toCamera[1]) * size.y, Vec3(toCamera[2]) * size.z};
        for (int corner = 0; corner < 8; ++corner) {
            Vec3 at = start;
            for (int axis = 0; axis < 3; ++axis) {
                if (corner & (1 << axis)) at += edges[axis];
            }
            const Vec2 point = Seen(at);
            drawn = drawn ? Rect{glm::min(drawn->min, point), glm::max(drawn->max, point)} : Rect{point, point};
        }
    }

private:
    Vec2 Seen(Vec3 local) const {
        constexpr float kLeastDistance = 1e-5f;
        const float depth = std::abs(local.z) < kLeastDistance ? kLeastDistance : local.z;
        const Vec2 half = _orthographic ? _half : _half * depth;
        return (Vec2(local) / half * 0.5f + 0.5f) * _pixels;
    }

    Mat4 _view;
    Vec2 _pixels, _half{1};
    bool _orthographic;
};

bool Within(const Rect& area, const Rect& room) {
    return area.min.x >= room.min.x && area.min.y >= room.min.y && area.max.x <= room.max.x && area.max.y <= room.max.y;
}

}  // namespace

Lens LensOf(const Camera& camera) {
    return {&camera,
            camera.GetTransform().Version(),
            camera.PixelSize(),
            {camera.FieldOfView(), camera.OrthographicSize(), camera.NearPlane()},
            camera.IsOrthographic()};
}

std::optional<Rect> DrawnArea(const RectTransform& rect, const Camera& camera) {
    Rect area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec3& corner : rect.WorldCorners()) {
        const Vec3 seen = camera.WorldToScreenPoint(corner);
        if (seen.z <= camera.NearPlane()) return std::nullopt;
        area = {glm::min(area.min, Vec2(seen)), glm::max(area.max, Vec2(seen))};
    }
    return area;
}

Rect WordsArea(const Label& label, const RectTransform& rect, const Camera& camera) {
    const Rect local = rect.LocalRect();
    const Vec2 half = 0.5f * glm::min(label.PreferredSize(), local.Size());
    const Vec2 low(camera.WorldToScreenPoint(rect.TransformPoint(Vec3(local.Center() - half, 0))));
    const Vec2 high(camera.WorldToScreenPoint(rect.TransformPoint(Vec3(local.Center() + half, 0))));
    return {glm::min(low, high), glm::max(low, high)};
}

std::optional<Rect> DrawnModels(const Transform& transform, const Camera& camera, const Transform* leftOut) {
    RenderersBelow::Found& found = FoundBelow(transform, leftOut);
    // Measured again only once the camera or a piece of the model has moved since.
    if (StandAsMeasured(found, LensOf(camera))) return found.drawn;
    std::optional<Rect> drawn;
    const Projection seen(camera);
    for (const ModelRenderer* renderer : found.renderers) {
        const Model* model = renderer->GetModel();
        const Bounds box = model ? model->GetBounds() : Bounds{};
        if (!box.IsEmpty()) seen.AddBox(renderer->GetTransform().WorldMatrix(), box, drawn);
    }
    found.drawn = drawn;
    return drawn;
}

bool ShowsAModel(const Transform& transform) {
    return std::ranges::any_of(RenderersOf(transform),
                               [](const ModelRenderer* renderer) { return renderer->IsEnabled(); });
}

std::vector<Rect> Spaced(const std::vector<Rect>& areas, float by) {
    std::vector<Rect> spaced;
    spaced.reserve(areas.size());
    for (const Rect& area : areas) spaced.push_back(area.Grown(by));
    return spaced;
}

const std::vector<Rect>& HudKeptOff(const IScreenLayout& layout) {
    // Kept from frame to frame, as the HUD seldom moves.
    struct Kept {
        std::vector<Rect> covered, spaced;
        float height = 0;
    };
    struct HudKeptOffSlot : FrameScratch<Kept> {};
    Kept& kept = ThisFrame<HudKeptOffSlot>([](Kept&) {});
    const std::vector<Rect>& covered = layout.Covered();
    const float height = Runtime::Current().ScreenSize().y;
    if (covered != kept.covered || height != kept.height) {
        kept.covered = covered;
        kept.height = height;
        kept.spaced = Spaced(covered, AtScreenHeight(kHudGap, height));
    }
    return kept.spaced;
}

std::vector<Rect>& LabelsThisFrame() {
    struct PlacedLabels : FrameScratch<std::vector<Rect>> {};
    return ThisFrame<PlacedLabels>([](std::vector<Rect>& placed) { placed.clear(); });
}

bool MeetsNothingDrawn(const IScreenLayout& layout, const Rect& area, const Transform* but, bool nearTheFigure) {
    return !MeetsAny(Placer::Mark, DrawnNow{.layout = layout, .but = but, .nearTheFigure = nearTheFigure}, area);
}

Vec2 ShiftInto(const Rect& area, const Rect& room) {
    Vec2 shift{0};
    for (int axis = 0; axis < 2; ++axis) {
        if (area.max[axis] - area.min[axis] > room.max[axis] - room.min[axis])
            shift[axis] = (room.min[axis] + room.max[axis] - area.min[axis] - area.max[axis]) / 2;
        else
            shift[axis] =
                std::max(room.min[axis] - area.min[axis], 0.0f) + std::min(room.max[axis] - area.max[axis], 0.0f);
    }
    return shift;
}

Vec3 MovedOnScreen(const Camera& camera, Vec3 world, Vec2 shift) {
    const Vec3 seen = camera.WorldToScreenPoint(world);
    return camera.ScreenToWorldPoint({Vec2(seen) + shift, seen.z});
}

std::optional<Vec2> ClearWay(const Placing& placing, const Rect& room, float reach, float gap, Vec2 before) {
    // What stands in the way at that shift, and the part of what is placed that it meets.
    const auto inTheWay = [&](Vec2 by) -> std::optional<std::pair<Rect, Rect>> {
        for (const Rect& other : placing.offInner) {
            if (Overlap(placing.inner.Moved(by), other)) return std::pair{other, placing.inner.Moved(by)};
        }
        for (const Rect& other : placing.offOuter) {
            if (Overlap(placing.outer.Moved(by), other)) return std::pair{other, placing.outer.Moved(by)};
        }
        return std::nullopt;
    };
    const auto cost = [&](Vec2 by) { return glm::length(by) + 0.5f * glm::distance(by, before); };
    std::optional<Vec2> best;
    std::vector<Vec2> tried{ShiftInto(placing.outer, room)};
    constexpr int kSteps = 4;
    for (int step = 0; step < kSteps && !tried.empty(); ++step) {
        std::vector<Vec2> next;
        for (const Vec2& by : tried) {
            if (glm::length(by) > reach || !Within(placing.outer.Moved(by), room) || (best && cost(by) >= cost(*best)))
                continue;
            const auto blocker = inTheWay(by);
            if (!blocker) {
                best = by;
                continue;
            }
            const auto& [other, mine] = *blocker;
            next.push_back(by + Vec2(0, other.max.y + gap - mine.min.y));
            next.push_back(by + Vec2(other.min.x - gap - mine.max.x, 0));
            next.push_back(by + Vec2(other.max.x + gap - mine.min.x, 0));
            if (placing.down) next.push_back(by + Vec2(0, other.min.y - gap - mine.max.y));
        }
        tried = std::move(next);
    }
    return best;
}

}  // namespace Norvane::Kestro
