// Where the signs and the parts that keep their own space on screen are drawn.
#include "game/ui/game/screen_layout.h"

#include "game/contracts/screen_space.h"
#include "game/ui/game/screen_parts.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/frame_scratch.h"

namespace Norvane::Kestro {
namespace {

/// The counts other than the signs that the player reads where they stand: told this frame so far, and in the frame
/// before, in full.
struct Told {
    std::vector<CountStoodOn> before, now;
};
struct ToldStoodOn : FrameScratch<Told> {};
Told& ToldThisFrame() {
    return ThisFrame<ToldStoodOn>([](Told& told) {
        std::swap(told.before, told.now);
        told.now.clear();
    });
}

std::optional<Rect> MeasureCover(const Transform& cover, const Transform* /*leftOut*/, DrawnPieces& pieces) {
    const auto* rect = AsRect(&cover);
    if (!rect || !VisibleScreenPoint(cover.GetObject())) return std::nullopt;
    return pieces.Measure(*rect);
}

std::optional<Rect> MeasureMark(const Transform& mark, const Transform* leftOut, DrawnPieces& pieces) {
    return DrawnMark(mark, pieces.OwnGraphic(mark), leftOut);
}

/// Where the flat box is drawn: the bounds of its four corners, at its middle height, or `up` above and below it;
/// none while one lies behind the camera.
std::optional<Rect> DrawnFlat(const Transform& ring, const DrawnPieces::Flat& flat, const Camera& camera,
                              float up = 0) {
    const Mat4& world = ring.WorldMatrix();
    const Vec3 middle(world * Vec4(flat.middle, 1));
    const Vec3 across(world * Vec4(flat.reach.x, 0, 0, 0)), along(world * Vec4(0, 0, flat.reach.y, 0));
    const Vec3 rise(world * Vec4(0, up, 0, 0));
    std::optional<Rect> drawn;
    for (const Vec3& level : {middle - rise, middle + rise}) {
        for (const Vec3& corner :
             {level - across - along, level + across - along, level - across + along, level + across + along}) {
            const Vec3 seen = camera.WorldToScreenPoint(corner);
            if (seen.z <= camera.NearPlane()) return std::nullopt;
            const Vec2 at(seen);
            drawn = drawn ? Rect{glm::min(drawn->min, at), glm::max(drawn->max, at)} : Rect{at, at};
        }
        // A flat box is drawn whole by one level.
        if (up == 0) break;
    }
    return drawn;
}

/// Where the box of the models below the part is drawn, drawn again only once the camera or the part has moved;
/// none while nothing below it draws.
const std::optional<Rect>& DrawnBox(const Transform& part, DrawnPieces& pieces, bool flat) {
    static const std::optional<Rect> none;
    const Camera* camera = Camera::Main();
    if (!camera || !part.GetObject().IsActiveInHierarchy()) return none;
    DrawnPieces::Flat& box = pieces.FlatOf(part);
    if (std::ranges::none_of(box.renderers, [](const ModelRenderer* renderer) { return renderer->IsEnabled(); }))
        return none;
    const Lens lens = LensOf(*camera);
    if (box.lens != lens || box.version != part.Version()) {
        box.lens = lens;
        box.version = part.Version();
        box.drawn = DrawnFlat(part, box, *camera, flat ? 0 : box.rise);
    }
    return box.drawn;
}

/// A ring lies flat on the ground, and so is drawn as an ellipse: what counts as it is the rectangle inside that
/// ellipse, its middle and its picture, so that what keeps off it may stand over the empty corners of the box round
/// it and the ends of the rim. The ellipse is bounded on screen as the flat box of its models is: by the four corners
/// of that box, at its middle height, as the box's height is a few hundredths of its width.
std::optional<Rect> MeasureGround(const Transform& ring, const Transform* /*leftOut*/, DrawnPieces& pieces) {
    const std::optional<Rect>& drawn = DrawnBox(ring, pieces, true);
    // One shrunk to less than a pixel shows nothing.
    if (!drawn || (drawn->Size().x < 1 && drawn->Size().y < 1)) return std::nullopt;
    const Vec2 half = drawn->Size() * (IScreenLayout::kRingInside / 2);
    return Rect{drawn->Center() - half, drawn->Center() + half};
}

/// A person is drawn as a figure with its limbs below it, which an animator moves; a building is told by its content.
SightKind KindOfSight(const Transform& part) {
    if (const auto* sight = part.GetObject().GetComponent<InSight>(); sight && sight->IsBuilding())
        return SightKind::Building;
    // A person by the figure that an animator of it poses, its own or one within, as the visitor who pops up in her
    // ring is posed under the part that shows her.
    const std::vector<Animator*> animators = part.GetObject().GetComponentsInChildren<Animator>(Inactive::Include);
    const bool isPerson = std::ranges::any_of(
        animators, [](const Animator* animator) { return animator->GetTransform().Find("Figure") != nullptr; });
    return isPerson ? SightKind::Figure : SightKind::Place;
}

/// Whether the thing may be drawn on the screen, seen where it stands: a building, as large as a house, as far off it
/// as the screen is high, and anything else as far as `MayBeOnScreen` says.
bool MayShow(SightKind kind, Vec3 seen, Vec2 screen) {
    if (kind != SightKind::Building) return MayBeOnScreen(seen, screen);
    return seen.z > 0 && Rect{Vec2(0), screen}.Grown(Vec2(screen.y)).Contains(Vec2(seen));
}

/// How many frames the HUD's view of the people, pads, pallets and buildings holds: it stays faded for 0.15 s after
/// what it saw has gone, so that it need not read them every frame.
constexpr std::int64_t kHudSightFrames = 3;
/// The buildings, which hold still and are large, are read half as often: a building that comes under the HUD as the
/// camera moves reads through it a tenth of a second later at most.
constexpr std::int64_t kHudBuildingFrames = 6;
constexpr int kCells = 8;

}  // namespace

void SightList::Add(Transform& part) {
    _hudFrame = _buildingsFrame = -1;
    for (Kind& kind : _kinds) {
        const auto held = std::ranges::find(kind.held, &part, [](const Held& held) { return held.part.Get(); });
        if (held == kind.held.end()) continue;
        // Walked afresh, as what lies below may have changed while it was away.
        held->pieces = {};
        kind.frame = -1;
        return;
    }
    Kind& kind = _kinds[static_cast<std::size_t>(KindOfSight(part))];
    kind.held.push_back({Ref<Transform>(&part)});
    kind.frame = -1;
}

void SightList::Remove(Transform& part) {
    _hudFrame = _buildingsFrame = -1;
    for (Kind& kind : _kinds) {
        kind.frame = -1;
        std::erase_if(kind.held, [&](const Held& held) { return !held.part || held.part.Get() == &part; });
    }
}

const SightList::Kind& SightList::Refresh(SightKind of) const {
    const Kind& kind = _kinds[static_cast<std::size_t>(of)];
    const std::int64_t frame = GetClock().FrameCount();
    if (kind.frame == frame) return kind;
    kind.frame = frame;
    kind.cells = 0;
    kind.seen.clear();
    _camera = Camera::Main();
    const Vec2 screen = _camera ? _camera->PixelSize() : Vec2(0);
    _grid = Rect{Vec2(0), screen}.Grown(Vec2(screen.y / 2));
    for (std::uint32_t i = 0; i < kind.held.size(); ++i) {
        const Held& held = kind.held[i];
        held.drawn.reset();
        // What does not show costs least, and is asked first.
        if (!_camera || !held.part || !held.part->GetObject().IsActiveInHierarchy()) continue;
        const Vec3 seen = _camera->WorldToScreenPoint(held.part->Position());
        if (!MayShow(of, seen, screen)) continue;
        held.at = Vec2(seen);
        kind.seen.push_back(i);
        const glm::ivec2 cell = CellOf(held.at);
        kind.cells |= std::uint64_t{1} << (cell.y * kCells + cell.x);
    }
    return kind;
}

glm::ivec2 SightList::CellOf(Vec2 at) const {
    const Vec2 size = _grid.Size() / static_cast<float>(kCells);
    if (size.x <= 0 || size.y <= 0) return glm::ivec2(0);
    return glm::clamp(glm::ivec2(glm::floor((at - _grid.min) / size)), glm::ivec2(0), glm::ivec2(kCells - 1));
}

std::uint64_t SightList::CellsOf(const Rect& area) const {
    const glm::ivec2 low = CellOf(area.min), high = CellOf(area.max);
    const std::uint64_t row = ((std::uint64_t{1} << (high.x + 1)) - 1) & ~((std::uint64_t{1} << low.x) - 1);
    std::uint64_t cells = 0;
    for (int y = low.y; y <= high.y; ++y) cells |= row << (y * kCells);
    return cells;
}

const std::optional<Rect>& SightList::DrawnOf(const Held& held, SightKind kind) const {
    if (held.drawn) return *held.drawn;
    // A person by the models of its figure as they are posed now; a pad, a pallet or a building, which holds still, by
    // the box round its models.
    std::optional<Rect> drawn =
        kind == SightKind::Figure ? DrawnModels(*held.part, *_camera) : DrawnBox(*held.part, held.pieces, false);
    // One shrunk to less than a pixel shows nothing.
    if (drawn && drawn->Size().x < 1 && drawn->Size().y < 1) drawn.reset();
    return held.drawn.emplace(drawn);
}

std::span<const Rect> SightList::ForTheHud() const {
    const std::int64_t frame = GetClock().FrameCount();
    const auto isHeld = [&](std::int64_t since, std::int64_t frames) {
        return since >= 0 && frame >= since && frame - since < frames;
    };
    if (isHeld(_hudFrame, kHudSightFrames)) return _hud;
    _hudFrame = frame;
    _hud.clear();
    for (const SightKind of : {SightKind::Figure, SightKind::Place}) {
        const Kind& kind = Refresh(of);
        for (const std::uint32_t i : kind.seen) {
            if (const std::optional<Rect>& drawn = DrawnOf(kind.held[i], of)) _hud.push_back(*drawn);
        }
    }
    if (!isHeld(_buildingsFrame, kHudBuildingFrames)) {
        _buildingsFrame = frame;
        _buildings.clear();
        const Kind& kind = Refresh(SightKind::Building);
        // A building seen close, as a house is once it is done, is drawn larger than the screen: what of it is drawn
        // on the screen counts, as none that stands partly behind the camera is measured at all.
        const Rect screen{Vec2(0), _camera ? _camera->PixelSize() : Vec2(0)};
        for (const std::uint32_t i : kind.seen) {
            if (const std::optional<Rect>& drawn = DrawnOf(kind.held[i], SightKind::Building))
                _buildings.push_back({glm::max(drawn->min, screen.min), glm::min(drawn->max, screen.max)});
        }
    }
    _hud.insert(_hud.end(), _buildings.begin(), _buildings.end());
    return _hud;
}

std::vector<Rect> SightList::But(SightKind of, const Transform& but, const Rect* standingIn) const {
    const Kind& kind = Refresh(of);
    std::vector<Rect> drawn;
    // Where none of them stands near, none is looked at one by one.
    if (kind.seen.empty() || (standingIn && (CellsOf(*standingIn) & kind.cells) == 0)) return drawn;
    for (const std::uint32_t i : kind.seen) {
        const Held& held = kind.held[i];
        if (standingIn && !standingIn->Contains(held.at)) continue;
        // The one that `but` belongs to, as the speaker or the carrier of a stack, stands beside its figure, under the
        // same parent.
        const Transform* owner = held.part->Parent() ? held.part->Parent() : held.part.Get();
        if (but.IsUnder(*owner) || held.part->IsUnder(but)) continue;
        const std::optional<Rect>& seen = DrawnOf(held, of);
        if (!seen) continue;
        // Grown once, where any is found at all.
        if (drawn.empty()) drawn.reserve(kind.seen.size());
        drawn.push_back(*seen);
    }
    return drawn;
}

ScreenLayout::ScreenLayout()
    : _covers(&MeasureCover),
      _marks(&MeasureMark, false, true),
      _figures(&MeasureMark, true),
      _ground(&MeasureGround, false, true) {}

void ScreenLayout::Add(ScreenPartKind kind, Transform& part, bool givesWay, const Transform* leftOut) {
    if (kind == ScreenPartKind::InSight) return _sights.Add(part);
    Parts(kind).Add(part, givesWay, leftOut);
}

void ScreenLayout::Remove(ScreenPartKind kind, Transform& part) {
    if (kind == ScreenPartKind::InSight) return _sights.Remove(part);
    Parts(kind).Remove(part);
}

DrawnParts& ScreenLayout::Parts(ScreenPartKind kind) {
    if (kind == ScreenPartKind::ScreenCover) return _covers;
    if (kind == ScreenPartKind::GroundMark) return _ground;
    return kind == ScreenPartKind::WorldMark ? _marks : _figures;
}

bool ScreenLayout::IsCounted(std::size_t mark, const Transform* but, bool givingWay) const {
    const Ref<Transform>& part = _marks.Shown()[mark];
    return part && (!but || !part->IsUnder(*but)) && (givingWay || !_marks.GivingWay()[mark]);
}

std::vector<Rect> ScreenLayout::Marks(const Transform* but, bool givingWay, const Rect* within) const {
    const std::vector<Rect>& drawn = _marks.Drawn();
    std::vector<Rect> marks;
    if (!within) marks.reserve(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        // Where it lies is asked first, as it is at hand.
        if ((!within || Overlap(drawn[i], *within)) && IsCounted(i, but, givingWay)) marks.push_back(drawn[i]);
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

std::vector<CountStoodOn> ScreenLayout::CountsStoodOn() const {
    // What is placed before a count in the frame keeps off where it was read in the frame before, until it tells again.
    const Told& told = ToldThisFrame();
    std::vector<CountStoodOn> counts = told.now;
    for (const CountStoodOn& was : told.before) {
        if (std::ranges::none_of(told.now, [&](const CountStoodOn& is) { return is.count == was.count; }))
            counts.push_back(was);
    }
    const float height = Runtime::Current().ScreenSize().y;
    for (const Ref<IPadSign>& sign : _signs) {
        if (!sign || !sign->IsStoodOn() || !sign->SignObject().IsActiveInHierarchy()) continue;
        const Rect read = sign->Area(false);
        const Rect home = read.Moved(sign->HomeTip() - sign->Tip());
        counts.push_back({&sign->SignObject(), read, home.Grown(AtScreenHeight(sign->ShortReach(), height))});
    }
    return counts;
}

void ScreenLayout::TellStoodOn(const CountStoodOn& count) {
    ToldThisFrame().now.push_back(count);
}

void ScreenLayout::AddSign(IPadSign& sign) {
    if (std::ranges::find(_signs, &sign, &Ref<IPadSign>::Get) == _signs.end()) _signs.emplace_back(&sign);
}

void ScreenLayout::RemoveSign(IPadSign& sign) {
    std::erase_if(_signs, [&](const Ref<IPadSign>& held) { return !held || held.Get() == &sign; });
}

}  // namespace Norvane::Kestro
