/*
 * Sizes and places rectangles by asking elements what they want and letting controllers act on it.
 * A change climbs to the topmost rectangle whose layout it can affect, and that root is queued
 * once. The layout phase first syncs the watched rectangles and then rebuilds the queued roots,
 * walking each tree from parent to child, once for widths and once for heights. Code that needs
 * the result sooner can settle the layout early.
 */
#include "platform/canvas/layout.h"

#include "platform/canvas/canvas_system.h"

namespace Norvane::Engine {
namespace {

// With mustArrangeChildren, a rectangle whose enabled controllers all size just themselves, such
// as a size fitter, does not count.
bool HasController(const RectTransform& rect, bool mustArrangeChildren) {
    return std::ranges::any_of(rect.GetParts().controllers, [&](const auto& entry) {
        return entry.first->IsEnabled() && (!mustArrangeChildren || entry.second->ArrangesChildren());
    });
}

bool IgnoresLayout(const RectTransform& rect) {
    return std::ranges::any_of(rect.GetParts().elements, [](const auto& entry) {
        const auto* element = dynamic_cast<const LayoutElement*>(entry.first);
        return element && element->IsEnabled() && element->IgnoreLayout();
    });
}

// Parents go before children, because a group sets the size that its child's own controllers then
// divide. An inactive child, or one without a rectangle, is skipped with everything below it.
void ArrangeTree(RectTransform& rect, int axis) {
    rect.Sync();
    for (const auto& [component, controller] : rect.GetParts().controllers) {
        if (component->IsEnabled()) controller->Arrange(axis);
    }
    for (Transform* child : rect.Children()) {
        RectTransform* childRect = AsRect(child);
        if (childRect && child->GetObject().IsActiveSelf()) ArrangeTree(*childRect, axis);
    }
}

}  // namespace

LayoutSystem::LayoutSystem(Runtime& runtime)
    : _frame(runtime.EveryFrame(FramePhase::Layout, [this] {
          Update();
          // Lets Settle see that the full pass has run this frame.
          _settledFrame = GetClock().FrameCount();
      })) {}

// The slot is the rectangle's index in _watched, or negative when it is not there. The list holds
// plain pointers, so a rectangle must be unwatched before it is destroyed.
void LayoutSystem::Watch(RectTransform& rect) {
    if (rect._watchSlot >= 0) return;
    rect._watchSlot = static_cast<int>(_watched.size());
    _watched.push_back(&rect);
}

void LayoutSystem::Unwatch(RectTransform& rect) {
    if (rect._watchSlot < 0) return;
    // The last entry fills the gap, which avoids shifting the rest but changes their order. When
    // the rectangle is itself the last, these lines write its own slot back, so it must be reset
    // at the end.
    _watched[rect._watchSlot] = _watched.back();
    _watched.back()->_watchSlot = rect._watchSlot;
    _watched.pop_back();
    rect._watchSlot = -1;
}

void LayoutSystem::Queue(RectTransform& root) {
    // Requests during a rebuild are dropped, so that arranging cannot queue more arranging. The
    // test comes first so that a dropped request leaves the flag unset and a later one is
    // accepted.
    if (!_rebuilding && !std::exchange(root._layoutQueued, true)) _queued.push_back(root);
}

void LayoutSystem::Rebuild(RectTransform& root) {
    // The old value is put back afterwards, so a nested rebuild does not end the outer one's
    // protection.
    const bool wasRebuilding = std::exchange(_rebuilding, true);
    CallAndLog([&] {
        for (int axis : {0, 1}) ArrangeTree(root, axis);
    });
    _rebuilding = wasRebuilding;
}

void LayoutSystem::Update() {
    updating();
    // Each rectangle lies apart from the others, so the next few are fetched while one is compared: on most frames,
    // that wait is all that this costs.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < _watched.size(); ++i) {
        if (i + kAhead < _watched.size()) {
            const RectTransform& ahead = *_watched[i + kAhead];
            __builtin_prefetch(&ahead._placement);
            __builtin_prefetch(&ahead._applied.size);
        }
        _watched[i]->Sync();
    }
    // Comes after the loop, so that roots queued by syncing are rebuilt in the same pass.
    RebuildQueued();
}

void LayoutSystem::RebuildQueued() {
    // Asked for by every reader of the layout, and on most asks there is nothing to do.
    if (_queued.empty()) return;
    // The queue is emptied before the work starts, so the list being walked cannot change. An
    // inactive root is dropped, but its flag is cleared first so that it can be queued again.
    for (const Ref<RectTransform>& root : std::exchange(_queued, {})) {
        if (!root) continue;
        root->_layoutQueued = false;
        if (root->GetObject().IsActiveInHierarchy()) Rebuild(*root);
    }
}

LayoutSizes MeasureLayout(const RectTransform& rect, int axis) {
    LayoutSizes result{0, 0, 0};
    int priorities[3] = {-1, -1, -1};
    for (const auto& [component, element] : rect.GetParts().elements) {
        if (!component->IsEnabled()) continue;
        const LayoutSizes sizes = element->Measure(axis);
        const int priority = element->LayoutPriority();
        // Min, preferred and flexible are each decided separately: the highest priority that gives
        // an answer wins, and equal priorities take the larger value. If a LayoutElement sets just
        // preferred to 100 and a group on the same object asks for 40 and 60, the result is min
        // 40, preferred 100.
        const auto take = [&](float& best, int& bestPriority, float value) {
            if (value < 0 || priority < bestPriority) return;
            best = priority > bestPriority ? value : std::max(best, value);
            bestPriority = priority;
        };
        take(result.min, priorities[0], sizes.min);
        take(result.preferred, priorities[1], sizes.preferred);
        take(result.flexible, priorities[2], sizes.flexible);
    }
    // A minimum of 80 with a preference of 50 gives a preference of 80, so callers can rely on min
    // <= preferred.
    result.preferred = std::max(result.preferred, result.min);
    return result;
}

void MarkLayoutDirty(Transform& transform) {
    if (!transform.GetObject().IsActiveInHierarchy()) return;
    RectTransform* root = AsRect(&transform);
    if (!root) return;
    // Climbs while the parent arranges its children, since a new size here may move the siblings.
    // For a label in a row in a column, the column is queued. A parent with nothing but a size
    // fitter ends the climb.
    for (RectTransform* above; (above = root->ParentRect()) && HasController(*above, true);) root = above;
    if (HasController(*root, false)) GetModule<LayoutSystem>().Queue(*root);
}

void RebuildLayout(RectTransform& rect) {
    const Vec2 size = rect.Size();
    GetModule<LayoutSystem>().Rebuild(rect);
    // The work above covered this rectangle and what lies below it; a new size also concerns the
    // groups above, which wait for their turn in the queue.
    if (rect.Size() != size) MarkLayoutDirty(rect);
}

void LayoutSystem::Settle() {
    // After the frame's full pass, the queue is all that is left. Before it, every call does the
    // full pass, since rectangles may have changed since the last call.
    if (_settledFrame == GetClock().FrameCount()) return RebuildQueued();
    Update();
}

void UpdateCanvases() {
    GetModule<LayoutSystem>().Settle();
}

void LayoutElement::Fields(FieldList& field) {
    field("min", _min);
    field("preferred", _preferred);
    field("flexible", _flexible);
    field("ignoreLayout", _ignoreLayout);
}

void SizeFitter::Fields(FieldList& field) {
    field("width", _fit[0]);
    field("height", _fit[1]);
}

void SizeFitter::Arrange(int axis) {
    RectTransform& rect = RectOf(*this);
    // With no enabled element to answer, the preferred size is 0 and the rectangle collapses along
    // this axis.
    if (_fit[axis]) rect.SetSize(axis, MeasureLayout(rect, axis).preferred);
}

void LayoutGroup::Fields(FieldList& field) {
    field("align", _alignment);
    field("paddingSides", _padding);
    field.Custom(
        "padding", [this](const Json& json, FieldReader& reader) { _padding = ReadSides(json, reader); }, nullptr);
}

std::vector<RectTransform*> LayoutGroup::Items() const {
    std::vector<RectTransform*> items;
    for (Transform* child : GetTransform().Children()) {
        RectTransform* rect = AsRect(child);
        if (rect && rect->GetObject().IsActiveSelf() && !IgnoresLayout(*rect)) items.push_back(rect);
    }
    return items;
}

// In a width of 300 with 10 of padding on both sides, a size of 200 leaves 80 spare, so centred it
// starts at 50. Something too large has negative spare room and, unless aligned to the start,
// begins before the padding.
float LayoutGroup::AlignedStart(int axis, float size) const {
    const float spare = RectOf(*this).Size()[axis] - PaddingAlong(axis) - size;
    return _padding[axis] + spare * AlignmentFractions(_alignment)[axis];
}

void LayoutGroup::Place(RectTransform& item, int axis, float start, float size) {
    Vec2 min = item.AnchorMin(), max = item.AnchorMax();
    // Pins both anchors to the left edge (0) for x and to the top edge (1) for y, so any
    // stretching along this axis is lost.
    min[axis] = max[axis] = static_cast<float>(axis);
    Vec2 position = item.AnchoredPosition();
    // Start is measured downwards but y points up. With start 10, size 40 and a central pivot, x
    // becomes 30 and y becomes -30.
    position[axis] = axis == 0 ? start + size * item.Pivot().x : -start - size * (1 - item.Pivot().y);
    item.SetAnchors(min, max);
    item.SetSize(axis, size);
    item.SetAnchoredPosition(position);
}

void LinearLayoutGroup::Fields(FieldList& field) {
    LayoutGroup::Fields(field);
    field("spacing", _spacing);
    field("controlWidth", _control[0]);
    field("controlHeight", _control[1]);
    field("expandWidth", _expand[0]);
    field("expandHeight", _expand[1]);
    field("reverse", _reverse);
}

LayoutSizes LinearLayoutGroup::SizesOf(const RectTransform& item, int axis) const {
    const float own = item.Size()[axis];
    LayoutSizes sizes = _control[axis] ? MeasureLayout(item, axis) : LayoutSizes{own, own, 0};
    // Expanding gives a child at least one share, even one whose size is not controlled: its cell
    // grows and the child is aligned inside it.
    if (_expand[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LinearLayoutGroup::Measure(int axis) {
    const auto items = Items();
    LayoutSizes total{0, 0, 0};
    // Sums along the group's own axis and takes the largest across it. Children of 50 and 80 with
    // spacing 10 and padding 5 on each side need 150 along, and 90 across.
    const auto add = [&](float& sum, float value) { sum = axis == _axis ? sum + value : std::max(sum, value); };
    for (RectTransform* item : items) {
        // A child that sizes itself must do so before it is counted.
        if (!_control[axis] && HasController(*item, false)) {
            for (const auto& [component, controller] : item->GetParts().controllers) {
                // Controllers that arrange children are left for ArrangeTree, which reaches them
                // once this item has its final size.
                if (component->IsEnabled() && !controller->ArrangesChildren()) controller->Arrange(axis);
            }
        }
        const LayoutSizes sizes = SizesOf(*item, axis);
        add(total.min, sizes.min);
        add(total.preferred, sizes.preferred);
        add(total.flexible, sizes.flexible);
    }
    // The test for empty also keeps the unsigned size() - 1 from wrapping round.
    const float gaps = axis == _axis && !items.empty() ? _spacing * static_cast<float>(items.size() - 1) : 0;
    total.min += gaps + PaddingAlong(axis);
    total.preferred += gaps + PaddingAlong(axis);
    return total;
}

void LinearLayoutGroup::Arrange(int axis) {
    // Needed across the axis too, where the total goes unused: measuring makes children that size
    // themselves do so before SizesOf reads them.
    const LayoutSizes total = Measure(axis);
    const float space = RectOf(*this).Size()[axis];
    auto items = Items();
    if (axis != _axis) {
        const float inner = space - PaddingAlong(axis);
        for (RectTransform* item : items) {
            const LayoutSizes sizes = SizesOf(*item, axis);
            // A flexible child fills the inner space and others stop at it, but a minimum still
            // wins: inner 100, preferred 150 and min 120 give 120.
            const float wanted = sizes.flexible > 0 ? inner : std::min(inner, sizes.preferred);
            const float size = _control[axis] ? std::max(wanted, sizes.min) : sizes.preferred;
            Place(*item, axis, AlignedStart(axis, size), size);
        }
        return;
    }
    if (_reverse) std::ranges::reverse(items);
    const float surplus = std::max(space - total.preferred, 0.0f);
    // The totals include padding and gaps, so they compare directly with the space. With 300 for a
    // preferred 200 and flexible values of 1 and 3, a share is 25 and the children gain 25 and 75.
    const float share = total.flexible > 0 ? surplus / total.flexible : 0;
    // When space is short, all children give way in proportion: 150 between a total min of 100 and
    // preferred of 200 is 0.5, so a child of 40 to 80 gets 60.
    const float growth = InverseLerp(total.min, total.preferred, space);
    // If flexible children take up the surplus, nothing is left to align, and the row starts at
    // the padding.
    float start = share > 0 || surplus == 0 ? _padding[axis] : AlignedStart(axis, total.preferred - PaddingAlong(axis));
    for (RectTransform* item : items) {
        const LayoutSizes sizes = SizesOf(*item, axis);
        const float cell = Lerp(sizes.min, sizes.preferred, growth) + sizes.flexible * share;
        const float size = _control[axis] ? cell : sizes.preferred;
        Place(*item, axis, start + (cell - size) * AlignmentFractions(_alignment)[axis], size);
        // Advances by the cell, not the child's size, so a smaller child keeps the room it was
        // given.
        start += cell + _spacing;
    }
}

void GridLayoutGroup::Fields(FieldList& field) {
    LayoutGroup::Fields(field);
    field("cellSize", _cellSize);
    field("spacing", _spacing);
    field("columns", _columns);
    field("rows", _rows);
}

// Columns win over rows. Seven items in 3 rows need 3 columns. Otherwise one spacing is added
// because n cells have n - 1 gaps: 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3,
// and the small extra absorbs rounding. The result is at least 1, as callers divide by it.
int GridLayoutGroup::ColumnsFor(int count) const {
    if (_columns > 0) return _columns;
    if (_rows > 0) return std::max((count + _rows - 1) / _rows, 1);
    const float inner = RectOf(*this).Width() - PaddingAlong(0) + _spacing.x + 0.001f;
    return std::clamp(SaturatingCast(inner / (_cellSize.x + _spacing.x)), 1, std::max(count, 1));
}

float GridLayoutGroup::Extent(int axis, int cells) const {
    return cells > 0 ? static_cast<float>(cells) * (_cellSize[axis] + _spacing[axis]) - _spacing[axis] : 0;
}

LayoutSizes GridLayoutGroup::Measure(int axis) {
    const int count = static_cast<int>(Items().size()), columns = ColumnsFor(count);
    const int cells = axis == 0 ? std::min(count, columns) : (count + columns - 1) / columns;
    const float size = Extent(axis, cells) + PaddingAlong(axis);
    const bool reflows = axis == 0 && _columns <= 0 && _rows <= 0;
    // A grid that reflows can be squeezed to one column, so that is its minimum. Its preferred
    // width follows from the width it has now.
    return {reflows ? _cellSize.x + PaddingAlong(0) : size, size, -1};
}

void GridLayoutGroup::Arrange(int axis) {
    const auto items = Items();
    const int count = static_cast<int>(items.size()), columns = ColumnsFor(count);
    const float start = AlignedStart(axis, Measure(axis).preferred - PaddingAlong(axis));
    for (int i = 0; i < count; ++i) {
        // With 3 columns, item 4 lands in column 1 of row 1, both counted from 0.
        const auto cell = static_cast<float>(axis == 0 ? i % columns : i / columns);
        Place(*items[i], axis, start + cell * (_cellSize[axis] + _spacing[axis]), _cellSize[axis]);
    }
}

}  // namespace Norvane::Engine
