#include "game/progression/alerts/alert_views.h"

#include "game/contracts/menu_constants.h"
#include "game/contracts/menus.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/progression/alerts/alerts.h"
#include "game/shell/production/deposit_behaviours.h"
#include "game/shell/production/zones.h"
#include "platform/animation/animator.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "ui_framework/buttons/buttons.h"

namespace Norvane::Kestro {
namespace {

/// How far in from either end of the bubble's lower edge its tail stops, clear of the rounded corner.
constexpr float kTailCorner = 14;

}  // namespace

void KestroAnimatorAlertView::Fields(FieldList& field) {
    AnimatorAlertView::Fields(field);
    field("_requirementsBehaviour", _requirementsBehaviour);
}

void KestroAnimatorAlertView::Show() {
    if (_isShown || (_requirementsBehaviour && !_requirementsBehaviour->AllRequirementsAreSatisfied())) return;
    AnimatorAlertView::Show();
    _isShown = true;
}

void KestroAnimatorAlertView::Hide() {
    if (std::exchange(_isShown, false)) AnimatorAlertView::Hide();
}

void UpgradeAlertView::Fields(FieldList& field) {
    KestroAnimatorAlertView::Fields(field);
    field("_upgradeButton", _upgradeButton);
    field("_upgradeType", _upgradeType);
    field("_zoneBehaviour", _zoneBehaviour);
    field("_deposit", _deposit);
}

void UpgradeAlertView::InjectDependencies(Injector& inject) {
    inject(_uiSystem);
}

void UpgradeAlertView::InitializeComponent() {
    _upgradeButton->Initialize();
    _clicked = _upgradeButton->onClick.Connect({this, &UpgradeAlertView::OpenUpgrades});
}

std::vector<std::string> UpgradeAlertView::GetUpgradeTypes() {
    return MenuConstants::GetUpgradeTypes();
}

void UpgradeAlertView::OpenUpgrades() {
    auto& menu = Require(_uiSystem->FindController<IUpgradesMenuController>(MenuConstants::UPGRADES));
    menu.SetData(UpgradedId(), _upgradeType);
    if (menu.CanShow()) _uiSystem->ShowMenu(MenuConstants::UPGRADES);
}

std::optional<std::string> UpgradeAlertView::UpgradedId() const {
    if (_upgradeType == MenuConstants::UPGRADES_TYPE_CONVERTER) {
        return Require(_zoneBehaviour->Controller()).Model()->Id();
    }
    if (_upgradeType == MenuConstants::UPGRADES_TYPE_DEPOSIT) return Require(_deposit->Deposit()).Id();
    return std::nullopt;
}

void BubbleAlertView::Fields(FieldList& field) {
    AnimatorTimedAlertView::Fields(field);
    field("_bubbleLabel", _bubbleLabel);
}

void BubbleAlertView::SetText(std::string text) {
    _bubbleLabel->SetText(std::move(text));
}

void BubbleAlertController::Show() {
    BaseTimedAlertController::Show();
    _view->SetText(Model().TypeEntityId());
}

void OnScreenBubble::Fields(FieldList& field) {
    field("_tail", _tail);
    field("_margin", _margin);
    field("_maxShift", _maxShift);
    field("_gap", _gap);
}

void OnScreenBubble::InjectDependencies(Injector& inject) {
    inject.Optional(_layout);
}

void OnScreenBubble::WhenEnabled() {
    if (!_home) _home = GetTransform().LocalPosition();
    _set = GetTransform().LocalPosition();
    _group = GetObject().GetComponent<CanvasGroup>();
    if (_tail && !_tailHome) _tailHome = _tail->AnchoredPosition();
    // After the layout has sized the bubble and the signs have found their places, before anything is drawn.
    _everyFrame = Runtime::Current().EveryFrame(FramePhase::Particles, [this] { Place(); });
}

void OnScreenBubble::WhenDisabled() {
    _everyFrame.Disconnect();
    _placed.reset();
    if (_home) GetTransform().SetLocalPosition(*_home);
    if (_tail && _tailHome) _tail->SetAnchoredPosition(*_tailHome);
    if (_group) _group->SetAlpha(1);
}

OnScreenBubble::InTheWay OnScreenBubble::WhatIsInTheWay(const Camera& camera, const Rect& reach) const {
    InTheWay way;
    if (!_layout) return way;
    // Only what lies within its reach, so that what moves elsewhere on the screen, as a bobbing arrow, does not have
    // it placed afresh.
    const auto add = [&](const std::vector<Rect>& others) {
        std::ranges::copy_if(others, std::back_inserter(way.all),
                             [&](const Rect& other) { return Overlap(other, reach); });
    };
    // It keeps off the signs and the arrows over them, the words and arrows drawn over the world, the labels placed
    // before it, and the HUD and the player's figure, in that order, so that each tier below is a part of the list.
    add(DrawnSigns(*_layout, camera));
    way.signs = way.all.size();
    add(_layout->Marks(&GetTransform()));
    way.marks = way.all.size() - way.signs;
    add(LabelsThisFrame());
    way.bubbles = way.all.size() - way.signs - way.marks;
    add(HudKeptOff(*_layout));
    const Vec2 speaker(camera.WorldToScreenPoint(GetTransform().Position()));
    if (_layout->IsNearTheFigure({speaker, speaker})) add(_layout->Figures());
    return way;
}

bool OnScreenBubble::IsAsPlaced(const Camera& camera) const {
    if (!_placed || !_placed->settled || _placed->version != GetTransform().Version() ||
        _placed->seen != LensOf(camera))
        return false;
    const RectTransform* rect = AsRect(&GetTransform());
    if (!rect || rect->LocalRect() != _placed->local) return false;
    if (_group && _group->Alpha() != _placed->alpha) return false;
    return !_tail || _tail->AnchoredPosition() == _placed->tail;
}

void OnScreenBubble::Place() {
    const Camera* camera = Camera::Main();
    // Placed again only once something that it was placed from has changed: the camera, where the bubble stands or its
    // size, or, while it shows, what is in its way. What was placed from the same is placed the same.
    if (camera && IsAsPlaced(*camera)) {
        if (_placed->hidden) return;
        InTheWay way = WhatIsInTheWay(*camera, _placed->reach);
        if (way == _placed->way) {
            if (_placed->drawn) LabelsThisFrame().push_back(*_placed->drawn);
            return;
        }
        PlaceAfresh(camera, &way);
    } else {
        PlaceAfresh(camera, nullptr);
    }
    _set = GetTransform().LocalPosition();
}

void OnScreenBubble::PlaceAfresh(const Camera* camera, InTheWay* measured) {
    _placed.reset();
    _keptOff = 0;
    Transform& transform = GetTransform();
    // Moved by something else since it was placed: that is where it stands now.
    if (_set && transform.LocalPosition() != *_set) _home = transform.LocalPosition();
    transform.SetLocalPosition(*_home);
    if (_tail && _tailHome) _tail->SetAnchoredPosition(*_tailHome);
    if (_group) _group->SetAlpha(1);
    const RectTransform* rect = AsRect(&transform);
    std::optional<Rect> drawn = camera && rect ? DrawnArea(*rect, *camera) : std::nullopt;
    if (!drawn || drawn->Size().x <= 0) return;
    // With the tail, which hangs below the paper: it slides only along the paper's lower edge, so where it stands
    // unmoved bounds all of it.
    if (_tail && _tail->GetObject().IsActiveInHierarchy()) {
        if (const auto tail = DrawnArea(*_tail, *camera))
            drawn = Rect{glm::min(drawn->min, tail->min), glm::max(drawn->max, tail->max)};
    }
    const Vec2 screen = camera->PixelSize();
    const float scale = screen.y / 960;
    const Rect room{Vec2(_margin * scale), screen - Vec2(_margin * scale)};
    const Vec2 inside = ShiftInto(*drawn, room);
    const Vec2 before = _shift;
    Placed placed{.seen = LensOf(*camera), .local = rect->LocalRect()};
    const auto keep = [&](bool hidden, std::optional<Rect> shown) {
        if (_group) _group->SetAlpha(hidden ? 0 : 1);
        placed.settled = _shift == before;
        placed.hidden = hidden;
        placed.drawn = shown;
        placed.version = transform.Version();
        placed.alpha = _group ? _group->Alpha() : 1;
        placed.tail = _tail ? _tail->AnchoredPosition() : Vec2(0);
        _placed = std::move(placed);
    };
    // Where the speaker has left the screen, the bubble goes with it, unseen, until it comes back in: nothing in its
    // way need be measured.
    const Vec3 speaker = camera->WorldToScreenPoint(transform.Position());
    if (inside != Vec2(0) && (speaker.x < 0 || speaker.y < 0 || speaker.x > screen.x || speaker.y > screen.y)) {
        _shift = inside;
        return keep(true, std::nullopt);
    }
    // It moves up or to a side where it can, and down where it must.
    const float within = glm::length(inside) + _maxShift * scale;
    // Nothing farther than its farthest shift, and the gap beyond it, can stand in its way.
    const Vec2 spare(within + _gap * scale + 1);
    placed.reach = drawn->Grown(spare);
    placed.way = measured ? std::move(*measured) : WhatIsInTheWay(*camera, placed.reach);
    const InTheWay& way = placed.way;
    std::optional<Vec2> found;
    for (const bool down : {false, true}) {
        found = ClearWay({*drawn, *drawn, way.all, {}, down}, room, within, _gap * scale, before);
        if (found) break;
    }
    // Nowhere in reach is clear of all: it hides for the moment rather than show over something else or under the HUD.
    if (!found) {
        _shift = inside;
        return keep(true, std::nullopt);
    }
    const Vec2 shift = *found;
    _shift = shift;
    _keptOff = glm::length(shift) - glm::length(inside);
    const Rect shown = drawn->Moved(shift);
    LabelsThisFrame().push_back(shown);
    if (shift == Vec2(0)) return keep(false, shown);
    transform.SetPosition(MovedOnScreen(*camera, transform.Position(), shift));
    const RectTransform* paper = _tail ? _tail->ParentRect() : nullptr;
    if (paper && _tailHome) {
        // The tail slides back as far as the bubble moved, short of the paper's rounded corners.
        const float unitsPerPixel = rect->LocalRect().Size().x / drawn->Size().x;
        const float reach =
            std::max(paper->LocalRect().Size().x / 2 - _tail->LocalRect().Size().x / 2 - kTailCorner, 0.0f);
        _tail->SetAnchoredPosition({std::clamp(_tailHome->x - shift.x * unitsPerPixel, -reach, reach), _tailHome->y});
    }
    keep(false, shown);
}

void PlayerLevelUpAlertView::Fields(FieldList& field) {
    field("_animator", _animator);
    field("_levelLabel", _levelLabel);
    field("_showDuration", _showDuration);
}

void PlayerLevelUpAlertView::Show(int level) {
    _levelLabel->SetText(std::to_string(level));
    StartRoutine(ShowForAWhile());
}

Routine PlayerLevelUpAlertView::ShowForAWhile() {
    // Overlapping shows leave a spare "Hide" behind, which would cut the next one short.
    _animator->ResetTrigger("Hide");
    _animator->SetTrigger("Show");
    co_await Seconds(_showDuration);
    _animator->ResetTrigger("Show");
    _animator->SetTrigger("Hide");
}

void SensorToAlertVisibilityAdapter::OnTagEntered(Zandor::ISensorDetectable&) {
    for (const auto& view : _alertView) view->Show();
}

void SensorToAlertVisibilityAdapter::OnTagExited(Zandor::ISensorDetectable&) {
    for (const auto& view : _alertView) view->Hide();
}

void TutorialAlertBehaviour::Fields(FieldList& field) {
    field("_requirementsBehaviour", _requirementsBehaviour);
    field("_usePivot", _usePivot);
    field("_pivot", _pivot);
    field("_cameraForcedDuration", _cameraForcedDuration);
}

void TutorialAlertBehaviour::InjectDependencies(Injector& inject) {
    inject(_tutorialUseCases);
}

void TutorialAlertBehaviour::InitializeComponent() {
    _idProvider = GetComponent<Zandor::IUniqueIdProvider>();
    StartDetached(CheckRequirementsNextFrame());
}

Routine TutorialAlertBehaviour::CheckRequirementsNextFrame() {
    co_await NextFrame();
    if (_requirementsBehaviour) _requirementsBehaviour->CheckAllRequirements(true);
}

void TutorialAlertBehaviour::OnAllRequirementsSatisfied() {
    Transform& position = _usePivot && _pivot ? *_pivot : GetTransform();
    _tutorialUseCases->TryCreateTutorialArrow(_idProvider->GetUniqueId(), _cameraForcedDuration, position);
}

void KeepsOffThePlayer::Fields(FieldList& field) {
    field("_lifted", _lifted);
    field("_reach", _reach);
    field("_gap", _gap);
    field("_maxClear", _maxClear);
    field("_givesWay", _givesWay);
    field("_yields", _yields);
}

void KeepsOffThePlayer::InjectDependencies(Injector& inject) {
    inject.Optional(_layout);
}

void KeepsOffThePlayer::WhenEnabled() {
    if (!_lifted) _lifted = &GetTransform();
    // After the animators and the camera, with the signs, before the bubbles and the words keep off it; one that
    // yields, once all the rest stand where they are drawn.
    _everyFrame =
        Runtime::Current().EveryFrame(_yields ? FramePhase::EndOfFrame : FramePhase::Layout, [this] { Lift(); });
}

void KeepsOffThePlayer::WhenDisabled() {
    _everyFrame.Disconnect();
    if (_lifted) Hide(*_lifted, false);
    if (_lifted && _set && _lifted->LocalPosition() == *_set) _lifted->SetLocalPosition(_home);
    _set.reset();
}

void KeepsOffThePlayer::Hide(Transform& lifted, bool hidden) {
    // Scaled by something else meanwhile: that is its scale now.
    constexpr float kHiddenScale = 1e-4f;
    if (_shownScale && lifted.LocalScale() != *_shownScale * kHiddenScale) _shownScale.reset();
    if (hidden == _shownScale.has_value()) return;
    if (hidden) {
        _shownScale = lifted.LocalScale();
        lifted.SetLocalScale(*_shownScale * kHiddenScale);
    } else {
        lifted.SetLocalScale(*_shownScale);
        _shownScale.reset();
    }
}

namespace {

/// Whether the sign shows, and so counts for what keeps off it.
bool Shows(const IPadSign& sign) {
    const SceneObject& object = sign.SignObject();
    const auto* group = object.GetComponent<CanvasGroup>();
    return object.IsActiveInHierarchy() && (!group || group->Alpha() > 0);
}

}  // namespace

bool KeepsOffThePlayer::IsClear(const Rect& drawn, bool nearTheFigure) const {
    const Vec2 screen = Runtime::Current().ScreenSize();
    if (drawn.min.x < 0 || drawn.min.y < 0 || drawn.max.x > screen.x || drawn.max.y > screen.y) return false;
    return MeetsNothingDrawn(*_layout, drawn, &GetTransform(), nearTheFigure);
}

float KeepsOffThePlayer::RiseOverTheFigure(const Rect& drawn) const {
    const float gap = _gap * Runtime::Current().ScreenSize().y / 960;
    float rise = 0;
    for (const Rect& figure : _layout->Figures()) {
        if (Overlap(drawn, figure)) rise = std::max(rise, figure.max.y + gap - drawn.min.y);
    }
    return rise;
}

std::optional<Vec2> KeepsOffThePlayer::ClearShift(const Rect& drawn, bool nearTheFigure) const {
    // Most marks stand clear: nothing else need be gathered for them.
    if (IsClear(drawn, nearTheFigure)) return Vec2(0);
    const Vec2 screen = Runtime::Current().ScreenSize();
    const float scale = screen.y / 960;
    std::vector<Rect> all = HudKeptOff(*_layout);
    if (nearTheFigure) std::ranges::copy(_layout->Figures(), std::back_inserter(all));
    std::ranges::copy(_layout->Marks(&GetTransform(), false), std::back_inserter(all));
    std::ranges::copy(LabelsThisFrame(), std::back_inserter(all));
    for (const IPadSign* sign : _layout->Signs()) {
        if (Shows(*sign)) all.push_back(sign->Area(true));
    }
    const Rect room{Vec2(1), screen - Vec2(1)};
    const float reach = _maxClear * scale, gap = _gap * scale;
    // No farther than that from where it stands, over the head of a figure that it is drawn on too, so that it still
    // reads as standing over its own place.
    return ClearWay({drawn, drawn, {}, all}, room, reach, gap, _shift);
}

void KeepsOffThePlayer::Lift() {
    Transform* lifted = _lifted.Get();
    const Camera* camera = Camera::Main();
    if (!lifted || !camera || !_layout) return;
    _moved = Vec2(0);
    // One that stands on a sign, as the arrow over the goal's, is placed by the sign, which keeps it off the player's
    // figure and all the rest with itself: lifted on its own, it would stand apart from the sign it points at.
    if (_layout->StandsOnASign(*lifted)) {
        Hide(*lifted, false);
        _set.reset();
        return;
    }
    // Moved by something else since it was lifted: that is where it stands now.
    if (!_set || lifted->LocalPosition() != *_set) _home = lifted->LocalPosition();
    // Where it is put back to be placed again, the rest of the frame counts it where it was drawn; where it stands
    // home already, they count it there without being measured now.
    if (lifted->LocalPosition() != _home || _shownScale) _layout->Measure();
    if (lifted->LocalPosition() != _home) lifted->SetLocalPosition(_home);
    _set = _home;
    Hide(*lifted, false);
    // One that shows nothing, as most do most of the time, has nothing to keep off: asked first, as it costs least.
    const RectTransform* rect = AsRect(lifted);
    if (!lifted->GetObject().IsActiveInHierarchy() || (!rect && !ShowsAModel(*lifted))) return;
    // Where it stands, and so, roughly, where it is drawn. A mark is small beside the screen: one that stands farther
    // off it than half its height, or behind the camera, is drawn wholly off it and meets nothing there, as most of a
    // busy city's are. The player's figure is not measured for one far from it.
    const Vec3 seen = camera->WorldToScreenPoint(lifted->Position());
    const Vec2 screen = camera->PixelSize();
    if (!MayBeOnScreen(seen, screen)) return;
    const Vec2 at(seen);
    const bool nearTheFigure = _layout->IsNearTheFigure({at, at}) && !_layout->Figures().empty();
    if (!nearTheFigure && !_givesWay && !_yields) return;
    // Where it is drawn: a sign on a canvas in the world, or a model.
    const std::optional<Rect> drawn = rect ? DrawnArea(*rect, *camera) : DrawnModels(*lifted, *camera);
    // One wholly off the screen meets nothing there.
    if (!drawn || !Overlap(*drawn, {Vec2(0), screen})) return;
    if (_yields) return Hide(*lifted, !IsClear(*drawn, nearTheFigure));
    std::optional<Vec2> shift;
    if (_givesWay) {
        shift = ClearShift(*drawn, nearTheFigure);
        if (!shift) return Hide(*lifted, true);
        _shift = *shift;
        LabelsThisFrame().push_back(drawn->Moved(*shift));
    } else {
        const float rise = RiseOverTheFigure(*drawn);
        if (rise <= 0 || rise > _reach * screen.y / 960) return;
        shift = Vec2(0, rise);
    }
    if (*shift == Vec2(0)) return;
    lifted->SetPosition(MovedOnScreen(*camera, lifted->Position(), *shift));
    _set = lifted->LocalPosition();
    _moved = *shift;
}

void RegisterAlertsTypes(TypeRegistry& types) {
    types.Add<KestroAnimatorAlertView, DepositFullAlertView, UpgradeAlertView, ExclamationAlertView, BubbleAlertView,
              OnScreenBubble, BubbleAlertController, PlayerLevelUpAlertView, SensorToAlertVisibilityAdapter,
              TutorialAlertBehaviour, KeepsOffThePlayer>();
}

}  // namespace Norvane::Kestro
