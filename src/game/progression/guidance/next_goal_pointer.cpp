#include "game/progression/guidance/next_goal_pointer.h"

#include "framework/core/price_areas/price_areas.h"
#include "framework/world/characters/characters.h"
#include "framework/world/products/products.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/ui_system.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/alerts/keeps_off_the_player.h"
#include "game/progression/economy/main_customer.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/foot_arrow.h"
#include "game/progression/guidance/next_goal.h"
#include "game/progression/orders/order_customer.h"
#include "game/progression/orders/orders.h"
#include "game/shell/characters/characters.h"
#include "game/shell/cities/cities.h"
#include "game/shell/cities/travel.h"
#include "platform/camera/camera.h"
#include "platform/canvas/graphic.h"
#include "platform/physics/shape.h"
#include "platform/render/model_renderer.h"
#include "platform/text/localization.h"

#include <fmt/args.h>

namespace Norvane::Kestro {

namespace {

constexpr std::string_view kNextGoalArrow = "NEXT_GOAL:";
constexpr std::string_view kHintOwner = "NEXT_GOAL_HINT";
/// Followed by a product's id: its name as an amount of it, such as "logs".
constexpr std::string_view kSomeKeyPrefix = "UI_GOAL_SOME_";

/// Whether the arrow has popped up whole, rather than growing in or shrinking away.
bool IsPoppedUp(const Transform& arrow) {
    const Transform* content = arrow.Find("Content");
    return !content || content->LocalScale().y >= 0.99f;
}

/// What a pad still asks for, and where it stands.
RouteGoal GoalOf(const Zandor::IPriceAreaController& area) {
    return PadGoal(area);
}

/// Shows or hides the models under the object, which keep their place and size meanwhile.
void ShowModels(Transform* shown, bool isShown) {
    if (!shown) return;
    for (ModelRenderer* renderer : shown->GetObject().GetComponentsInChildren<ModelRenderer>(Inactive::Include))
        renderer->SetEnabled(isShown);
}

}  // namespace

void NextGoalPointer::Fields(FieldList& field) {
    field("guideSeconds", _guideSeconds);
    field("arrowOffset", _arrowOffset);
    field("sourceArrowOffset", _sourceArrowOffset);
    field("groundArrowOffset", _groundArrowOffset);
    field("hintReach", _hintReach);
    field("hintOffset", _hintOffset);
    field("arrowSize", _arrowSize);
    field("arrowGap", _arrowGap);
    field("arrowDepth", _arrowDepth);
    field("footArrow", _footArrow);
    field("toolBenches", _toolBenches);
    field("toolIcon", _toolIcon);
}

void NextGoalPointer::InjectDependencies(Injector& inject) {
    inject(_priceAreaSystem, _productsSystem, _charactersSystem, _citiesSystem, _cameraPointsSystem, _tutorialArrows,
           _alertsUseCases, _alertsSystem, _rotatingOrders);
    inject.Optional(_layout);
    inject.Optional(_ui);
    _picture.InjectDependencies(inject);
    _guideNeed.InjectDependencies(inject);
    _guideNeed.Listen(_picture.Changes());
}

void NextGoalPointer::WhenEnabled() {
    // Once the camera has moved and every sign has taken its place this frame, so that what it tells is what will be
    // drawn: a sign placed later in the same phase would be judged where it stood a frame ago.
    _everyFrame = Runtime::Current().EveryFrame(FramePhase::Particles, [this] { Guide(); });
}

void NextGoalPointer::EnterCity(const std::shared_ptr<ICityController>& city) {
    _city = city;
    _secondsInCity = 0;
    _pictureOf.clear();
    _picture.Forget();
    _openPadsWatch.Forget();
    _lastSteps.Forget();
    _readyLook.Forget();
}

void NextGoalPointer::LookUpLastSteps() {
    // Again now and then while neither shows, for either may come later.
    constexpr double kLookAgainSeconds = 1;
    _lastSteps.After(GetClock().Time(), kLookAgainSeconds);
    _travelRings.clear();
    for (const TravelBehaviour* travel : GetScenes().FindComponents<TravelBehaviour>(Inactive::Include)) {
        if (Transform* ring = travel->GetTransform().Find("CameraZone")) _travelRings.emplace_back(ring);
    }
    const auto* customer = GetScenes().FindComponent<CustomerSensorEventsEmitter>(Inactive::Include);
    _mainCustomer = customer ? &customer->GetTransform() : nullptr;
}

bool NextGoalPointer::WantsWay() {
    // The first city is where the player learns the game, so the way shows all through it.
    const bool isFirstCity = _citiesSystem->CurrentLoadedCity() && _citiesSystem->CurrentCityLevel() == 0;
    _isWayWanted = _guideNeed.IsWanted(isFirstCity, _secondsInCity, _guideSeconds, _way.player);
    return _isWayWanted;
}

void NextGoalPointer::GatherWay(bool canPoint, bool isGuiding) {
    WayInputs& way = _way;
    way.isWanted = isGuiding;
    way.canPoint = canPoint;
    // Gathered whenever the pointer can show the way, so that a tutorial's arrow waits while the way leads elsewhere,
    // as to an order's customer.
    _shownTutorialArrows = canPoint ? _tutorialArrows->ShownArrowsBut(kNextGoalArrow) : std::vector<Transform*>();
    way.tutorialArrowsInView.clear();
    for (Transform* arrow : _shownTutorialArrows) way.tutorialArrowsInView.push_back(IsInView(*arrow));
    way.customerWaits = canPoint && FindCustomer();
    way.bringsTheWholeOrder = way.customerWaits && CarriesAll(_customerNeeds, way.player.stack);
    // The open pads are taken again only once they have changed: one has opened, closed or been paid into.
    if (isGuiding) {
        _openPadsWatch.Look(*_priceAreaSystem, GetClock().Time());
        if (_padsOf != _openPadsWatch.Generation()) way.pads = _openPadsWatch.Open().pads;
        _padsOf = _openPadsWatch.Generation();
    } else {
        way.pads.clear();
        _padsOf.reset();
    }
    _customerRing = _vanRing = nullptr;
    way.isCityPaid = isGuiding && way.pads.empty() && FindLastSteps(_customerRing, _vanRing);
    way.customerRingShows = _customerRing;
    way.vanRingShows = _vanRing;
}

void NextGoalPointer::Guide() {
    const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
    _feet = player ? std::optional(player->GetPosition(Zandor::ICharacterPositions::CENTER)) : std::nullopt;
    const auto city = _citiesSystem->CurrentLoadedCity();
    if (city != _city.lock()) EnterCity(city);
    _secondsInCity += GetClock().DeltaTime();
    _isPictureFresh = _hasPictureChanged = false;
    const bool canPoint = city && !_cameraPointsSystem->AnyCameraTransitioning();
    _way.player = _picture.Holdings();
    const bool isGuiding = WantsWay() && canPoint;
    GatherWay(canPoint, isGuiding);
    Transform* wayArrow = Follow(ChooseWay(_way));
    JudgeView(wayArrow, player.get());
    MuteOthers(wayArrow);
    if (_sign) _sign->ShowTopper(!_isOutOfView);
    // Nor do both show for a place without a sign. The arrow keeps its place while hidden, so that whether it is in
    // view, or over the player, is judged from where it would be drawn.
    HideFreeArrow(_isOutOfView ? FreeArrow() : nullptr);
    // A menu over the world is what the player is busy with, and a shot shows the way itself.
    const bool isMenuUp =
        _ui && !_ui->MenusInStack().empty() && _ui->MenusInStack().front()->Id() != MenuConstants::MAIN_MENU;
    LeadFromFeet(isMenuUp || !canPoint, player.get());
}

Transform* NextGoalPointer::Follow(const WayChoice& chosen) {
    using Kind = WayChoice::Kind;
    Transform* tutorialArrow = chosen.kind == Kind::TutorialArrow ? _shownTutorialArrows[chosen.index] : nullptr;
    Transform* customer = chosen.kind == Kind::Customer ? _orderCustomer.Get() : nullptr;
    const auto area = chosen.kind == Kind::Pad ? _openPadsWatch.Open().areas[chosen.index] : nullptr;
    Transform* priceArea = area ? &area->Visual()->GetSceneObject().GetTransform() : nullptr;
    Transform* lastStep = chosen.kind == Kind::VanRing        ? _vanRing
                          : chosen.kind == Kind::CustomerRing ? _customerRing
                                                              : nullptr;
    Transform* asksAt = nullptr;
    std::optional<RouteGoal> goal = WhatItAsks(area.get(), tutorialArrow, asksAt);
    // A customer waits for what lies ready, where the player carries none of it yet: the way leads there first.
    if (customer && !CarriesAny(_customerNeeds, _way.player.stack)) {
        goal = RouteGoal{.needs = _customerNeeds, .at = customer->Position()};
        asksAt = customer;
    }
    _goalId = tutorialArrow ? _tutorialArrows->KeyOf(*tutorialArrow)
              : customer    ? _customerOrder
              : area        ? area->ID()
              : lastStep    ? (lastStep->Parent() ? lastStep->Parent() : lastStep)->GetObject().Name()
                            : std::string();
    _needs = customer ? _customerNeeds : goal && !goal->takesAnything ? goal->needs : RouteCounts();
    const RouteStep* step = goal ? Route(*goal, _goalId) : nullptr;
    Transform* source = step ? _picture.PlaceOf(step->id) : nullptr;
    if (!source) step = nullptr;
    _fetching = step ? step->fetching : std::string();
    _fetchingFrom = step ? step->id : std::string();
    const Aim aim = AimFor(chosen.kind, step);
    using Place = Aim::Place;
    // Over a customer, it stands over her ring, where the order is brought.
    const Vec3 offset = aim.offset == Aim::Offset::OverPad    ? _arrowOffset
                        : aim.offset == Aim::Offset::OnGround ? _groundArrowOffset
                                                              : _sourceArrowOffset;
    PointAt(aim.place == Place::Step       ? source
            : aim.place == Place::Pad      ? priceArea
            : aim.place == Place::Customer ? customer
            : aim.place == Place::LastStep ? lastStep
                                           : nullptr,
            aim.place == Place::Customer ? offset + RingOf(customer) : offset);
    _leadsTo = step ? step->id : customer ? customer->GetObject().Name() : _goalId;
    Hint(step ? asksAt : nullptr, step);
    ShowIcon(priceArea, step);
    Transform* wayArrow = aim.isTutorialArrow ? tutorialArrow : nullptr;
    _target = wayArrow ? wayArrow : _pointedAt.Get();
    return wayArrow;
}

void NextGoalPointer::MuteOthers(const Transform* wayArrow) {
    // One way at a time: every tutorial's arrow but the one that is the way waits while the pointer leads elsewhere,
    // as while the player must first fetch what a tutorial's goal asks for; and that one too while, popped up, it is
    // out of the clear view, as drawn over the player, in part off the screen or over the stick, for the foot arrow
    // leads then. One that pops up or shrinks away is the tutorial's to show or hide.
    std::vector<Transform*> muted;
    for (Transform* arrow : _shownTutorialArrows) {
        if (arrow && _target && (arrow != wayArrow || (_isOutOfView && IsPoppedUp(*arrow)))) muted.push_back(arrow);
    }
    Mute(std::move(muted));
}

Vec3 NextGoalPointer::RingOf(const Transform* customer) {
    const Transform* ring = customer ? customer->Find("Ring") : nullptr;
    return ring ? ring->Position() - customer->Position() : Vec3(0);
}

Transform* NextGoalPointer::FindCustomer() {
    const OrderPointer order = _rotatingOrders->CurrentCityOrder();
    if (order != _order.lock()) {
        _order = order;
        _orderCustomer = nullptr;
        for (OrderCustomerBehaviour* customer : GetScenes().FindComponents<OrderCustomerBehaviour>()) {
            if (customer->Order() == order) _orderCustomer = &customer->GetTransform();
        }
    }
    if (!order || !_orderCustomer) return nullptr;
    const IOrderModel& model = order->Model();
    const OrderSeen seen{.isRunning = model.HasStarted() && !model.IsCompleted() && !model.HasExpiredTime(),
                         .asked = model.StaticModel().OrderProducts,
                         .brought = model.ProductsCompleted()};
    static const RouteCity kNothingReady;
    std::optional<RouteCounts> wanted = WhatTheCustomerWaitsFor(seen, _way.player.stack, kNothingReady);
    // What lies ready in the city is looked at only while the order runs and nothing that it still asks is carried,
    // and a few times a second, where nothing else has looked this frame: the piles fill a unit at a time.
    if (!wanted && seen.isRunning) {
        constexpr double kLookEvery = 0.25;
        if (_readyLook.Due(GetClock().Time())) {
            _readyLook.After(GetClock().Time(), kLookEvery);
            LookAtCity();
        }
        wanted = WhatTheCustomerWaitsFor(seen, _way.player.stack, _picture.City());
    }
    if (!wanted) return nullptr;
    _customerOrder = model.Id();
    _customerNeeds = std::move(*wanted);
    return _orderCustomer.Get();
}

bool NextGoalPointer::FindLastSteps(Transform*& customerRing, Transform*& vanRing) {
    const auto left = _priceAreaSystem->Find([](Zandor::IPriceAreaController& area) {
        return area.Model()->CurrentStatus() != Zandor::EPriceAreaStatus::COMPLETED;
    });
    if (!left.empty()) return false;
    // Looked up once the city is finished, and again now and then while neither shows.
    for (int look = 0; look < 2; ++look) {
        for (const Ref<Transform>& ring : _travelRings) {
            if (ring && ring->GetObject().IsActiveInHierarchy()) vanRing = ring.Get();
            if (vanRing) break;
        }
        if (_mainCustomer && _mainCustomer->GetObject().IsActiveInHierarchy()) customerRing = _mainCustomer.Get();
        if (vanRing || customerRing) return true;
        if (!_lastSteps.Due(GetClock().Time())) return true;
        LookUpLastSteps();
    }
    return true;
}

std::optional<RouteGoal> NextGoalPointer::WhatItAsks(const Zandor::IPriceAreaController* area,
                                                     const Transform* tutorialArrow, Transform*& at) {
    if (area) {
        at = &area->Visual()->GetSceneObject().GetTransform();
        return GoalOf(*area);
    }
    if (!tutorialArrow) return std::nullopt;
    // A tutorial's arrow over a pad asks for what the pad does: of the open pads, gathered this frame, since a
    // tutorial's arrow is chosen only while the way is wanted.
    const auto& pads = _openPadsWatch.Open().areas;
    if (_padsAtOf != _openPadsWatch.Generation()) {
        _padsAtOf = _openPadsWatch.Generation();
        _padsAt.clear();
        for (const auto& pad : pads) _padsAt.push_back(pad->Visual()->GetSceneObject().GetTransform().Position());
    }
    if (const std::optional<std::size_t> under = PadUnderArrow(tutorialArrow->Position(), _padsAt)) {
        at = &pads[*under]->Visual()->GetSceneObject().GetTransform();
        return GoalOf(*pads[*under]);
    }
    // The entries and the stands are known from the picture of the city, which the first goal in it may not have
    // taken yet.
    LookAtCity();
    std::optional<ArrowGoal> asked = WhatTheArrowAsks(tutorialArrow->Position(), _picture.City());
    if (!asked) return std::nullopt;
    at = _picture.PlaceOf(asked->at);
    return std::move(asked->goal);
}

const RouteStep* NextGoalPointer::Route(const RouteGoal& goal, const std::string& goalKey) {
    // A new goal may stand on what was just built, which the picture looks at once more a moment later.
    bool changed = true;
    if (goalKey != _pictureOf) {
        _pictureOf = goalKey;
        _picture.TakeForNewGoal(_toolBenches);
        _isPictureFresh = _hasPictureChanged = true;
    } else {
        changed = LookAtCity();
    }
    // Nearest first, judged again once the player has walked a step or two from where it was: the coins' pallet and
    // the stand's ring, or two trees, stand only a few steps apart.
    constexpr float kWalkedOff = 1.5f;
    const Vec3 at = _picture.PlayerAt();
    if (changed || goal != _routedGoal || glm::distance(at, _routedFrom) > kWalkedOff) {
        _route = RouteTo(goal, _picture.City());
        _routedGoal = goal;
        _routedFrom = at;
    }
    return _route ? &*_route : nullptr;
}

bool NextGoalPointer::LookAtCity() {
    if (std::exchange(_isPictureFresh, true)) return _hasPictureChanged;
    if (_picture.NeedsTaking()) {
        _picture.Take(_toolBenches);
        return _hasPictureChanged = true;
    }
    return _hasPictureChanged = _picture.Refresh(_way.player);
}

void NextGoalPointer::Hint(const Transform* goal, const RouteStep* step) {
    const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
    Transform* body = player ? &player->GetTransform(Zandor::ICharacterPositions::CENTER) : nullptr;
    // Said while the player stands at the goal with none of what it asks for.
    const std::string text = goal && body && step && ApartOnGround(goal->Position(), body->Position()) < _hintReach
                                 ? HintText(*step)
                                 : std::string();
    // The bubble goes by itself after a while; it comes back for as long as the player stays.
    if (text == _hint && (text.empty() || !_alertsSystem->FindOwnerAlerts(kHintOwner).empty())) return;
    _hint = text;
    _alertsSystem->RemoveAllOwnerAlerts(kHintOwner);
    if (text.empty() || !body) return;
    if (auto* bubble = _alertsUseCases->ShowAlert(*body, AlertTypes::kBubble, text, kHintOwner))
        PlaceAlert(*bubble, *body, _hintOffset);
}

std::string NextGoalPointer::HintText(const RouteStep& step) {
    const HintWords words = HintFor(step);
    fmt::dynamic_format_arg_store<fmt::format_context> said;
    for (const std::string& product : words.some)
        said.push_back(Localize(fmt::format("{}{}", kSomeKeyPrefix, product), LanguageConstants::SHEET_UI));
    if (words.tool) said.push_back(Localize(fmt::format("{}_NAME", *words.tool), LanguageConstants::SHEET_TOOLS));
    return fmt::vformat(Localize(words.key, LanguageConstants::SHEET_UI), said);
}

void NextGoalPointer::Mute(std::vector<Transform*> arrows) {
    if (arrows.empty() && _muted.empty()) return;
    for (const Ref<Transform>& was : _muted) {
        if (was && std::ranges::find(arrows, was.Get()) == arrows.end()) ShowModels(was.Get(), true);
    }
    for (Transform* arrow : arrows) {
        if (!IsMuted(*arrow)) ShowModels(arrow, false);
    }
    _muted.assign(arrows.begin(), arrows.end());
}

bool NextGoalPointer::IsMuted(const Transform& arrow) const {
    return std::ranges::any_of(_muted, [&](const Ref<Transform>& muted) { return muted.Get() == &arrow; });
}

bool NextGoalPointer::HasRisen(const Transform& arrow) const {
    if (&arrow != _liftedArrow.Get()) {
        _liftedArrow = &arrow;
        const Transform* alert = arrow.Parent();
        _lift = alert ? alert->GetObject().GetComponent<KeepsOffThePlayer>() : nullptr;
    }
    return _lift && _lift->Moved() != Vec2(0);
}

Transform* NextGoalPointer::FreeArrow() const {
    const bool hasSign = _sign && _sign->SignObject().IsActiveInHierarchy();
    return !hasSign && _target && _target.Get() == _pointedAt.Get() ? PadArrow() : nullptr;
}

void NextGoalPointer::HideFreeArrow(Transform* arrow) {
    if (arrow == _hiddenArrow.Get()) return;
    ShowModels(_hiddenArrow.Get(), true);
    _hiddenArrow = arrow;
    ShowModels(arrow, false);
}

Routine NextGoalPointer::ShowAfter(Ref<Transform> arrow, float after, Ref<NextGoalPointer> pointer) {
    co_await Seconds(after);
    // Unless it has come back meanwhile and been hidden again.
    if (!pointer || arrow.Get() != pointer->_hiddenArrow.Get()) ShowModels(arrow.Get(), true);
}

void NextGoalPointer::PointAt(Transform* place, Vec3 offset) {
    if (Zandor::IAlertController* shown = _tutorialArrows->Arrow(_arrowKey);
        place == _pointedAt.Get() && (!place || shown)) {
        // The ring before a customer turns with her as she walks up. The arrow's root, which stood upright when the
        // arrow came, turns with her too, so the arrow is put where the ring now is in the world.
        if (place && offset != _pointedOffset && !_sign)
            shown->View().GetSceneObject().GetTransform().SetPosition(place->Position() + offset);
        _pointedOffset = offset;
        return;
    }
    _pointedOffset = offset;
    // Each place has an arrow of its own key, since a key that is being hidden keeps its arrow until it has gone.
    // The arrow that leaves stays on its sign while it hides, and only then is let go.
    const Zandor::IAlertController* leaving = _arrowKey.empty() ? nullptr : _tutorialArrows->Arrow(_arrowKey);
    const float hiding = leaving ? leaving->View().GetHideDuration() : 0;
    Transform* leavingArrow = leaving ? &leaving->View().GetSceneObject().GetTransform() : nullptr;
    if (!_arrowKey.empty()) _tutorialArrows->HideAndRemoveAlert(std::exchange(_arrowKey, {}));
    // A hidden arrow stays hidden while it goes, and shows again once it is let go, for whatever takes it next.
    if (leavingArrow && leavingArrow == _hiddenArrow.Get())
        StartDetached(ShowAfter(std::exchange(_hiddenArrow, nullptr), hiding, this));
    if (_sign) StartRoutine(LetGo(std::exchange(_sign, nullptr), leavingArrow, hiding));
    _pointedAt = place;
    if (!place) return;
    _arrowKey = fmt::format("{}{}", kNextGoalArrow, place->GetObject().Path());
    Zandor::IAlertController& arrow = _tutorialArrows->CreateArrowAlert(_arrowKey, *place, offset);
    // A pooled arrow keeps its size and turn in the world when it is put under a place, and so would carry a growing
    // tree's scale, or the lean and turn of a swaying one, to whatever takes it next: turned, its point no longer
    // stands over its base, and it leans into the sign under it. It takes the place's own scale instead, and stands
    // upright, as a new one does.
    if (Transform* root = arrow.View().GetSceneObject().GetTransform().Parent()) {
        root->SetLocalScale(Vec3(1));
        root->SetRotation(Quat(1, 0, 0, 0));
    }
    // Nor its hidden models, should it come back before it was shown again; and if it is the one kept hidden, as when
    // the way leaves a place and comes back to it while its arrow still goes, it is to be hidden anew.
    Transform& shown = arrow.View().GetSceneObject().GetTransform();
    ShowModels(&shown, true);
    if (&shown == _hiddenArrow.Get()) _hiddenArrow = nullptr;
    // On the pad's sign; at the offset from a place without one.
    _sign = place->GetObject().GetComponentInChildren<IPadSign>(Inactive::Include);
    if (_sign) _sign->Carry(&arrow.View().GetSceneObject().GetTransform(), _arrowSize, _arrowGap, _arrowDepth);
}

void NextGoalPointer::ShowIcon(Transform* priceArea, const RouteStep* step) {
    // The pad's own icon, or that of what is had first on the way.
    std::shared_ptr<Sprite> sprite;
    if (const Transform* icon = priceArea ? priceArea->Find("Content/AreaIcon") : nullptr; icon && !step) {
        if (const auto* image = icon->GetObject().GetComponent<Image>()) sprite = image->GetSprite();
    }
    if (step && step->kind == RouteStep::Kind::Bench) {
        sprite = _toolIcon;
    } else if (step) {
        sprite =
            _productsSystem->GetProduct(step->kind == RouteStep::Kind::Entry ? step->brings : step->gives).GetSprite();
    }
    _footIcon = std::move(sprite);
}

Routine NextGoalPointer::LetGo(Ref<IPadSign> sign, Ref<Transform> arrow, float after) {
    co_await Seconds(after);
    // Unless the sign carries another arrow by then.
    if (sign && sign->Topper() == arrow.Get()) sign->Carry(nullptr, Vec2(0), 0);
}

Transform* NextGoalPointer::PadArrow() const {
    const Zandor::IAlertController* arrow = _arrowKey.empty() ? nullptr : _tutorialArrows->Arrow(_arrowKey);
    return arrow ? &arrow->View().GetSceneObject().GetTransform() : nullptr;
}

std::optional<Vec2> NextGoalPointer::PointerOnScreen() const {
    const Camera* camera = Camera::Main();
    if (!_target || !camera) return std::nullopt;
    if (_isOutOfView && _footArrow && _footArrow->IsShown()) return Vec2(camera->WorldToScreenPoint(_footArrow->Tip()));
    // A sign that does not show, or is not whole on screen, no longer tells where it stands.
    if (_sign && _target.Get() == _pointedAt.Get() && _sign->SignObject().IsActiveInHierarchy() &&
        _sign->IsOnScreen()) {
        const Rect area = _sign->Area(false);
        return Vec2(area.Center().x, area.max.y);
    }
    return Vec2(camera->WorldToScreenPoint(_target->Position()));
}

void NextGoalPointer::LeadFromFeet(bool isCovered, const Zandor::ICharacterController* player) {
    if (!_footArrow) return;
    if (!_feet || !player) return _footArrow->Lead(Vec3(0), std::nullopt, false, nullptr);
    const Vec3 feet = *_feet;
    const std::optional<Vec3> to = _wayOnFoot;
    const bool isLeading = _isOutOfView || (to && *to != _target->Position());
    _footArrow->Lead(feet, to, isLeading && !isCovered && _atTheStep.IsAt(*_target, *player) == StepSensor::At::Away,
                     _footIcon, _target ? std::optional(_target->Position()) : std::nullopt);
}

}  // namespace Norvane::Kestro
