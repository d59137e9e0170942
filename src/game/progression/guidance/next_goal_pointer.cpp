#include "game/progression/guidance/next_goal_pointer.h"

#include "framework/core/price_areas/price_areas.h"
#include "framework/core/zones/zones.h"
#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "framework/world/products/products.h"
#include "framework/world/sensors/sensors.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/ui_system.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/economy/main_customer.h"
#include "game/progression/guidance/camera_points.h"
#include "game/shell/characters/characters.h"
#include "game/shell/cities/cities.h"
#include "game/shell/cities/travel.h"
#include "game/shell/farming/farming_spots.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/production/selling.h"
#include "game/shell/production/zones.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/render/model_renderer.h"
#include "platform/text/localization.h"

namespace Norvane::Kestro {

namespace {

constexpr std::string_view kNextGoalArrow = "NEXT_GOAL:";
constexpr std::string_view kHintOwner = "NEXT_GOAL_HINT";
constexpr std::string_view kBringKey = "UI_GOAL_BRING_FORMAT";
constexpr std::string_view kBuyToolKey = "UI_GOAL_BUY_TOOL_FORMAT";
/// Followed by a product's id: its name as an amount of it, such as "logs".
constexpr std::string_view kSomeKeyPrefix = "UI_GOAL_SOME_";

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
    field("hintReach", _hintReach);
    field("hintOffset", _hintOffset);
    field("arrowSize", _arrowSize);
    field("arrowGap", _arrowGap);
    field("arrowDepth", _arrowDepth);
    field("clearView", _clearView);
    field("edgeArrow", _edgeArrow);
    field("edgeTip", _edgeTip);
    field("edgeIcon", _edgeIcon);
    field("edgeArrowGroup", _edgeArrowGroup);
    field("canvas", _canvas);
    field("toolBenches", _toolBenches);
    field("toolIcon", _toolIcon);
}

void NextGoalPointer::InjectDependencies(Injector& inject) {
    inject(_priceAreaSystem, _productsSystem, _spotsSystem, _charactersSystem, _depositsSystem, _zonesSystem,
           _citiesSystem, _cameraPointsSystem, _tutorialArrows, _alertsUseCases, _alertsSystem, _toolsSystem,
           _toolQueries, _toolPurchases);
    inject.Optional(_layout);
    inject.Optional(_ui);
}

void NextGoalPointer::WhenEnabled() {
    // Once the camera has moved and every sign has taken its place this frame, so that what it tells is what will be
    // drawn: a sign placed later in the same phase would be judged where it stood a frame ago.
    _everyFrame = Runtime::Current().EveryFrame(FramePhase::Particles, [this] { Guide(); });
}

void NextGoalPointer::Guide() {
    const auto city = _citiesSystem->CurrentLoadedCity();
    if (city.get() != _city) {
        _city = city.get();
        _secondsInCity = 0;
    }
    _secondsInCity += GetClock().DeltaTime();
    // The first city is where the player learns the game, so the way shows all through it.
    const bool isFirstCity = city && _citiesSystem->CurrentCityLevel() == 0;
    const bool isGuiding =
        city && (isFirstCity || _secondsInCity <= _guideSeconds) && !_cameraPointsSystem->AnyCameraTransitioning();
    // A tutorial's arrow in view is enough; of those out of view, the oldest is pointed at.
    const auto tutorialArrows = isGuiding ? _tutorialArrows->ShownArrowsBut(kNextGoalArrow) : std::vector<Transform*>();
    const auto inView = std::ranges::find_if(tutorialArrows, [this](Transform* arrow) { return IsInView(*arrow); });
    Transform* tutorialArrow = inView != tutorialArrows.end() ? *inView
                               : tutorialArrows.empty()       ? nullptr
                                                              : tutorialArrows.front();
    Transform* priceArea = isGuiding && !tutorialArrow ? FindPriceArea() : nullptr;
    // With every pad paid, the way leads on to the customer's rewards, and then to the van.
    Transform* lastStep = isGuiding && !tutorialArrow && !priceArea ? FindLastStep() : nullptr;
    _fetching.clear();
    _fetchingFrom.clear();
    _buyingTool.clear();
    _gives.clear();
    Transform* source = priceArea       ? FindSource(*priceArea, true)
                        : tutorialArrow ? FindSource(*tutorialArrow, false)
                                        : nullptr;
    PointAt(source      ? source
            : priceArea ? priceArea
                        : lastStep,
            priceArea && !source ? _arrowOffset : _sourceArrowOffset);
    const Transform* areaRoot = priceArea ? priceArea->Parent() : nullptr;
    _goalId = tutorialArrow ? _tutorialArrows->KeyOf(*tutorialArrow)
              : areaRoot    ? areaRoot->GetObject().Name()
              : lastStep    ? (lastStep->Parent() ? lastStep->Parent() : lastStep)->GetObject().Name()
                            : std::string();
    Hint(source ? _fetchAt.Get() : nullptr);
    ShowIcon(tutorialArrow && !source ? nullptr : priceArea);
    // One way at a time: while the player must first fetch what a tutorial's goal asks for, its arrow waits.
    Mute(source ? tutorialArrow : nullptr);
    _target = tutorialArrow && !source ? tutorialArrow : _pointedAt.Get();
    // A menu over the world is what the player is busy with.
    const bool isMenuUp =
        _ui && !_ui->MenusInStack().empty() && _ui->MenusInStack().front()->Id() != MenuConstants::MAIN_MENU;
    PlaceEdgeArrow(_target.Get(), isMenuUp);
    // The arrow over the sign stands there only while the sign is in the clear view; the edge arrow does otherwise.
    if (_sign) _sign->ShowTopper(!_fromEdge);
    // Nor do both show for a place without a sign. The arrow keeps its place while hidden, so that whether it is in
    // view is judged from where it would be drawn.
    HideFreeArrow(_fromEdge ? FreeArrow() : nullptr);
}

Transform* NextGoalPointer::FindPriceArea() const {
    for (const bool askingForMoney : {true, false}) {
        const auto areas = _priceAreaSystem->Find([askingForMoney](Zandor::IPriceAreaController& area) {
            if (area.Model()->CurrentStatus() != Zandor::EPriceAreaStatus::UNCOMPLETED) return false;
            if (!area.Visual() || !area.Visual()->GetSceneObject().IsActiveInHierarchy()) return false;
            const auto& price = area.Model()->StaticModel()->Requirements();
            return askingForMoney == (!price.empty() && price.front().ProductID == kMoneyProduct);
        });
        if (!areas.empty()) return &areas.front()->Visual()->GetSceneObject().GetTransform();
    }
    return nullptr;
}

Transform* NextGoalPointer::FindLastStep() const {
    const auto left = _priceAreaSystem->Find([](Zandor::IPriceAreaController& area) {
        return area.Model()->CurrentStatus() != Zandor::EPriceAreaStatus::COMPLETED;
    });
    if (!left.empty()) return nullptr;
    for (const TravelBehaviour* travel : GetScenes().FindComponents<TravelBehaviour>()) {
        if (Transform* ring = travel->GetTransform().Find("CameraZone");
            ring && ring->GetObject().IsActiveInHierarchy())
            return ring;
    }
    const auto* customer = GetScenes().FindComponent<CustomerSensorEventsEmitter>();
    return customer ? &customer->GetTransform() : nullptr;
}

void NextGoalPointer::Hint(const Transform* goal) {
    const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
    Transform* body = player ? &player->GetTransform(Zandor::ICharacterPositions::CENTER) : nullptr;
    // Said while the player stands at the goal with none of what it asks for.
    const auto apart = [&] {
        const Vec3 between = goal->Position() - body->Position();
        return glm::length(Vec2(between.x, between.z));
    };
    std::string text;
    if (goal && body && !_fetching.empty() && apart() < _hintReach) {
        const std::string format = Localize(_buyingTool.empty() ? kBringKey : kBuyToolKey, LanguageConstants::SHEET_UI);
        const std::string what =
            _buyingTool.empty() ? Localize(fmt::format("{}{}", kSomeKeyPrefix, _gives), LanguageConstants::SHEET_UI)
                                : Localize(fmt::format("{}_NAME", _buyingTool), LanguageConstants::SHEET_TOOLS);
        text = fmt::format(fmt::runtime(format), what);
    }
    // The bubble goes by itself after a while; it comes back for as long as the player stays.
    if (text == _hint && (text.empty() || !_alertsSystem->FindOwnerAlerts(kHintOwner).empty())) return;
    _hint = text;
    _alertsSystem->RemoveAllOwnerAlerts(kHintOwner);
    if (text.empty() || !body) return;
    if (auto* bubble = _alertsUseCases->ShowAlert(*body, AlertTypes::kBubble, text, kHintOwner))
        PlaceAlert(*bubble, *body, _hintOffset);
}

void NextGoalPointer::Mute(Transform* arrow) {
    if (arrow == _muted.Get()) return;
    ShowModels(_muted.Get(), true);
    _muted = arrow;
    ShowModels(arrow, false);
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

Routine NextGoalPointer::ShowAfter(Ref<Transform> arrow, float after) {
    co_await Seconds(after);
    ShowModels(arrow.Get(), true);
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
        StartDetached(ShowAfter(std::exchange(_hiddenArrow, nullptr), hiding));
    if (_sign) StartRoutine(LetGo(std::exchange(_sign, nullptr), leavingArrow, hiding));
    _pointedAt = place;
    if (!place) return;
    _arrowKey = fmt::format("{}{}", kNextGoalArrow, place->GetObject().Path());
    Zandor::IAlertController& arrow = _tutorialArrows->CreateArrowAlert(_arrowKey, *place, offset);
    // A pooled arrow keeps its size in the world when it is put under a place, and so would carry a growing tree's
    // scale to whatever takes it next; it takes the place's own scale instead.
    if (Transform* root = arrow.View().GetSceneObject().GetTransform().Parent()) root->SetLocalScale(Vec3(1));
    // Nor its hidden models, should it come back before it was shown again.
    ShowModels(&arrow.View().GetSceneObject().GetTransform(), true);
    // On the pad's sign; at the offset from a place without one.
    _sign = place->GetObject().GetComponentInChildren<IPadSign>(Inactive::Include);
    if (_sign) _sign->Carry(&arrow.View().GetSceneObject().GetTransform(), _arrowSize, _arrowGap, _arrowDepth);
}

void NextGoalPointer::ShowIcon(Transform* priceArea) {
    if (!_edgeIcon) return;
    // The pad's own icon, or that of the product to be fetched.
    std::shared_ptr<Sprite> sprite;
    if (const Transform* icon = priceArea ? priceArea->Find("Content/AreaIcon") : nullptr; icon && _fetching.empty()) {
        if (const auto* image = icon->GetObject().GetComponent<Image>()) sprite = image->GetSprite();
    }
    if (!_buyingTool.empty()) {
        sprite = _toolIcon;
    } else if (!_gives.empty()) {
        sprite = _productsSystem->GetProduct(_gives).GetSprite();
    }
    if (sprite != _edgeIcon->GetSprite()) _edgeIcon->SetSprite(sprite);
    _edgeIcon->GetObject().SetActive(sprite != nullptr);
    // No empty disc.
    if (Transform* disc =
            _edgeIcon->GetTransform().Parent() ? _edgeIcon->GetTransform().Parent()->Find("Disc") : nullptr)
        disc->GetObject().SetActive(sprite != nullptr);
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

}  // namespace Norvane::Kestro
