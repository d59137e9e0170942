/*
 * Turns authored anchors, pivot, position and size into a rectangle's actual size and local
 * position, and answers geometric questions about the result. The setters write `_placement` and
 * call `Sync`, which runs `Apply` only when it differs from `_applied`, the copy last put into
 * effect. `Apply` reads the parent's current size, so a parent must be settled before its
 * children; it then goes down into the child rectangles itself. The functions at the end carry
 * screen points onto a rectangle's plane and back out to the world.
 */
#include "platform/canvas/rect_transform.h"

#include "platform/camera/camera.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/graphic.h"

namespace Norvane::Engine {
namespace {

struct AnchorPreset {
    std::string_view name;
    Vec2 min, max;
};

// Y is up, so (0, 0) is the bottom left. An axis whose two values are equal pins the rectangle to
// a line of its parent, while one with different values makes it grow with the parent.
const AnchorPreset kAnchorPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}},
    {"top-stretch", {0, 1}, {1, 1}},
    {"middle-stretch", {0, 0.5f}, {1, 0.5f}},
    {"bottom-stretch", {0, 0}, {1, 0}},
    {"left-stretch", {0, 0}, {0, 1}},
    {"center-stretch", {0.5f, 0}, {0.5f, 1}},
    {"right-stretch", {1, 0}, {1, 1}},
};

}  // namespace

Vec4 ReadSides(const Json& json, FieldReader& reader) {
    if (json.IsArray() && json.Items().size() == 2) {
        Vec2 pair;
        reader.Read(pair, json);
        // A pair fills both halves: [10, 4] becomes 10, 4, 10, 4. As margins that is left, top,
        // right and bottom; as anchors it puts both at the same point.
        return {pair, pair};
    }
    Vec4 sides;
    reader.Read(sides, json);
    return sides;
}

RectTransform::~RectTransform() {
    // Only a rectangle that still holds a slot has to leave the layout system, and it can be asked
    // to let go only while there is a runtime.
    if (_watchSlot >= 0 && Runtime::TryCurrent()) GetModule<LayoutSystem>().Unwatch(*this);
}

void RectTransform::Fields(FieldList& field) {
    Transform::Fields(field);
    field.Custom("anchor", [this](const Json& json, FieldReader& reader) { ReadAnchor(json, reader); }, nullptr);
    // Margins are only kept here, because turning them into a size and a position needs the final
    // anchors and pivot, which may be read later.
    field.Custom(
        "margins", [this](const Json& json, FieldReader& reader) { _authoredMargins = ReadSides(json, reader); },
        nullptr);
    field("anchorMin", _placement.anchorMin);
    field("anchorMax", _placement.anchorMax);
    field("position", _placement.position);
    field("size", _placement.size);
    field.Property<Vec2>(
        "pivot", [this] { return _placement.pivot; },
        [this](Vec2 pivot) {
            _placement.pivot = pivot;
            // Stops a preset that is read after the pivot from replacing it.
            _pivotAuthored = true;
        });
}

void RectTransform::ReadAnchor(const Json& json, FieldReader& reader) {
    _anchorAuthored = true;
    if (!json.IsString()) {
        const Vec4 corners = ReadSides(json, reader);
        _placement.anchorMin = {corners.x, corners.y};
        _placement.anchorMax = {corners.z, corners.w};
        return;
    }
    const auto* preset = std::ranges::find(kAnchorPresets, json.AsString(), &AnchorPreset::name);
    if (preset == std::end(kAnchorPresets)) reader.Fail(fmt::format("there is no anchor \"{}\"", json.AsString()));
    _placement.anchorMin = preset->min;
    _placement.anchorMax = preset->max;
    // The pivot follows the preset: "bottom-stretch" gives (0.5, 0) and "top-left" gives (0, 1),
    // so a position of zero lays the rectangle against that side or corner.
    if (!_pivotAuthored) _placement.pivot = (preset->min + preset->max) * 0.5f;
}

void RectTransform::WhenLoaded() {
    // An anchor without margins counts as having margins of zero, so a stretched axis fills the
    // parent exactly instead of keeping the default size of 100 beyond it.
    if (_anchorAuthored || _authoredMargins) {
        const Vec4 margins = _authoredMargins.value_or(Vec4(0));
        // Margins come as left, top, right, bottom, so the low sides are x and w, and the high
        // ones z and y.
        const Vec2 low{margins.x, margins.w}, high{margins.z, margins.y};
        for (int axis : {0, 1}) {
            // Where the anchors coincide there is no span to inset, so the margins are ignored and
            // the authored size stands.
            if (_placement.anchorMin[axis] == _placement.anchorMax[axis]) continue;
            _placement.size[axis] = -(low[axis] + high[axis]);
            // With a pivot of 0.5, left 10 and right 30 give a size of -40 and a position of 10 -
            // 20 = -10. In a parent 200 wide that is 160 wide with its centre at 90, so it runs
            // from 10 to 170.
            _placement.position[axis] += low[axis] + _placement.size[axis] * _placement.pivot[axis];
        }
        // The position was added to, so doing this a second time would shift the rectangle again.
        _anchorAuthored = false;
        _authoredMargins.reset();
    }
    // `Sync` would not do: a rectangle left at the default placement equals `_applied`, yet still
    // has to be placed within its parent.
    Apply();
}

void RectTransform::WhenEnabled() {
    GetModule<LayoutSystem>().Watch(*this);
    // Catches up with fields that were written while the layout system was not watching.
    Sync();
}

void RectTransform::WhenDisabled() {
    GetModule<LayoutSystem>().Unwatch(*this);
}

void RectTransform::WhenParentChanged() {
    // The placement is the same but the parent's area is not, which `Sync` could not notice.
    Apply();
}

void RectTransform::WhenChildrenChanged() {
    MarkLayoutDirty(*this);
    MarkTreeChanged();
}

void RectTransform::MarkTreeChanged() {
    // Plain transforms in between are passed over rather than ending the climb, so rectangles
    // above them learn of the change too.
    for (Transform* at = this; at; at = at->Parent()) {
        if (auto* rect = AsRect(at)) ++rect->_treeVersion;
    }
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    _placement.anchorMin = min;
    _placement.anchorMax = max;
    Sync();
}

void RectTransform::SetPivot(Vec2 pivot) {
    _placement.pivot = pivot;
    Sync();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    _placement.position = position;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 size) {
    _placement.size = size;
    Sync();
}

void RectTransform::SetLocalPosition(Vec3 position) {
    Sync();
    // The inverse of what `Apply` does: the anchored position is what remains after taking off the
    // anchor point. Writing it to `_applied` as well keeps the next `Sync` from seeing a
    // difference.
    _placement.position = _applied.position = Vec2(position) - AnchorPoint();
    Transform::SetLocalPosition(position);
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    _placement.size = max - min;
    // Offsets of 10 and 50 on an axis with a pivot of 0.5 give a size of 40 and a position of 30,
    // from which `OffsetMin` finds 10 again.
    _placement.position = min + _placement.size * Pivot();
    Sync();
}

void RectTransform::SetSize(int axis, float size) {
    // Solves the size formula of `Apply` for the delta: in a parent 300 wide with anchors 0 and 1,
    // a width of 120 needs -180.
    _placement.size[axis] = size - ParentArea().Size()[axis] * (AnchorMax() - AnchorMin())[axis];
    Sync();
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeDelta(size - ParentArea().Size() * (AnchorMax() - AnchorMin()));
}

Rect RectTransform::ParentArea() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->LocalRect() : Rect{};
}

Vec2 RectTransform::AnchorPoint() const {
    const Rect area = ParentArea();
    // The pivot's fraction is taken between the anchors. In a parent spanning -100 to 100 with
    // anchors 0.25 and 0.75, a pivot of 0 gives -50 and a pivot of 1 gives 50.
    return area.min + area.Size() * (AnchorMin() + (AnchorMax() - AnchorMin()) * Pivot());
}

void RectTransform::Apply() {
    const Vec2 size = ParentArea().Size() * (AnchorMax() - AnchorMin()) + SizeDelta();
    const bool resized = size != _size;
    // A new pivot moves the origin of `LocalRect`, from which the children are placed, so they
    // need placing again even at the same size. This must be compared before `_applied` is
    // overwritten.
    const bool reshaped = resized || _placement.pivot != _applied.pivot;
    _size = size;
    _applied = _placement;
    const Vec3 position(AnchorPoint() + AnchoredPosition(), LocalPosition().z);
    // The base version is called because the override would work the anchored position out again
    // from the result.
    if (position != LocalPosition()) Transform::SetLocalPosition(position);
    // After a mere move the children keep their local positions, so the descent ends here.
    if (!reshaped) return;
    for (Transform* child : Children()) {
        if (RectTransform* rect = AsRect(child)) rect->Apply();
    }
    if (resized) MarkLayoutDirty(*this);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Rect r = LocalRect();
    return {TransformPoint({r.min, 0}), TransformPoint({r.min.x, r.max.y, 0}), TransformPoint({r.max, 0}),
            TransformPoint({r.max.x, r.min.y, 0})};
}

Rect RectTransform::BoundsIn(const Transform& space) const {
    // Going up by local poses is exact, and still works while an ancestor of both is scaled to nothing.
    const bool inside = IsUnder(space);
    const Rect r = LocalRect();
    // Starts inside out, so that the first corner sets both ends. All four corners count, as a
    // rotation can make any of them the outermost.
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (Vec3 corner : {Vec3(r.min, 0), Vec3(r.min.x, r.max.y, 0), Vec3(r.max, 0), Vec3(r.max.x, r.min.y, 0)}) {
        if (inside) {
            for (const Transform* at = this; at != &space; at = at->Parent()) {
                corner = at->LocalPosition() + at->LocalRotation() * (at->LocalScale() * corner);
            }
        } else {
            corner = space.InverseTransformPoint(TransformPoint(corner));
        }
        bounds = {glm::min(bounds.min, Vec2(corner)), glm::max(bounds.max, Vec2(corner))};
    }
    return bounds;
}

// The lists are kept until the number of components or the last of them differs. The reference
// stays valid, but its contents are replaced when a later call rebuilds them.
const RectTransform::Parts& RectTransform::GetParts() const {
    const auto& components = GetObject().Components();
    if (components.size() == _partsCount && (components.empty() || _partsLast == components.back().get()))
        return _parts;
    _partsCount = components.size();
    _parts = {};
    for (const auto& owned : components) {
        Component* component = owned.get();
        _partsLast = component;
        // The tests are independent because one component may fill several roles. Of several
        // canvases, groups or masks the last one wins, while graphics, controllers and elements
        // are all collected.
        if (auto* canvas = dynamic_cast<Canvas*>(component)) _parts.canvas = canvas;
        if (auto* group = dynamic_cast<CanvasGroup*>(component)) _parts.group = group;
        if (auto* mask = dynamic_cast<RectMask*>(component)) _parts.mask = mask;
        if (auto* graphic = dynamic_cast<Graphic*>(component)) _parts.graphics.push_back(graphic);
        if (auto* arranger = dynamic_cast<ILayoutController*>(component)) {
            // Its own size must be settled before its children are placed.
            const auto place = arranger->ArrangesChildren() ? _parts.controllers.end() : _parts.controllers.begin();
            _parts.controllers.emplace(place, component, arranger);
        }
        if (auto* element = dynamic_cast<ILayoutElement*>(component)) _parts.elements.emplace_back(component, element);
    }
    return _parts;
}

RectTransform& RectOf(const SceneObject& object) {
    RectTransform* rect = AsRect(&object.GetTransform());
    return rect ? *rect : object.RequireComponent<RectTransform>();
}

RectTransform& RectOf(const Component& component) {
    return RectOf(component.GetObject());
}

Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world) {
    return camera ? camera->WorldToScreenPoint(world) : world;
}

std::optional<Vec2> ScreenPointToLocalPoint(const Transform& rect, Vec2 screen, const Camera* camera) {
    const Mat4& world = rect.WorldMatrix();
    // The axes keep their scale, so the answer comes out in the rectangle's own units: with a
    // scale of 2 and no rotation, a screen point 100 right of the origin gives 50.
    const Vec3 x = world[0], y = world[1], normal = glm::cross(x, y);
    const Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray{{screen, 0}, kForward};
    const float facing = glm::dot(normal, ray.direction);
    // Happens when the plane is seen edge on or an axis is scaled to nothing. The limit is so tiny
    // because the normal shrinks with both scales.
    if (std::abs(facing) < 1e-20f) return std::nullopt;
    const Vec3 offset = ray.origin - Vec3(world[3]);
    // The distance along the ray is minus this quotient. A screen canvas has no such test, since
    // its ray starts at depth 0 and the rectangle may lie on either side.
    if (camera && glm::dot(normal, offset) / facing > 0) return std::nullopt;  // behind the camera
    return Vec2(glm::dot(glm::cross(offset, y), ray.direction), glm::dot(glm::cross(x, offset), ray.direction)) /
           facing;
}

std::optional<Vec3> ScreenPointToWorldPoint(const Transform& rect, Vec2 screen, const Camera* camera) {
    const auto local = ScreenPointToLocalPoint(rect, screen, camera);
    if (!local) return std::nullopt;
    return rect.TransformPoint({*local, 0});
}

bool ContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera) {
    const auto local = ScreenPointToLocalPoint(rect, screen, camera);
    return local && rect.LocalRect().Contains(*local);
}

}  // namespace Norvane::Engine
