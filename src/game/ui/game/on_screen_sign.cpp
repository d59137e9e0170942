#include "game/ui/game/on_screen_sign.h"

#include "game/contracts/screen_space.h"

#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/model_renderer.h"

namespace Norvane::Kestro {
namespace {

/// How far a span must move to lie within [low, high]; centred when it cannot.
float SlideInto(float min, float max, float low, float high) {
    if (max - min > high - low) return (low + high - min - max) / 2;
    if (min < low) return low - min;
    if (max > high) return high - max;
    return 0;
}

Rect Around(Vec2 a, Vec2 b) {
    return {glm::min(a, b), glm::max(a, b)};
}

constexpr float kFadeSeconds = 0.25f;
/// Pixels, at 960 high, counted round what stands on a sign.
constexpr float kTopperSpare = 6;
/// Pixels, at 960 high: what a sign keeps between itself and what it moves off; and what one with an arrow over it
/// keeps from the HUD, so that the arrow does not read as pointing at a button beside it, as a machine's upgrade
/// button keeps from an arrow.
constexpr float kClearGap = 4, kArrowGap = 24;

}  // namespace

void OnScreenSign::Fields(FieldList& field) {
    field("_maxShift", _maxShift);
    field("_maxClear", _maxClear);
    field("_leastScale", _leastScale);
}

void OnScreenSign::WhenEnabled() {
    if (!_home) _home = GetTransform().LocalPosition();
    _group = GetObject().GetComponent<CanvasGroup>();
    // After the camera has moved and the layout has sized the sign, before anything is drawn.
    _everyFrame = Runtime::Current().EveryFrame(FramePhase::Layout, [this] { Place(); });
}

void OnScreenSign::WhenDisabled() {
    _everyFrame.Disconnect();
    if (_home) GetTransform().SetLocalPosition(*_home);
    Unshrink();
    if (_layout) _layout->RemoveSign(*this);
}

bool OnScreenSign::IsOnScreen() const {
    return _whole && (!_group || _group->Alpha() >= 1);
}

void OnScreenSign::Carry(Transform* topper, Vec2 size, float gap, float depth) {
    // One sign at a time carries it: taken from another, it is let go there first, so that it comes back to its own
    // scale before this one counts it, and the two do not place it in turn.
    if (topper && _layout) {
        for (IPadSign* other : _layout->Signs()) {
            if (other != this && other->Topper() == topper) other->Carry(nullptr, Vec2(0), 0);
        }
    }
    if (_topper) _topper->SetLocalScale(_topperScale);
    _topper = topper;
    _topperScale = topper ? topper->LocalScale() : Vec3(1);
    _topperSize = size;
    _topperGap = gap;
    _topperDepth = depth;
    _topperShown = true;
    _topperGrowth = 1;
}

void OnScreenSign::Fade(float& value, bool towards) const {
    const float step = GetClock().DeltaTime() / kFadeSeconds;
    value = Clamp01(towards ? value + step : value - step);
}

void OnScreenSign::Place() {
    if (_layout) _layout->AddSign(*this);
    Transform& transform = GetTransform();
    transform.SetLocalPosition(*_home);
    Unshrink();
    const Camera* camera = Camera::Main();
    const auto* rect = dynamic_cast<const RectTransform*>(&transform);
    if (!camera || !rect) return;
    const Vec3 place = camera->WorldToViewportPoint(transform.Position());
    const Vec2 pixels = camera->PixelSize();
    _whole = false;
    if (place.z <= camera->NearPlane()) {
        if (_group) _group->SetAlpha(0);
        _area = _areaWithTopper = {};
        return;
    }
    // The sign faces the camera, so its corners lie at the same depth as its place.
    const Transform& eye = camera->GetTransform();
    const Rect local = rect->LocalRect();
    const Vec3 scale = transform.Scale();
    const auto seen = [&](Vec3 offset) { return Vec2(camera->WorldToViewportPoint(transform.Position() + offset)); };
    const Vec2 low = seen(eye.Right() * (local.min.x * scale.x) + eye.Up() * (local.min.y * scale.y));
    const Vec2 high = seen(eye.Right() * (local.max.x * scale.x) + eye.Up() * (local.max.y * scale.y));
    // A pixel in from the edge, so that rounding never cuts it.
    const Vec2 margin = Vec2(1) / pixels;
    const Vec2 slide{SlideInto(low.x, high.x, margin.x, 1 - margin.x),
                     SlideInto(low.y, high.y, margin.y, 1 - margin.y)};
    const float allowed = _maxShift * pixels.y / 960;
    _whole = glm::length(slide * pixels) <= allowed;
    if (_whole && slide != Vec2(0))
        transform.SetPosition(camera->ScreenToWorldPoint({(Vec2(place) + slide) * pixels, place.z}));
    const Vec2 shift = _whole ? slide * pixels : Vec2(0);
    _homeTip = Vec2(place) * pixels;
    _tip = _homeTip + shift;
    _area = Around(low * pixels + shift, high * pixels + shift);
    _areaWithTopper = _area;
    if (!_topper) return KeepClear(*camera);
    // What stands on the sign: at its scale and depth, as large as it shows now.
    Fade(_topperGrowth, _topperShown);
    const Vec3 topperBase =
        eye.Right() * (local.Center().x * scale.x) + eye.Up() * (local.max.y * scale.y + _topperGap);
    const Transform* parent = _topper->Parent();
    const Vec2 size = _topperSize * Vec2(_topperScale * (parent ? parent->Scale() : Vec3(1)));
    const Vec3 base = transform.Position() + topperBase;
    const Vec2 topperLeft = seen(topperBase - eye.Right() * (size.x / 2)) * pixels;
    const Vec2 topperTop = seen(topperBase + eye.Right() * (size.x / 2) + eye.Up() * size.y) * pixels;
    const Vec3 from = eye.Position();
    _topper->SetPosition(from + (base - from) * _topperDepth);
    _topper->SetLocalScale(_topperScale * (_topperDepth * std::max(_topperGrowth, 1e-3f)));
    // As drawn, at its full size, since the model may stand wider than the room counted for it; with a few pixels to
    // spare, as it turns and bobs.
    Rect topper{glm::min(topperLeft, topperTop), glm::max(topperLeft, topperTop)};
    if (const auto drawn = DrawnModels(*_topper, *camera); drawn && _topperGrowth >= 1)
        topper = {glm::min(topper.min, drawn->min), glm::max(topper.max, drawn->max)};
    const float spare = kTopperSpare * pixels.y / 960;
    topper = topper.Grown(spare);
    // Slid along the sign's top, as far as its middle stays over the sign, to keep it whole and clear of the HUD.
    const Vec2 along = TopperSlide(topper, 0.4f * _area.Size().x);
    if (along != Vec2(0)) _topper->SetPosition(MovedOnScreen(*camera, _topper->Position(), along));
    topper = topper.Moved(along);
    _areaWithTopper = {glm::min(_area.min, topper.min), glm::max(_area.max, topper.max)};
    KeepClear(*camera);
}

std::vector<Rect> OnScreenSign::Covers() const {
    if (!_topper) return HudKeptOff(*_layout);
    return Spaced(_layout->Covered(), (kArrowGap - kClearGap) * Runtime::Current().ScreenSize().y / 960);
}

bool OnScreenSign::IsClearWhereItStands() const {
    const auto clear = [&](const std::vector<Rect>& others) {
        return std::ranges::none_of(others, [&](const Rect& other) { return Overlap(_areaWithTopper, other); });
    };
    const bool nearTheFigure = _layout->IsNearTheFigure(_areaWithTopper);
    if (!clear(Covers()) || (nearTheFigure && !clear(_layout->Figures())) || !clear(LabelsThisFrame()) ||
        !clear(_layout->Marks(_topper.Get(), false)))
        return false;
    if (_topper) return true;
    return std::ranges::none_of(_layout->Signs(), [&](const IPadSign* sign) {
        return sign != this && sign->Topper() && sign->SignObject().IsActiveInHierarchy() &&
               Overlap(_areaWithTopper, sign->Area(true));
    });
}

std::optional<OnScreenSign::Clearing> OnScreenSign::ClearShift(const Camera& camera) const {
    // Most signs stand clear: nothing else need be gathered for them.
    if (IsClearWhereItStands()) return Clearing{};
    const Vec2 screen = camera.PixelSize();
    const float scale = screen.y / 960;
    // What it never covers: the HUD and the player's figure; and what it keeps off where it can.
    std::vector<Rect> must = Covers();
    if (_layout->IsNearTheFigure(_areaWithTopper)) std::ranges::copy(_layout->Figures(), std::back_inserter(must));
    std::vector<Rect> all = must;
    std::ranges::copy(_layout->Marks(_topper.Get(), false), std::back_inserter(all));
    std::ranges::copy(LabelsThisFrame(), std::back_inserter(all));
    // The goal's sign comes first, wherever it was placed in the frame.
    if (!_topper) {
        for (const IPadSign* sign : _layout->Signs()) {
            if (sign != this && sign->Topper() && sign->SignObject().IsActiveInHierarchy())
                all.push_back(sign->Area(true));
        }
    }
    const Rect room{Vec2(1), screen - Vec2(1)};
    const float reach = _maxClear * scale, gap = kClearGap * scale;
    // The goal's sign may also move down, toward its pad, where the HUD over it leaves its arrow too little room.
    const bool down = _topper != nullptr;
    if (auto found = ClearWay({_area, _areaWithTopper, {}, all, down}, room, reach, gap, _clearShift))
        return Clearing{*found};
    // Any other sign hides for the moment: none is moved farther off its pad, where it would price something else.
    if (!_topper) return std::nullopt;
    // The goal's sign gives way to nothing but the HUD and the player; where no short move clears them at its size,
    // it shrinks about its place, as far as it still reads.
    // By tenths, down to the least, which is tried last even between them.
    constexpr int kSteps = 10;
    const float least = std::clamp(_leastScale, 0.1f, 1.0f);
    for (int step = 0; step <= kSteps; ++step) {
        const float by = std::max(1 - static_cast<float>(step) / kSteps, least);
        const Rect area = _area.ScaledAbout(_tip, by), withTopper = _areaWithTopper.ScaledAbout(_tip, by);
        if (by < 1) {
            if (auto found = ClearWay({area, withTopper, {}, all, down}, room, reach, gap, _clearShift))
                return Clearing{*found, by};
        }
        if (auto found = ClearWay({area, withTopper, {}, must, down}, room, reach, gap, _clearShift))
            return Clearing{*found, by};
        if (by <= least) break;
    }
    // Where nothing clears it, it stays where it is, at its size, while it is clear of the HUD and of the player, as
    // when only its arrow stands too near the HUD or it meets a mark; it never covers the player, even shrunk, and
    // hides for the moment where it would.
    const auto meets = [&](const std::vector<Rect>& others) {
        return std::ranges::any_of(others, [&](const Rect& other) { return Overlap(_areaWithTopper, other); });
    };
    if (meets(Covers()) || (_layout->IsNearTheFigure(_areaWithTopper) && meets(_layout->Figures())))
        return std::nullopt;
    return Clearing{};
}

void OnScreenSign::Unshrink() {
    if (_shrunk == 1) return;
    Transform& transform = GetTransform();
    transform.SetLocalScale(transform.LocalScale() / _shrunk);
    _shrunk = 1;
}

void OnScreenSign::Apply(const Camera& camera, const Clearing& clearing) {
    Transform& transform = GetTransform();
    if (clearing.scale < 1) {
        // About the sign's place, which is its pivot: what stands on it comes in toward it, and shrinks as much.
        transform.SetLocalScale(transform.LocalScale() * clearing.scale);
        _shrunk = clearing.scale;
        if (_topper) {
            const Vec2 at(camera.WorldToScreenPoint(_topper->Position()));
            _topper->SetPosition(MovedOnScreen(camera, _topper->Position(), (at - _tip) * (clearing.scale - 1)));
            _topper->SetLocalScale(_topper->LocalScale() * clearing.scale);
        }
        _area = _area.ScaledAbout(_tip, clearing.scale);
        _areaWithTopper = _areaWithTopper.ScaledAbout(_tip, clearing.scale);
    }
    const Vec2 shift = clearing.shift;
    if (shift == Vec2(0)) return;
    transform.SetPosition(MovedOnScreen(camera, transform.Position(), shift));
    if (_topper) _topper->SetPosition(MovedOnScreen(camera, _topper->Position(), shift));
    _tip += shift;
    _area = _area.Moved(shift);
    _areaWithTopper = _areaWithTopper.Moved(shift);
}

void OnScreenSign::KeepClear(const Camera& camera) {
    const std::optional<Clearing> clearing = _whole && _layout ? ClearShift(camera) : Clearing{};
    const bool shown = _whole && clearing;
    if (_group) {
        float alpha = _group->Alpha();
        Fade(alpha, shown);
        _group->SetAlpha(alpha);
    }
    if (!shown) return;
    _clearShift = clearing->shift;
    Apply(camera, *clearing);
    LabelsThisFrame().push_back(_areaWithTopper);
}

Vec2 OnScreenSign::TopperSlide(const Rect& topper, float reach) const {
    const Vec2 screen = Runtime::Current().ScreenSize();
    static const std::vector<Rect> kNone;
    const std::vector<Rect>& covers = _layout ? _layout->Covered() : kNone;
    const auto fits = [&](float by) {
        const Rect moved = topper.Moved(Vec2(by, 0));
        if (moved.min.x < 0 || moved.max.x > screen.x) return false;
        return std::ranges::none_of(covers, [&](const Rect& cover) { return Overlap(moved, cover); });
    };
    // Where it stands, in from either edge of the screen, or beside whatever of the HUD it meets.
    std::vector<float> tried{0, -topper.min.x, screen.x - topper.max.x};
    for (const Rect& cover : covers) {
        tried.push_back(cover.min.x - topper.max.x - 1);
        tried.push_back(cover.max.x - topper.min.x + 1);
    }
    std::ranges::sort(tried, [](float a, float b) { return std::abs(a) < std::abs(b); });
    for (const float by : tried) {
        if (std::abs(by) <= reach && fits(by)) return {by, 0};
    }
    return Vec2(0);
}

void ScreenPart::Fields(FieldList& field) {
    field("_kind", _kind);
    field("_givesWay", _givesWay);
    field("_leftOut", _leftOut);
}

void ScreenPart::InjectDependencies(Injector& inject) {
    inject.Optional(_layout);
    if (_layout && IsEnabled() && GetObject().IsActiveInHierarchy())
        _layout->Add(_kind, GetTransform(), _givesWay, _leftOut.Get());
}

void ScreenPart::WhenEnabled() {
    if (_layout) _layout->Add(_kind, GetTransform(), _givesWay, _leftOut.Get());
}

void ScreenPart::WhenDisabled() {
    if (_layout) _layout->Remove(_kind, GetTransform());
}

namespace {

/// Where a mark is drawn, given the first graphic on its object.
std::optional<Rect> MarkDrawn(const Transform& mark, const Graphic* graphic, const Transform* leftOut = nullptr) {
    const SceneObject& object = mark.GetObject();
    const Camera* camera = Camera::Main();
    if (!object.IsActiveInHierarchy() || !camera) return std::nullopt;
    if (graphic && !graphic->IsEnabled()) return std::nullopt;
    if (const RectTransform* rect = AsRect(&mark)) {
        // Asked first, as a mark on a canvas is often hidden or faded out, and one on no canvas never shows.
        const auto shown = VisibleScreenPoint(object);
        if (const Canvas* canvas = CanvasOf(object)) {
            if (!shown) return std::nullopt;
            if (canvas->Space() == CanvasSpace::Screen) return DrawnCover(*rect);
            return DrawnArea(*rect, *camera);
        }
    }
    // A model, such as an arrow, shows while any part of it does.
    if (!ShowsAModel(mark)) return std::nullopt;
    return DrawnModels(mark, *camera, leftOut);
}

/// A mark shrunk to less than a pixel, as one that hides for the moment, shows nothing.
std::optional<Rect> ShownMark(const std::optional<Rect>& drawn) {
    if (!drawn || (drawn->Size().x < 1 && drawn->Size().y < 1)) return std::nullopt;
    return drawn;
}

}  // namespace

std::optional<Rect> DrawnMark(const Transform& mark) {
    const RectTransform* rect = AsRect(&mark);
    const std::vector<Graphic*>* graphics = rect ? &rect->GetParts().graphics : nullptr;
    const Graphic* graphic =
        graphics ? (graphics->empty() ? nullptr : graphics->front()) : mark.GetObject().GetComponent<Graphic>();
    return ShownMark(MarkDrawn(mark, graphic));
}

namespace {

/// Adds to `area` the corners of `local`, a rectangle in the space of `rect`, as drawn on a screen canvas.
void AddCorners(Rect& area, const RectTransform& rect, const Rect& local) {
    // A corner lies at depth 0, so only the matrix's X and Y columns and its place reach where it is drawn: each corner
    // is the sum of one product along X and one along Y, each worked out once.
    const Mat4& world = rect.WorldMatrix();
    const Vec2 across(world[0]), up(world[1]), place(world[3]);
    const Vec2 left = across * local.min.x, right = across * local.max.x;
    const Vec2 low = up * local.min.y, high = up * local.max.y;
    for (const Vec2& point :
         {(left + low) + place, (right + high) + place, (left + high) + place, (right + low) + place})
        area = {glm::min(area.min, point), glm::max(area.max, point)};
}

/// Adds what the graphics of this object and of the active ones below it draw. `TouchArea` is final, so that its type
/// alone tells it, without a search of the bases, at every piece of every cover every frame.
void AddDrawn(Rect& area, const Transform& at) {
    if (const RectTransform* rect = AsRect(&at)) {
        for (const Graphic* graphic : rect->GetParts().graphics) {
            if (graphic->IsEnabled() && graphic->Alpha() > 0 && typeid(*graphic) != typeid(TouchArea))
                AddCorners(area, *rect, graphic->Area());
        }
    }
    for (const Transform* child : at.Children()) {
        if (child->GetObject().IsActiveSelf()) AddDrawn(area, *child);
    }
}

/// The cover's own rectangle as drawn, to which what it draws beyond it is added.
Rect OwnArea(const RectTransform& cover) {
    Rect area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    AddCorners(area, cover, cover.LocalRect());
    return area;
}

std::optional<Rect> MeasureCover(const Transform& cover, const Transform* /*leftOut*/, DrawnPieces& pieces) {
    const auto* rect = AsRect(&cover);
    if (!rect || !VisibleScreenPoint(cover.GetObject())) return std::nullopt;
    Rect area = OwnArea(*rect);
    pieces.AddTo(area, *rect);
    return area;
}

std::optional<Rect> MeasureMark(const Transform& mark, const Transform* leftOut, DrawnPieces& pieces) {
    return ShownMark(MarkDrawn(mark, pieces.OwnGraphic(mark), leftOut));
}

}  // namespace

Rect DrawnCover(const RectTransform& cover) {
    Rect area = OwnArea(cover);
    // With whatever it draws beyond its own rectangle: a button's name under it, a counter's icon, a badge.
    AddDrawn(area, cover);
    return area;
}

void DrawnPieces::AddTo(Rect& area, const RectTransform& cover) {
    if (_version != cover.TreeVersion()) {
        _pieces.clear();
        _kept = true;
        Walk(cover);
        _version = cover.TreeVersion();
    }
    if (!_kept) return AddDrawn(area, cover);
    for (const Piece& piece : _pieces) {
        if (piece.graphic->IsEnabled() && piece.graphic->Alpha() > 0)
            AddCorners(area, *piece.rect, piece.graphic->Area());
    }
}

const Graphic* DrawnPieces::OwnGraphic(const Transform& part) {
    // A rectangle keeps its graphics already.
    if (const RectTransform* rect = AsRect(&part)) {
        const auto& graphics = rect->GetParts().graphics;
        return graphics.empty() ? nullptr : graphics.front();
    }
    // As a rectangle keeps its parts: the components are only ever added at the end or taken away.
    const auto& components = part.GetObject().Components();
    if (components.size() != _componentCount || _lastComponent != components.back().get()) {
        _ownGraphic = part.GetObject().GetComponent<Graphic>();
        _componentCount = components.size();
        _lastComponent = components.back().get();
    }
    return _ownGraphic.Get();
}

void DrawnPieces::Walk(const Transform& at) {
    const RectTransform* rect = AsRect(&at);
    if (!rect) {
        _kept = false;
        return;
    }
    // One on its way out draws no more, though it stands on its object until the end of the frame.
    for (const Graphic* graphic : rect->GetParts().graphics) {
        if (typeid(*graphic) != typeid(TouchArea) && !graphic->IsDestroyed()) _pieces.push_back({rect, graphic});
    }
    for (const Transform* child : at.Children()) {
        if (child->GetObject().IsActiveSelf()) Walk(*child);
    }
}

void DrawnParts::Add(Transform& part, bool givesWay, const Transform* leftOut) {
    _frame = _anchorsFrame = -1;
    const auto held = std::ranges::find(_parts, &part, [](const Held& held) { return held.part.Get(); });
    // Walked afresh, as what lies below may have changed while it was away.
    if (held == _parts.end()) {
        _parts.push_back({Ref<Transform>(&part), {}, {}, givesWay, Ref<const Transform>(leftOut), std::nullopt});
    } else {
        held->pieces = {};
        held->leftOutPieces = {};
        held->givesWay = givesWay;
        held->leftOut = leftOut;
        held->inTheWorld.reset();
    }
}

void DrawnParts::Remove(Transform& part) {
    _frame = _anchorsFrame = -1;
    std::erase_if(_parts, [&](const Held& held) { return !held.part || held.part.Get() == &part; });
}

void DrawnParts::Refresh() const {
    // Asked for many times a frame, by every sign, bubble and word over a stack.
    const std::int64_t frame = GetClock().FrameCount();
    if (_frame == frame) return;
    _drawn.clear();
    _drawnParts.clear();
    _givingWay.clear();
    const Camera* camera = _skipsFarOff ? Camera::Main() : nullptr;
    const Vec2 screen = camera ? camera->PixelSize() : Vec2(0);
    for (const Held& held : _parts) {
        if (!held.part) continue;
        // What does not show costs least, and is asked first.
        if (camera && (!held.part->GetObject().IsActiveInHierarchy() || IsFarOff(held, *camera, screen))) continue;
        if (const auto drawn = _measure(*held.part, held.leftOut.Get(), held.pieces)) {
            _drawn.push_back(*drawn);
            _drawnParts.push_back(held.part);
            _givingWay.push_back(held.givesWay);
        }
    }
    if (_countsLeftOut) {
        for (const Held& held : _parts) {
            if (!held.part || !held.leftOut) continue;
            if (const auto drawn = _measure(*held.leftOut, nullptr, held.leftOutPieces)) _drawn.push_back(*drawn);
        }
    }
    _frame = frame;
}

bool DrawnParts::IsFarOff(const Held& held, const Camera& camera, Vec2 screen) {
    if (!held.inTheWorld) {
        const RectTransform* rect = AsRect(held.part.Get());
        const Canvas* canvas = rect ? CanvasOf(held.part->GetObject()) : nullptr;
        held.inTheWorld = !rect || (canvas && canvas->Space() != CanvasSpace::Screen);
    }
    if (!*held.inTheWorld) return false;
    return !MayBeOnScreen(camera.WorldToScreenPoint(held.part->Position()), screen);
}

const std::vector<Rect>& DrawnParts::Drawn() const {
    Refresh();
    return _drawn;
}

const std::vector<Ref<Transform>>& DrawnParts::Shown() const {
    Refresh();
    return _drawnParts;
}

const std::vector<Vec2>& DrawnParts::Anchors(const Camera& camera) const {
    // Asked by every mark, sign, bubble and word near the player, each frame.
    const std::int64_t frame = GetClock().FrameCount();
    Lens lens = LensOf(camera);
    if (_anchorsFrame == frame && _anchorsLens == lens) return _anchors;
    _anchors.clear();
    for (const Held& held : _parts) {
        if (!held.part) continue;
        const Vec3 at = camera.WorldToScreenPoint(held.part->Position());
        if (at.z > 0) _anchors.emplace_back(at);
    }
    _anchorsFrame = frame;
    _anchorsLens = lens;
    return _anchors;
}

bool DrawnParts::AnyNear(const Rect& area) const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const float far = camera->PixelSize().y / 2;
    return std::ranges::any_of(Anchors(*camera), [&](const Vec2& at) {
        return at.x > area.min.x - far && at.x < area.max.x + far && at.y > area.min.y - far && at.y < area.max.y + far;
    });
}

const std::vector<bool>& DrawnParts::GivingWay() const {
    Refresh();
    return _givingWay;
}

ScreenLayout::ScreenLayout()
    : _covers(&MeasureCover), _marks(&MeasureMark, false, true), _figures(&MeasureMark, true) {}

DrawnParts& ScreenLayout::Parts(ScreenPartKind kind) {
    if (kind == ScreenPartKind::ScreenCover) return _covers;
    return kind == ScreenPartKind::WorldMark ? _marks : _figures;
}

bool ScreenLayout::IsCounted(std::size_t mark, const Transform* but, bool givingWay) const {
    const Ref<Transform>& part = _marks.Shown()[mark];
    return part && (!but || !part->IsUnder(*but)) && (givingWay || !_marks.GivingWay()[mark]);
}

std::vector<Rect> ScreenLayout::Marks(const Transform* but, bool givingWay) const {
    const std::vector<Rect>& drawn = _marks.Drawn();
    std::vector<Rect> marks;
    marks.reserve(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (IsCounted(i, but, givingWay)) marks.push_back(drawn[i]);
    }
    return marks;
}

bool ScreenLayout::AnyMarkMeets(const Rect& area, const Transform* but, bool givingWay) const {
    const std::vector<Rect>& drawn = _marks.Drawn();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (Overlap(area, drawn[i]) && IsCounted(i, but, givingWay)) return true;
    }
    return false;
}

bool ScreenLayout::AnySignMeets(const Rect& area) const {
    return std::ranges::any_of(_signs, [&](const Ref<IPadSign>& sign) {
        if (!sign || !Overlap(area, sign->Area(true))) return false;
        const SceneObject& object = sign->SignObject();
        const auto* group = object.GetComponent<CanvasGroup>();
        return object.IsActiveInHierarchy() && (!group || group->Alpha() > 0);
    });
}

bool ScreenLayout::StandsOnASign(const Transform& topper) const {
    return std::ranges::any_of(_signs, [&](const Ref<IPadSign>& sign) { return sign && sign->Topper() == &topper; });
}

std::vector<IPadSign*> ScreenLayout::Signs() const {
    std::vector<IPadSign*> signs;
    for (const Ref<IPadSign>& sign : _signs) {
        if (sign) signs.push_back(sign.Get());
    }
    return signs;
}

void ScreenLayout::AddSign(IPadSign& sign) {
    if (std::ranges::find(_signs, &sign, &Ref<IPadSign>::Get) == _signs.end()) _signs.emplace_back(&sign);
}

void ScreenLayout::RemoveSign(IPadSign& sign) {
    std::erase_if(_signs, [&](const Ref<IPadSign>& held) { return !held || held.Get() == &sign; });
}

}  // namespace Norvane::Kestro
