/*
 * Scrolls by moving the content's anchored position, whether for a drag, the wheel or the glide
 * that follows. All of these lean on `Overshoot`, which tells how far the content, after a given
 * shift, must move back to cover the viewport. `LateUpdate` measures the speed during a drag, lets
 * `Glide` use it up afterwards, and reports changes by comparing with the position and sizes it
 * last saw.
 */
#include "platform/canvas/controls.h"

namespace Norvane::Engine {
namespace {

/// How far content follows a finger that has pulled it this far past its end.
float Resisted(float stretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly and stays below the view's size: a stretch of 100 in a view of 400
    // gives about 48.
    return std::copysign((1 - 1 / (std::abs(stretch) * 0.55f / viewSize + 1)) * viewSize, stretch);
}

}  // namespace

void ScrollView::Fields(FieldList& field) {
    field("content", _content);
    field("viewport", _viewport);
    field("horizontal", _scrolls[0]);
    field("vertical", _scrolls[1]);
    field("movement", _movement);
    field("inertia", _inertia);
    field("decelerationRate", _decelerationRate);
    field("elasticity", _elasticity);
    field("wheelStep", _wheelStep);
}

void ScrollView::WhenDisabled() {
    _dragging = false;
    StopMovement();
}

Rect ScrollView::ContentBounds() const {
    // Content smaller than the viewport counts as just as large, grown away from its pivot.
    Rect bounds = _content->BoundsIn(Viewport());
    const Vec2 spare = glm::max(Viewport().Size() - bounds.Size(), Vec2(0));
    // Content 60 wide in a viewport of 100 with a pivot of 0 gains 40 on the right only, so it
    // rests against the left.
    return {bounds.min - spare * _content->Pivot(), bounds.max + spare * (1.0f - _content->Pivot())};
}

Vec2 ScrollView::Overshoot(Vec2 shift) const {
    Vec2 back(0);
    if (_movement == ScrollMovement::Unrestricted) return back;
    const Rect view = Viewport().LocalRect(), content = ContentBounds();
    for (int axis : {0, 1}) {
        const float low = view.min[axis] - content.min[axis] - shift[axis];
        const float high = view.max[axis] - content.max[axis] - shift[axis];
        // A negative `low` is a gap at the lower side, a positive `high` one at the upper: content
        // from 20 to 250 in a view from 0 to 100 gives -20. Both cannot occur together, as the
        // content counts as at least as large as the view. The tolerance absorbs rounding.
        if (_scrolls[axis]) back[axis] = low < -0.001f ? low : high > 0.001f ? high : 0;
    }
    return back;
}

Vec2 ScrollView::NormalizedPosition() const {
    // The left and the top, which is also the answer on an axis where nothing is hidden.
    Vec2 position(0, 1);
    if (!_content) return position;
    const Rect view = Viewport().LocalRect(), content = ContentBounds();
    const Vec2 hidden = content.Size() - view.Size();
    for (int axis : {0, 1}) {
        if (hidden[axis] > 0.01f) position[axis] = (view.min[axis] - content.min[axis]) / hidden[axis];
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    for (int axis : {0, 1}) SetNormalized(axis, position[axis]);
}

void ScrollView::SetNormalized(int axis, float value) {
    if (!_content || !std::isfinite(value)) return;
    // Pending layout would change the sizes measured below.
    UpdateCanvases();
    const Rect view = Viewport().LocalRect(), content = ContentBounds();
    Vec2 position = _content->AnchoredPosition();
    // Puts the given share of the hidden length below the view: at 1, content of 300 in a view of
    // 100 begins 200 below it and shows its top.
    position[axis] += view.min[axis] - value * (content.Size() - view.Size())[axis] - content.min[axis];
    _content->SetAnchoredPosition(position);
    _velocity[axis] = 0;
}

void ScrollView::OnBeginDrag(PointerEventData& event) {
    const auto point = ScreenPointToLocalPoint(Viewport(), event.position, event.PressCamera());
    if (event.button != MouseButton::Left || !IsActiveAndEnabled() || !_content || !point) return;
    _dragStart = *point;
    _contentStart = _lastPosition = _content->AnchoredPosition();
    _dragging = true;
    // A drag does not also click the button that it began on.
    event.eligibleForClick = false;
    dragStarted();
}

void ScrollView::OnDrag(PointerEventData& event) {
    const auto point = ScreenPointToLocalPoint(Viewport(), event.position, event.PressCamera());
    if (event.button != MouseButton::Left || !_dragging || !_content || !point) return;
    const Vec2 now = _content->AnchoredPosition();
    // Counted from where the drag began rather than from the last event, so the resistance does
    // not pile up.
    Vec2 position = _contentStart + *point - _dragStart;
    const Vec2 back = Overshoot(position - now);
    for (int axis : {0, 1}) {
        const float give = _movement == ScrollMovement::Elastic ? Resisted(back[axis], Viewport().Size()[axis]) : 0;
        // `back` removes the whole overshoot and `give` returns the resisted part. In a view of
        // 400, 100 too far ends up about 48 past the end, or right at it when clamped.
        position[axis] = _scrolls[axis] ? position[axis] + back[axis] - give : now[axis];
    }
    _content->SetAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData& event) {
    // Raised only for a drag that really began and was not cut off by disabling.
    if (event.button == MouseButton::Left && std::exchange(_dragging, false)) dragEnded();
}

void ScrollView::OnScroll(PointerEventData& event) {
    if (!_content || _dragging) return;
    const Vec2 notches = event.scrollDelta;
    // When only sideways scrolling is on, the vertical wheel moves the content sideways.
    Vec2 shift(_scrolls[1] ? -notches.x : notches.y - notches.x, -notches.y);
    shift *= Vec2(_scrolls[0], _scrolls[1]) * _wheelStep;
    StopMovement();
    // Adding the overshoot stops the wheel at the ends, even with elastic movement.
    _content->SetAnchoredPosition(_content->AnchoredPosition() + shift + Overshoot(shift));
}

void ScrollView::Glide(float seconds) {
    const Vec2 back = Overshoot();
    Vec2 shift(0);
    for (int axis : {0, 1}) {
        float& speed = _velocity[axis];
        if (_movement == ScrollMovement::Elastic && back[axis] != 0) {
            // A critically damped spring, solved exactly so that it is stable at any frame rate.
            const float rate = 2 / std::max(_elasticity, 0.001f), decay = std::exp(-rate * seconds);
            // The content is `-back` away from rest, and `left` is what remains of that after this
            // step, so the shift is their difference.
            const float drift = (speed - rate * back[axis]) * seconds;
            const float left = (drift - back[axis]) * decay;
            speed = (speed - rate * drift) * decay;
            const bool settled = std::abs(left) < 0.1f && std::abs(speed) < 5;
            shift[axis] = back[axis] + (settled ? 0 : left);
            if (settled) speed = 0;
        } else {
            // The rate is the share of speed left after one second, and the power makes it
            // independent of the frame rate.
            speed *= std::pow(_decelerationRate, seconds);
            if (!_inertia || !_scrolls[axis] || std::abs(speed) < 4) speed = 0;
            shift[axis] = speed * seconds;
        }
    }
    if (_movement == ScrollMovement::Clamped) {
        const Vec2 stop = Overshoot(shift);
        shift += stop;
        // Running into an end stops that axis only.
        _velocity *= Vec2(stop.x == 0, stop.y == 0);
    }
    _content->SetAnchoredPosition(_content->AnchoredPosition() + shift);
}

void ScrollView::LateUpdate() {
    if (!_content) return;
    const auto changed = [this] {
        return _content->AnchoredPosition() != _lastPosition || _content->Size() != _lastSize ||
               Viewport().Size() != _lastViewSize;
    };
    const float seconds = GetClock().UnscaledDeltaTime();
    if (seconds <= 0 || (!_restless && _velocity == Vec2(0) && !changed())) return;
    if (!_dragging) {
        if (_content->Size() != _lastSize) UpdateCanvases();
        Glide(seconds);
    } else if (_inertia) {
        // Blends in new speed so that one uneven frame does not decide the glide: a frame of 0.02
        // seconds counts for 0.4, and one of 0.05 or more replaces the old value.
        _velocity = Lerp(_velocity, (_content->AnchoredPosition() - _lastPosition) / seconds, Clamp01(seconds * 20));
    }
    // Keeps the updates going while content is held still or out of bounds, when nothing else has
    // changed.
    _restless = _dragging || Overshoot() != Vec2(0);
    if (!changed()) return;
    // Stored before the event, so that a listener who moves the content is noticed in the next
    // update.
    _lastPosition = _content->AnchoredPosition();
    _lastSize = _content->Size();
    _lastViewSize = Viewport().Size();
    onValueChanged(NormalizedPosition());
}

}  // namespace Norvane::Engine
