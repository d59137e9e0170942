#include "game/progression/guidance/next_goal_pointer.h"

#include "framework/core/price_areas/price_areas.h"
#include "framework/world/characters/characters.h"
#include "framework/world/products/products.h"
#include "framework/world/sensors/sensors.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/ui_system.h"
#include "game/progression/alerts/alerts.h"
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

namespace Norvane::Kestro {

namespace {

constexpr std::string_view kNextGoalArrow = "NEXT_GOAL:";
constexpr std::string_view kHintOwner = "NEXT_GOAL_HINT";
constexpr std::string_view kBringKey = "UI_GOAL_BRING_FORMAT";
constexpr std::string_view kBuyToolKey = "UI_GOAL_BUY_TOOL_FORMAT";
constexpr std::string_view kCollectCoinsKey = "UI_GOAL_COLLECT_COINS";
constexpr std::string_view kSellKey = "UI_GOAL_SELL";
constexpr std::string_view kGetToSellKey = "UI_GOAL_GET_TO_SELL_FORMAT";
constexpr std::string_view kGetToMakeKey = "UI_GOAL_GET_TO_MAKE_FORMAT";
constexpr std::string_view kFeedKey = "UI_GOAL_FEED_FORMAT";
/// Followed by a product's id: its name as an amount of it, such as "logs".
constexpr std::string_view kSomeKeyPrefix = "UI_GOAL_SOME_";

/// How far apart two places stand on the ground.
float ApartOnGround(Vec3 one, Vec3 other) {
    return glm::distance(OnGround(one), OnGround(other));
}

/// Whether the arrow stands over a tree or a rock, which is where the goods come from already.
bool IsOverSpot(const RouteCity& city, const Transform& arrow) {
    constexpr float kOverSpot = 2;
    return std::ranges::any_of(
        city.spots, [&](const RouteCity::Spot& spot) { return ApartOnGround(spot.at, arrow.Position()) < kOverSpot; });
}

/// Whether the arrow, drawn at `drawn` as it is now, popping up or whole, lies on the player's figure or on what it
/// carries.
bool IsOnTheFigure(const IScreenLayout* layout, const Transform* arrow, const std::optional<Rect>& drawn) {
    if (!layout || !arrow || !drawn || !arrow->GetObject().IsActiveInHierarchy()) return false;
    return std::ranges::any_of(layout->Figures(), [&](const Rect& figure) { return Overlap(*drawn, figure); });
}

/// Whether the step is a pallet or a machine's entry or exit, flat on the ground: an arrow as high over it as over a
/// tree would stand over the machine behind it, on screen, and point at its roof.
bool IsOnTheGround(const RouteStep& step) {
    using Kind = RouteStep::Kind;
    return step.kind == Kind::Exit || step.kind == Kind::Entry || step.kind == Kind::Pallet;
}

/// Whether the arrow has popped up whole, rather than growing in or shrinking away.
bool IsPoppedUp(const Transform& arrow) {
    const Transform* content = arrow.Find("Content");
    return !content || content->LocalScale().y >= 0.99f;
}

/// Where the sign counts what stands on it, at its full size: the room over its top edge.
Rect TopperArea(const IPadSign& sign) {
    const Rect whole = sign.Area(true), own = sign.Area(false);
    return {Vec2(whole.min.x, std::max(own.max.y, whole.min.y)), whole.max};
}

/// Whether the arrow on the sign cannot point down at it where the player sees it so: it would lie on the player's
/// figure, as over the pad the player stands on, whether or not the sign itself has found a place clear of them; or
/// the sign has moved farther off its pad than a short move, as up over the head of a player who stands before it,
/// where the arrow over it would point at the player.
bool IsTopperAway(const IScreenLayout* layout, const IPadSign& sign, bool wasAway) {
    if (!sign.Topper()) return false;
    // The sign's short moves: off what else is drawn there, and in from the edge of the screen. Gone farther, it
    // carries the arrow again only once well back within them, for a sign that sways to and fro across the limit
    // would have the arrow grow and shrink on it, half shown all the while.
    constexpr float kShortMove = 40 + 24 + 1, kWellBack = 12;
    const float scale = Runtime::Current().ScreenSize().y / 960;
    if (glm::distance(sign.Tip(), sign.HomeTip()) > (wasAway ? kShortMove - kWellBack : kShortMove) * scale)
        return true;
    if (!layout) return false;
    const Rect topper = TopperArea(sign);
    return std::ranges::any_of(layout->Figures(), [&](const Rect& figure) { return Overlap(topper, figure); });
}

/// The part of the place that carries the arrow, such as the root that the arrow's pool put it under; none when the
/// arrow does not stand under the place.
const Transform* BranchUnder(const Transform& place, const Transform* arrow) {
    for (const Transform* at = arrow; at; at = at->Parent()) {
        if (at->Parent() == &place) return at;
    }
    return nullptr;
}

/// The trigger that takes a player at the place: its own, one of its children's, or, as a pad's beside the pad's look,
/// one of its siblings'; the first that its object declares, as a pallet's before the wider one that only shows its
/// counts. Null where there is none.
Zandor::SensorBehaviour* TriggerOf(const Transform& place) {
    if (auto* own = place.GetObject().GetComponent<Zandor::SensorBehaviour>()) return own;
    for (const Transform* owner : {&place, static_cast<const Transform*>(place.Parent())}) {
        for (const Transform* child : owner ? owner->Children() : std::vector<Transform*>()) {
            if (auto* sensor = child->GetObject().GetComponent<Zandor::SensorBehaviour>()) return sensor;
        }
    }
    return nullptr;
}

/// Whether the trigger holds what `belongs` says of.
template <class Belongs>
bool Holds(const Zandor::SensorBehaviour* trigger, const Belongs& belongs) {
    if (!trigger || !trigger->Sensor() || !trigger->GetObject().IsActiveInHierarchy()) return false;
    return std::ranges::any_of(trigger->Sensor()->DetectablesInside(), belongs);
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

void NextGoalPointer::EnterCity(const void* city) {
    _city = city;
    _secondsInCity = 0;
    _pictureOf.clear();
    _picture.Forget();
    _openPadsWatch.Forget();
    _lastStepsAt = -1;
}

void NextGoalPointer::LookUpLastSteps() {
    _lastStepsAt = _secondsInCity;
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
    _isWayWanted = _guideNeed.IsWanted(isFirstCity, _secondsInCity, _guideSeconds);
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
    // The open pads are judged again only once one has opened, closed or been paid into.
    if (isGuiding && (_openPadsWatch.Look(*_priceAreaSystem, GetClock().Time()) || !_hasOpenPads))
        way.pads = _openPadsWatch.Open().pads;
    if (!isGuiding) way.pads.clear();
    _hasOpenPads = isGuiding;
    way.player = _picture.Holdings();
    _customerRing = _vanRing = nullptr;
    way.isCityPaid = isGuiding && way.pads.empty() && FindLastSteps(_customerRing, _vanRing);
    way.customerRingShows = _customerRing;
    way.vanRingShows = _vanRing;
}

void NextGoalPointer::Guide() {
    const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
    _feet = player ? std::optional(player->GetPosition(Zandor::ICharacterPositions::CENTER)) : std::nullopt;
    const auto city = _citiesSystem->CurrentLoadedCity();
    if (city.get() != _city) EnterCity(city.get());
    _secondsInCity += GetClock().DeltaTime();
    const bool canPoint = city && !_cameraPointsSystem->AnyCameraTransitioning();
    const bool isGuiding = WantsWay() && canPoint;
    GatherWay(canPoint, isGuiding);
    const WayChoice chosen = ChooseWay(_way);
    using Kind = WayChoice::Kind;
    Transform* tutorialArrow = chosen.kind == Kind::TutorialArrow ? _shownTutorialArrows[chosen.index] : nullptr;
    Transform* customer = chosen.kind == Kind::Customer ? _orderCustomer.Get() : nullptr;
    const auto area = chosen.kind == Kind::Pad ? _openPadsWatch.Open().areas[chosen.index] : nullptr;
    Transform* priceArea = area ? &area->Visual()->GetSceneObject().GetTransform() : nullptr;
    Transform* lastStep = chosen.kind == Kind::VanRing        ? _vanRing
                          : chosen.kind == Kind::CustomerRing ? _customerRing
                                                              : nullptr;
    Transform* asksAt = nullptr;
    const std::optional<RouteGoal> goal = WhatItAsks(area.get(), tutorialArrow, asksAt);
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
    PointAt(source      ? source
            : priceArea ? priceArea
            : customer  ? customer
                        : lastStep,
            priceArea && !source             ? _arrowOffset
            : source && IsOnTheGround(*step) ? _groundArrowOffset
                                             : _sourceArrowOffset);
    _leadsTo = step ? step->id : customer ? customer->GetObject().Name() : _goalId;
    Hint(step ? asksAt : nullptr, step);
    ShowIcon(tutorialArrow && !source ? nullptr : priceArea, step);
    Transform* wayArrow = tutorialArrow && !source ? tutorialArrow : nullptr;
    _target = wayArrow ? wayArrow : _pointedAt.Get();
    // An arrow that stands free over its place, the pointer's own or the tutorial's that is the way, drawn over the
    // player who stands before it or at it, counts as out of view too: it hides, and the foot arrow leads the last
    // steps. So does the arrow over a sign that is drawn over the player, or that has gone far off its pad to clear
    // them. That arrow is measured once, as it is drawn, for both.
    const Camera* camera = Camera::Main();
    Transform* freeArrow = wayArrow ? wayArrow : FreeArrow();
    const std::optional<Rect> freeDrawn = freeArrow && camera ? DrawnModels(*freeArrow, *camera) : std::nullopt;
    const bool isOnTheFigure = IsOnTheFigure(_layout, freeArrow, freeDrawn);
    const bool isSignShown = _sign && _target.Get() == _pointedAt.Get() && _sign->SignObject().IsActiveInHierarchy();
    const bool isTopperAway = isSignShown && IsTopperAway(_layout, *_sign, _sign.Get() == _signAway.Get());
    _signAway = isTopperAway ? _sign.Get() : nullptr;
    _isOutOfView = _target && (!camera ||
                               !IsInView(*_target, camera->WorldToScreenPoint(_target->Position()), *camera,
                                         {freeArrow, freeDrawn}) ||
                               isOnTheFigure || isTopperAway);
    _wasInView = _isOutOfView ? nullptr : _target.Get();
    // One way at a time: every tutorial's arrow but the one that is the way waits while the pointer leads elsewhere,
    // as while the player must first fetch what a tutorial's goal asks for; and that one too while, popped up, it is
    // out of the clear view, as drawn over the player, in part off the screen or over the stick, for the foot arrow
    // leads then. One that pops up or shrinks away is the tutorial's to show or hide.
    std::vector<Transform*> muted;
    for (Transform* arrow : _shownTutorialArrows) {
        if (arrow && _target && (arrow != wayArrow || (_isOutOfView && IsPoppedUp(*arrow)))) muted.push_back(arrow);
    }
    Mute(std::move(muted));
    if (_sign) _sign->ShowTopper(!_isOutOfView);
    // Nor do both show for a place without a sign. The arrow keeps its place while hidden, so that whether it is in
    // view, or over the player, is judged from where it would be drawn.
    HideFreeArrow(_isOutOfView ? FreeArrow() : nullptr);
    // A menu over the world is what the player is busy with, and a shot shows the way itself.
    const bool isMenuUp =
        _ui && !_ui->MenusInStack().empty() && _ui->MenusInStack().front()->Id() != MenuConstants::MAIN_MENU;
    LeadFromFeet(isMenuUp || !canPoint, player.get());
}

Transform* NextGoalPointer::FindCustomer() {
    const OrderPointer order = _rotatingOrders->CurrentCityOrder();
    if (order.get() != _order) {
        _order = order.get();
        _orderCustomer = nullptr;
        for (OrderCustomerBehaviour* customer : GetScenes().FindComponents<OrderCustomerBehaviour>()) {
            if (customer->Order() == order) _orderCustomer = &customer->GetTransform();
        }
    }
    if (!order || !_orderCustomer) return nullptr;
    const IOrderModel& model = order->Model();
    if (!model.HasStarted() || model.IsCompleted() || model.HasExpiredTime()) return nullptr;
    const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
    const Ref<Zandor::ICharacterDepositAdapter> stack = player ? player->Deposit() : nullptr;
    RouteCounts wanted;
    bool carries = false;
    for (const auto& [product, amount] : model.StaticModel().OrderProducts) {
        const int* done = model.ProductsCompleted().Find(product);
        const int left = amount - (done ? *done : 0);
        if (left <= 0) continue;
        wanted[product] = left;
        carries = carries || (stack && stack->GetProductAmount(product) > 0);
    }
    if (!carries) return nullptr;
    _customerOrder = model.Id();
    _customerNeeds = std::move(wanted);
    return _orderCustomer.Get();
}

bool NextGoalPointer::FindLastSteps(Transform*& customerRing, Transform*& vanRing) {
    const auto left = _priceAreaSystem->Find([](Zandor::IPriceAreaController& area) {
        return area.Model()->CurrentStatus() != Zandor::EPriceAreaStatus::COMPLETED;
    });
    if (!left.empty()) return false;
    // Looked up once the city is finished, and again now and then while neither shows, for either may come later.
    constexpr float kLookAgainSeconds = 1;
    for (int look = 0; look < 2; ++look) {
        for (const Ref<Transform>& ring : _travelRings) {
            if (ring && ring->GetObject().IsActiveInHierarchy()) vanRing = ring.Get();
            if (vanRing) break;
        }
        if (_mainCustomer && _mainCustomer->GetObject().IsActiveInHierarchy()) customerRing = _mainCustomer.Get();
        if (vanRing || customerRing) return true;
        if (_lastStepsAt >= 0 && _secondsInCity - _lastStepsAt < kLookAgainSeconds) return true;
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
    constexpr float kOverPad = 2;
    for (const auto& pad : _openPadsWatch.Open().areas) {
        Transform& place = pad->Visual()->GetSceneObject().GetTransform();
        if (ApartOnGround(place.Position(), tutorialArrow->Position()) >= kOverPad) continue;
        at = &place;
        return GoalOf(*pad);
    }
    // The stands are known from the picture of the city, which the first goal in it may not have taken yet.
    if (_picture.NeedsTaking()) _picture.Take(_toolBenches);
    if (std::optional<RouteGoal> feed = EntryGoal(*tutorialArrow, at)) return feed;
    return StandGoal(*tutorialArrow, at);
}

std::optional<RouteGoal> NextGoalPointer::EntryGoal(const Transform& arrow, Transform*& entry) const {
    // A tutorial's arrow over a machine's entry, as over a new sawmill's, asks the player to feed it: with empty hands,
    // the way leads to where its goods come from.
    // The arrow stands where the tutorial's shot looks, over the machine rather than over its pallet.
    constexpr float kNearEntry = 4;
    const RouteCity& city = _picture.City();
    if (IsOverSpot(city, arrow)) return std::nullopt;
    for (const RouteCity::Line& line : city.lines) {
        for (const RouteCity::Pile& pile : line.entries) {
            if (pile.isFull || pile.takes.empty() || ApartOnGround(pile.at, arrow.Position()) >= kNearEntry) continue;
            entry = _picture.PlaceOf(pile.id);
            return RouteGoal{.needs = {{pile.takes.front(), 1}}};
        }
    }
    return std::nullopt;
}

RouteGoal NextGoalPointer::GoalOf(const Zandor::IPriceAreaController& area) {
    return RouteGoal{NeedsOf(*area.Model())};
}

std::optional<RouteGoal> NextGoalPointer::StandGoal(const Transform& arrow, Transform*& stand) const {
    const RouteCity& city = _picture.City();
    const auto near = std::ranges::find_if(
        city.stands, [&](const RouteCity::Place& place) { return ApartOnGround(place.at, arrow.Position()) < 4; });
    if (near == city.stands.end() || IsOverSpot(city, arrow)) return std::nullopt;
    stand = _picture.PlaceOf(near->id);
    return RouteGoal{.takesAnything = true};
}

const RouteStep* NextGoalPointer::Route(const RouteGoal& goal, const std::string& goalKey) {
    // A new goal may stand on what was just built; what was built rises a moment later, so it is looked at once more.
    constexpr float kLookAgainSeconds = 1.5f;
    bool changed = false;
    if (goalKey != _pictureOf || (_lookAgainAt > 0 && _secondsInCity >= _lookAgainAt) || _picture.NeedsTaking()) {
        _lookAgainAt = goalKey != _pictureOf ? _secondsInCity + kLookAgainSeconds : 0;
        _pictureOf = goalKey;
        _picture.Take(_toolBenches);
        changed = true;
    } else {
        changed = _picture.Refresh(_way.player);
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
    const auto some = [](std::string_view product) {
        return Localize(fmt::format("{}{}", kSomeKeyPrefix, product), LanguageConstants::SHEET_UI);
    };
    const auto say = [](std::string_view key, const auto&... words) {
        return fmt::format(fmt::runtime(Localize(key, LanguageConstants::SHEET_UI)), words...);
    };
    using Kind = RouteStep::Kind;
    switch (step.kind) {
        case Kind::Bench:
            return say(kBuyToolKey, Localize(fmt::format("{}_NAME", step.tool), LanguageConstants::SHEET_TOOLS));
        case Kind::Pallet: return say(kCollectCoinsKey);
        case Kind::Stand: return say(kSellKey);
        case Kind::Entry: return say(kFeedKey, some(step.brings), some(step.gives));
        default:
            if (step.toSell) return say(kGetToSellKey, some(step.gives));
            if (step.gives != step.fetching) return say(kGetToMakeKey, some(step.gives), some(step.fetching));
            return say(kBringKey, some(step.gives));
    }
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
    if (place == _pointedAt.Get() && (!place || _tutorialArrows->Arrow(_arrowKey))) return;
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

bool NextGoalPointer::IsInView(const Transform& place) const {
    const Camera* camera = Camera::Main();
    return camera && IsInView(place, camera->WorldToScreenPoint(place.Position()), *camera, {});
}

bool NextGoalPointer::IsInView(const Transform& place, Vec3 seen, const Camera& camera,
                               const MeasuredArrow& measured) const {
    if (seen.z <= 0) return false;
    static const std::vector<Rect> kNothing;
    const std::vector<Rect>& covers = _layout ? _layout->Covered() : kNothing;
    const Rect screen{Vec2(0), Runtime::Current().ScreenSize()};
    const Vec2 point(seen);
    if (!IsInClearView(Rect{point, point + Vec2(1)}, screen, covers)) return false;
    // An arrow that stands free over its place, as a tutorial's, or the pointer's own over a tree or a machine, must
    // show whole, clear of the HUD, once it has popped up; with a few pixels to spare, as it bobs, to come into view.
    // Once in view it stays while it shows whole and clear: at the edge of the screen, its bob seen in perspective
    // moves it a pixel or so across, and it would flip between the two arrows.
    const float spare = (&place == _wasInView.Get() ? 0 : 6) * screen.max.y / 960;
    const auto isArrowInView = [&](const Transform* arrow) {
        const Transform* content = arrow ? arrow->Find("Content") : nullptr;
        if (!content || content->LocalScale().y < 0.99f) return true;
        const auto drawn = arrow == measured.arrow ? measured.drawn : DrawnModels(*arrow, camera);
        return !drawn || IsInClearView(drawn->Grown(spare), screen, covers);
    };
    // A tutorial's arrow that has shrunk away, its models off, shows the player nothing, unless it is the one that
    // this pointer mutes while another way shows.
    if (&place != _pointedAt.Get()) return (IsMuted(place) || ShowsAModel(place)) && isArrowInView(&place);
    // What an arrow points at, under or touching a part of the HUD, reads as the button: it counts as covered.
    const float touching = 2 * screen.max.y / 960;
    if (!_sign || !_sign->SignObject().IsActiveInHierarchy()) {
        const Transform* arrow = PadArrow();
        if (!isArrowInView(arrow)) return false;
        const Transform* carrier = BranchUnder(place, arrow);
        const auto drawn = DrawnModels(place, camera, carrier);
        // The place may reach past the edge of the screen while the arrow over it shows whole: what of it is on
        // screen is what may touch the HUD.
        return !drawn || IsInClearView(Rect{glm::max(drawn->min, screen.min), glm::min(drawn->max, screen.max)}, screen,
                                       covers, touching);
    }
    // A pad's sign must show whole, with the arrow over it, clear of the HUD and not touching it; and no part of the
    // pad as drawn may lie under the HUD either, or the player looks for it in vain: unless it lies a short walk off,
    // where the player sees the sign and the arrow over it beside them, and its middle is clear.
    if (!_sign->IsOnScreen() || !IsInClearView(_sign->Area(true), screen, covers, touching)) return false;
    if (_feet && ApartOnGround(*_feet, place.Position()) <= kShortWalk) return true;
    const Transform* mark = place.Find("Content/Mark");
    const auto pad = mark && _layout ? DrawnModels(*mark, camera) : std::nullopt;
    return !pad || _layout->IsUncovered(*pad);
}

void NextGoalPointer::LeadFromFeet(bool isCovered, const Zandor::ICharacterController* player) {
    _wayOnFoot.reset();
    if (!_footArrow) return;
    if (!_feet || !player || !_target) _picture.ForgetWayOnFoot();
    if (!_feet || !player) return _footArrow->Lead(Vec3(0), std::nullopt, false, nullptr);
    const Vec3 feet = *_feet;
    const std::optional<Vec3> to =
        _target ? std::optional(_picture.NextOnFoot(feet, _target->Position())) : std::nullopt;
    _wayOnFoot = to;
    const bool isLeading = _isOutOfView || (to && *to != _target->Position());
    _footArrow->Lead(feet, to, isLeading && !isCovered && !IsAtTheStep(*player), _footIcon);
}

bool NextGoalPointer::IsAtTheStep(const Zandor::ICharacterController& player) {
    if (!_target) return false;
    if (_target.Get() != _sensedStep.Get()) {
        _sensedStep = _target;
        _stepSensor = TriggerOf(*_target);
    }
    const auto isPlayer = [&](Zandor::ISensorDetectable* inside) {
        return inside && Zandor::CharacterOf(*inside).get() == &player;
    };
    if (Holds(_stepSensor.Get(), isPlayer)) return true;
    // A tree or a rock has no trigger of its own: the player's tool reaches it.
    const Transform& body = player.GetTransform(Zandor::ICharacterPositions::CENTER);
    if (!_reach || (!_reach->GetTransform().IsUnder(body) &&
                    (!body.Parent() || !_reach->GetTransform().IsUnder(*body.Parent())))) {
        const Transform* reach = body.Find("FarmingSensor");
        if (!reach && body.Parent()) reach = body.Parent()->Find("FarmingSensor");
        _reach = reach ? reach->GetObject().GetComponent<Zandor::SensorBehaviour>() : nullptr;
    }
    return Holds(_reach.Get(), [&](Zandor::ISensorDetectable* inside) {
        return inside && inside->GetSceneObject().GetTransform().IsUnder(*_target);
    });
}

}  // namespace Norvane::Kestro
