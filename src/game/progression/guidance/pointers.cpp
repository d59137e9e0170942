#include "game/progression/guidance/pointers.h"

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
#include "game/progression/guidance/targetables.h"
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

constexpr const char* kScreenPointerTween = "ScreenPointer";
constexpr const char* kUITween = "UI";
constexpr const char* kIsVisible = "IsVisible";
constexpr std::string_view kNextGoalArrow = "NEXT_GOAL:";
constexpr std::string_view kHintOwner = "NEXT_GOAL_HINT";
constexpr std::string_view kBringKey = "UI_GOAL_BRING_FORMAT";
constexpr std::string_view kBuyToolKey = "UI_GOAL_BUY_TOOL_FORMAT";
/// Followed by a product's id: its name as an amount of it, such as "logs".
constexpr std::string_view kSomeKeyPrefix = "UI_GOAL_SOME_";
constexpr std::string_view kPlayerToolPrefix = "PLAYER_";

/// Shows or hides the models under the object, which keep their place and size meanwhile.
void ShowModels(Transform* shown, bool isShown) {
    if (!shown) return;
    for (ModelRenderer* renderer : shown->GetObject().GetComponentsInChildren<ModelRenderer>(Inactive::Include))
        renderer->SetEnabled(isShown);
}

}  // namespace

void ScreenPointer::Fields(FieldList& field) {
    field("pointer", _pointer);
    field("canvas", _canvas);
    field("iconRect", _iconRect);
    field("pointFx", _pointFx);
}

void ScreenPointer::ShowOver(SceneObject* element, Vec2 offset, bool isStatic, Action onFinished) {
    if (!element) return Log::Error("Unable to show pointer over null object.");
    _element = element;
    _offset = offset;

    Tween::KillAllWithId(kScreenPointerTween);
    const Tween sequence = Tween::Sequence().WithId(kScreenPointerTween).WithTarget(this);
    if (_pointer->GetBool(kIsVisible)) {
        sequence.AppendCallback([this] { _pointer->SetBool(kIsVisible, false); }).AppendInterval(0.5f);
    }
    sequence.AppendCallback([this, isStatic, onFinished] {
        if (!_element) return;
        const Vec2 position = AimedPosition();
        RectOf(*_pointer).SetAnchoredPosition(position);
        RectOf(*_pointer).SetLocalScale({position.x > 0 ? -1 : 1, 1, 1});
        _pointer->SetBool("IsDynamic", !isStatic);
        _pointer->SetBool("IsStatic", isStatic);
        _pointer->SetBool("IsDrag", false);
        _pointer->SetBool(kIsVisible, true);
        if (onFinished) onFinished();
    });
}

void ScreenPointer::Hide() {
    Tween::KillAllWithId(kScreenPointerTween);
    _pointer->SetBool(kIsVisible, false);
}

void ScreenPointer::FixedUpdate() {
    if (_element) RectOf(*_pointer).SetAnchoredPosition(AimedPosition());
}

Vec2 ScreenPointer::AimedPosition() const {
    Transform& element = _element->GetTransform();
    const RectTransform* rect = AsRect(&element);
    const Vec3 middle = rect ? rect->TransformPoint(Vec3(rect->LocalRect().Center(), 0)) : element.Position();
    const Canvas* elementCanvas = CanvasOf(*_element);
    const Vec2 screen = WorldToScreenPoint(elementCanvas ? elementCanvas->WorldCamera() : Camera::Main(), middle);
    const Vec2 viewport = screen / Runtime::Current().ScreenSize();
    return (viewport - 0.5f) * RectOf(*_canvas).Size() + _offset;
}

ScreenPointerService::ScreenPointerService(Ref<ScreenPointer> pointer) : _pointer(std::move(pointer)) {
    _pointer->GetObject().SetActive(false);
}

void ScreenPointerService::ShowScreenPointer(SceneObject* element, Vec2 offset, bool isStatic, Action onFinished) {
    _hideSequence.Kill();
    _pointer->GetObject().SetActive(true);
    _pointer->ShowOver(element, offset, isStatic, std::move(onFinished));
}

void ScreenPointerService::HideScreenPointer(Action onFinished) {
    _hideSequence.Complete();
    _pointer->Hide();
    const auto deactivate = [pointer = _pointer, onFinished] {
        pointer->GetObject().SetActive(false);
        if (onFinished) onFinished();
    };
    _hideSequence = Tween::After(0.1f, deactivate, _pointer).WithId(kUITween);
}

void WorldPointer::Fields(FieldList& field) {
    field("animator", _animator);
    field("scaleMultiplier", _scaleMultiplier);
}

Tween WorldPointer::Restart() {
    _followingObject = nullptr;
    _offset = Vec3(0);
    _sequence.Kill();
    return _sequence = Tween::Sequence().WithId(kUITween).WithTarget(this).AppendInterval(1);
}

void WorldPointer::Show(Vec3 point, Action onFinished) {
    Restart().OnComplete(std::move(onFinished));
    PlaceAt(point);
    _animator->SetBool(kIsVisible, true);
}

void WorldPointer::Follow(Transform& object, Vec3 offset, Action onFinished) {
    Show(object.Position(), std::move(onFinished));
    _followingObject = object;
    _offset = offset;
}

void WorldPointer::Hide(Action onFinished) {
    Restart().AppendCallback([this] { GetObject().SetActive(false); }).OnComplete(std::move(onFinished));
    _animator->SetBool(kIsVisible, false);
}

void WorldPointer::Update() {
    if (_followingObject) PlaceAt(_followingObject->Position());
}

void WorldPointer::PlaceAt(Vec3 point) {
    constexpr float kTowardsCamera = 15;
    GetTransform().SetPosition(point - (_offset + kTowardsCamera * Require(Camera::Main()).GetTransform().Forward()));
}

WorldPointerService::WorldPointerService(Ref<WorldPointer> pointer) : _pointer(std::move(pointer)) {
    _pointer->GetObject().SetActive(false);
}

void WorldPointerService::ShowWorldPointer(Vec3 worldPoint, Action onFinished) {
    _pointer->GetObject().SetActive(true);
    _pointer->Show(worldPoint, std::move(onFinished));
}

void WorldPointerService::ShowWorldPointer(Transform& worldObject, Vec3 offset, Action onFinished) {
    _pointer->GetObject().SetActive(true);
    _pointer->Follow(worldObject, offset, std::move(onFinished));
}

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

Transform* NextGoalPointer::FindSource(Transform& goal, bool isPad) {
    const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
    if (!player || !player->Deposit()) return nullptr;
    const auto stack = _depositsSystem->Find(player->Deposit()->Id());
    const auto carries = [&](std::string_view product) { return stack && stack->GetAmount(product) > 0; };
    std::vector<std::string> missing;
    if (isPad) {
        const auto areas = _priceAreaSystem->Find([&](Zandor::IPriceAreaController& area) {
            return area.Visual() && &area.Visual()->GetSceneObject().GetTransform() == &goal;
        });
        if (areas.empty()) return nullptr;
        const Zandor::IPriceAreaModel& model = *areas.front()->Model();
        for (const auto& requirement : model.StaticModel()->Requirements()) {
            if (requirement.ProductID == kMoneyProduct || model.GetRemainigAmount(requirement.ProductID) <= 0) continue;
            // One that the player carries can be paid now.
            if (carries(requirement.ProductID)) return nullptr;
            missing.push_back(requirement.ProductID);
        }
        _fetchAt = &goal;
    } else {
        // A stand takes whatever is carried; with empty hands, the nearest tree or rock gives something to sell.
        const auto stands = GetScenes().FindComponents<RecyclingSensorEventsEmitter>();
        const auto stand = std::ranges::find_if(stands, [&](const RecyclingSensorEventsEmitter* stand) {
            const Vec3 apart = stand->GetTransform().Position() - goal.Position();
            return glm::length(Vec2(apart.x, apart.z)) < 4;
        });
        if (stand == stands.end() || !stack || stack->GetTotalAmount() > 0) return nullptr;
        // An arrow over a tree or a rock is where the goods come from already.
        const auto spotsUnder = _spotsSystem->Find([&](Zandor::IFarmingSpotController& spot) {
            if (!spot.Visual()) return false;
            const Vec3 apart = spot.Visual()->GetTransform().Position() - goal.Position();
            return glm::length(Vec2(apart.x, apart.z)) < 2;
        });
        if (!spotsUnder.empty()) return nullptr;
        _fetchAt = &(*stand)->GetTransform();
        for (const auto& spot : _spotsSystem->Find([](Zandor::IFarmingSpotController& spot) {
                 return spot.State() == Zandor::eFarmingSpotState::ACTIVE;
             })) {
            if (!std::ranges::count(missing, spot->Model().StaticModel().ProductId()))
                missing.push_back(spot->Model().StaticModel().ProductId());
        }
    }
    const Vec3 from = player->GetPosition(Zandor::ICharacterPositions::CENTER);
    const Ref<ICharacterStats> stats = AsKestroCharacter(*player).Stats();
    const Look look{from, carries, [&](std::string_view tool) { return stats && stats->HasPurchasedTool(tool); }};
    Source best;
    for (const std::string& product : missing) {
        if (Source source = SourceOf(product, look, 0); source.place && source.distance < best.distance) {
            best = source;
            _fetching = product;
        }
    }
    _fetchingFrom = best.id;
    _buyingTool = best.tool;
    _gives = best.gives.empty() ? _fetching : best.gives;
    return best.place;
}

Transform& NextGoalPointer::SpotRoot(const Zandor::IFarmingSpotController& spot) {
    // Not the look, which shrinks to nothing when the spot is worked out and grows back.
    Transform& look = spot.Visual()->GetTransform();
    auto* root = look.GetObject().GetComponentInParents<FarmingSpotGroupBehaviour>();
    return root ? root->GetTransform() : look;
}

NextGoalPointer::Source NextGoalPointer::SourceOf(const std::string& product, const Look& look, int depth) const {
    Source best;
    const auto consider = [&](Transform& place, std::string id) {
        if (const float distance = glm::distance(place.Position(), look.from); distance < best.distance)
            best = {&place, std::move(id), {}, {}, distance};
    };
    const auto keep = [&](const Source& source) {
        if (source.place && source.distance < best.distance) best = source;
    };
    // Only a spot that a tool of the player's works; of the others, the tool that would.
    std::vector<std::string> toolsLacked;
    for (const auto& spot : _spotsSystem->Find([&](Zandor::IFarmingSpotController& spot) {
             return spot.State() == Zandor::eFarmingSpotState::ACTIVE &&
                    spot.Model().StaticModel().ProductId() == product && spot.Visual() &&
                    spot.Visual()->GetTransform().GetObject().IsActiveInHierarchy();
         })) {
        const std::string& tool = spot->Model().StaticModel().ToolType();
        if (look.works(tool)) {
            consider(SpotRoot(*spot), spot->Model().Id());
        } else if (!std::ranges::count(toolsLacked, tool)) {
            toolsLacked.push_back(tool);
        }
    }
    // A built machine that makes it: at its exit while it holds some or the machine is fed; else at the entry, with
    // what the player carries for it, or where that comes from.
    constexpr int kLongestChain = 3;
    for (const auto& zone : _zonesSystem->Zones()) {
        const IZoneConversor* machine = ConversorOf(*zone);
        if (!machine || zone->Model()->Status() != Zandor::eZoneStatus::BUILT) continue;
        for (const std::string& exitId : machine->GetExitDeposits()) {
            const auto exit = _depositsSystem->Find(exitId);
            if (!exit || !exit->AllowsProduct(product) || !exit->VisualDataProvider()) continue;
            Transform& exitPlace = exit->VisualDataProvider()->GetDepositTransform();
            if (exit->GetAmount(product) > 0) {
                consider(exitPlace, exitId);
                continue;
            }
            for (const std::string& entryId : machine->GetEntryDepositsForExitDeposit(exitId)) {
                const auto entry = _depositsSystem->Find(entryId);
                if (!entry || !entry->VisualDataProvider()) continue;
                Transform& entryPlace = entry->VisualDataProvider()->GetDepositTransform();
                const auto& fed = entry->AllowedProducts();
                if (std::ranges::any_of(fed, look.carries)) {
                    consider(entryPlace, entryId);
                } else if (entry->GetTotalAmount() > 0) {
                    consider(exitPlace, exitId);
                } else if (depth < kLongestChain) {
                    for (const std::string& feed : fed) keep(SourceOf(feed, look, depth + 1));
                }
            }
        }
    }
    // Nothing that the player can work gives it: the way leads to the bench that sells the tool, once it is on sale
    // and can be paid, or else to the coins for it.
    if (best.place || depth > 0) return best;
    for (const std::string& type : toolsLacked) keep(ToolSource(type, look));
    return best;
}

NextGoalPointer::Source NextGoalPointer::ToolSource(const std::string& toolType, const Look& look) const {
    const std::string toolId = fmt::format("{}{}", kPlayerToolPrefix, toolType);
    if (!_toolsSystem->Find(toolId) || !_toolQueries->AllRequirementFulfilled(toolId)) return {};
    Transform* bench = nullptr;
    for (const std::string& name : _toolBenches) {
        const SceneObject* object = GetScenes().FindObject(name);
        const auto* ring = object ? object->GetComponentInChildren<Zandor::SensorBehaviour>() : nullptr;
        if (ring) bench = &ring->GetTransform();
        if (bench) break;
    }
    if (!bench) return {};
    if (_toolPurchases->CanPurchaseLevelUp(toolId))
        return {bench, bench->GetObject().Name(), toolId, {}, glm::distance(bench->Position(), look.from)};
    // Coins come from the stand, for whatever is carried; with empty hands, from what can be worked and sold there.
    const auto stands = GetScenes().FindComponents<RecyclingSensorEventsEmitter>();
    const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
    const auto stack = player && player->Deposit() ? _depositsSystem->Find(player->Deposit()->Id()) : nullptr;
    if (!stands.empty() && stack && stack->GetTotalAmount() > 0) {
        Transform& stand = stands.front()->GetTransform();
        return {&stand,
                stand.GetObject().Name(),
                {},
                std::string(kMoneyProduct),
                glm::distance(stand.Position(), look.from)};
    }
    Source best;
    for (const auto& spot : _spotsSystem->Find([&](Zandor::IFarmingSpotController& spot) {
             return spot.State() == Zandor::eFarmingSpotState::ACTIVE && spot.Visual() &&
                    spot.Visual()->GetTransform().GetObject().IsActiveInHierarchy() &&
                    look.works(spot.Model().StaticModel().ToolType());
         })) {
        Transform& place = SpotRoot(*spot);
        if (const float distance = glm::distance(place.Position(), look.from); distance < best.distance)
            best = {&place, spot->Model().Id(), {}, std::string(kMoneyProduct), distance};
    }
    return best;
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

std::optional<Vec2> NextGoalPointer::PointerOnScreen() const {
    if (!_target) return std::nullopt;
    if (_fromEdge) {
        const auto corners = _edgeArrow->WorldCorners();
        return Vec2(corners[0] + corners[2]) * 0.5f;
    }
    // A sign that does not show, or is not whole on screen, no longer tells where it stands.
    if (_sign && _target.Get() == _pointedAt.Get() && _sign->SignObject().IsActiveInHierarchy() &&
        _sign->IsOnScreen()) {
        const Rect area = _sign->Area(false);
        return Vec2(area.Center().x, area.max.y);
    }
    const Camera* camera = Camera::Main();
    return camera ? std::optional(Vec2(camera->WorldToScreenPoint(_target->Position()))) : std::nullopt;
}

bool NextGoalPointer::IsInView(const Transform& place) const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Vec3 seen = camera->WorldToScreenPoint(place.Position());
    if (seen.z <= 0) return false;
    const Vec2 point(seen);
    const Vec2 screen = Runtime::Current().ScreenSize();
    if (point.x < 0 || point.y < 0 || point.x > screen.x || point.y > screen.y) return false;
    if (_layout && !_layout->IsClear({point, point + Vec2(1)})) return false;
    if (&place != _pointedAt.Get()) return true;
    // An arrow that stands free over its place, as over a tree or a machine, must show whole, clear of the HUD, once it
    // has popped up; with a few pixels to spare, as it bobs.
    if (!_sign || !_sign->SignObject().IsActiveInHierarchy()) {
        const Transform* arrow = PadArrow();
        const Transform* content = arrow ? arrow->Find("Content") : nullptr;
        if (!content || content->LocalScale().y < 0.99f) return true;
        const auto drawn = DrawnModels(*arrow, *camera);
        const float spare = 6 * screen.y / 960;
        return !drawn || !_layout || _layout->IsClear({drawn->min - spare, drawn->max + spare});
    }
    // A pad's sign must show whole, with the arrow over it, clear of the HUD.
    return _sign->IsOnScreen() && (!_layout || _layout->IsClear(_sign->Area(true)));
}

Vec2 NextGoalPointer::EdgePoint(Vec2 from, Vec2 towards, Vec2 half) const {
    const Vec2 screen = RectOf(*_canvas).Size();
    const Vec2 low = Vec2(_clearView.x, _clearView.y) * screen + half;
    const Vec2 high = Vec2(_clearView.z, _clearView.w) * screen - half;
    from = glm::clamp(from, low, high);
    // Where the ray from the player leaves the border.
    float reach = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(towards[axis]) < 1e-4f) continue;
        const float edge = towards[axis] > 0 ? high[axis] : low[axis];
        reach = std::min(reach, (edge - from[axis]) / towards[axis]);
    }
    return from + towards * std::max(reach, 0.0f);
}

void NextGoalPointer::PlaceEdgeArrow(Transform* target, bool isCovered) {
    const Camera* camera = Camera::Main();
    _fromEdge = target && camera && !IsInView(*target);
    if (_fromEdge) {
        const Vec2 canvas = RectOf(*_canvas).Size();
        const Vec2 pixels = camera->PixelSize();
        const Vec2 toCanvas = canvas / pixels;
        const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
        const Vec3 feet =
            player ? player->GetPosition(Zandor::ICharacterPositions::CENTER) : camera->GetTransform().Position();
        const Vec3 playerSeen = camera->WorldToScreenPoint(feet);
        const Vec3 seen = camera->WorldToScreenPoint(target->Position());
        const Vec2 from = Vec2(playerSeen) * toCanvas;
        // Mirrored when the goal is behind the camera.
        Vec2 towards = (seen.z > 0 ? Vec2(seen) * toCanvas - from : from - Vec2(seen) * toCanvas);
        if (glm::length(towards) < 1e-3f) towards = Vec2(0, -1);
        towards = glm::normalize(towards);
        const Vec2 half = 0.5f * _edgeArrow->Size();
        // What it must leave clear, in canvas units: the signs, the HUD and the player.
        std::vector<Rect> keepClear;
        std::size_t signsEnd = 0, hudEnd = 0;
        if (_layout) {
            for (const IPadSign* sign : _layout->Signs())
                // While the edge arrow shows, no arrow stands on a sign.
                if (sign->SignObject().IsActiveInHierarchy()) keepClear.push_back(sign->Area(false));
            signsEnd = keepClear.size();
            for (const Rect& cover : _layout->Covered()) keepClear.push_back(cover);
            hudEnd = keepClear.size();
        }
        const Vec2 head(camera->WorldToScreenPoint(feet + Vec3(0, 2.2f, 0)));
        const float playerWidth = 0.35f * std::abs(head.y - playerSeen.y);
        keepClear.push_back({Vec2(std::min(head.x, playerSeen.x) - playerWidth, std::min(head.y, playerSeen.y)),
                             Vec2(std::max(head.x, playerSeen.x) + playerWidth, std::max(head.y, playerSeen.y))});
        // With a few units to spare, for what bobs or fades in and out.
        constexpr float kSpare = 4;
        for (Rect& area : keepClear) area = {area.min * toCanvas - kSpare, area.max * toCanvas + kSpare};
        // Where no place is clear of all, the player gives first, then the HUD; never the signs.
        std::size_t kept = keepClear.size();
        const auto isClear = [&](Vec2 at) {
            const Rect arrow{at - half, at + half};
            return std::none_of(keepClear.begin(), keepClear.begin() + static_cast<std::ptrdiff_t>(kept),
                                [&](const Rect& area) { return Overlap(arrow, area); });
        };
        // On the line towards the goal, or turned as little as will find it a clear place on the border; failing
        // that, a step or more in from the border, back towards the player.
        const auto firstClear = [&]() -> std::optional<Vec2> {
            constexpr int kTurns = 12, kStepsIn = 6;
            for (int stepsIn = 0; stepsIn <= kStepsIn; ++stepsIn) {
                for (int turn = 0; turn <= kTurns; ++turn) {
                    const int step = (turn + 1) / 2;
                    const float angle = glm::radians(7.5f * static_cast<float>(step) * (turn % 2 ? 1.0f : -1.0f));
                    const Vec2 turned{towards.x * std::cos(angle) - towards.y * std::sin(angle),
                                      towards.x * std::sin(angle) + towards.y * std::cos(angle)};
                    Vec2 candidate = EdgePoint(from, turned, half) - turned * (half.x * static_cast<float>(stepsIn));
                    if (isClear(candidate)) return candidate;
                }
            }
            return std::nullopt;
        };
        std::optional<Vec2> clear = firstClear();
        for (const std::size_t fewer : {hudEnd, signsEnd}) {
            if (clear) break;
            kept = fewer;
            clear = firstClear();
        }
        const Vec2 edge = clear.value_or(EdgePoint(from, towards, half));
        _edgeArrow->SetAnchoredPosition(edge - 0.5f * canvas);
        const Vec2 aim = seen.z > 0 ? Vec2(seen) * toCanvas - edge : towards;
        Transform& tip = _edgeTip ? *_edgeTip : *_edgeArrow;
        tip.SetLocalRotation(AngleAxis(glm::degrees(std::atan2(aim.y, aim.x)), Vec3(0, 0, 1)));
    }
    constexpr float kFadeSeconds = 0.25f;
    const float step = GetClock().DeltaTime() / kFadeSeconds;
    const float alpha = _edgeArrowGroup->Alpha();
    _edgeArrowGroup->SetAlpha(_fromEdge && !isCovered ? alpha + step : alpha - step);
}

void FocusObject::Fields(FieldList& field) {
    field("mask", _mask);
    field("horizontalPadding", _horizontalPadding);
    field("verticalPadding", _verticalPadding);
}

void FocusObject::Methods(MethodList& method) {
    method.With<std::string>("Show", [this](std::string name) { Show(name); });
    method("Hide", [this] { Hide(); });
}

void FocusObject::Show(std::string_view objectName) {
    const SceneObject* object = GetScenes().FindObject(objectName);
    if (!object) return Log::Info("Gameobject with name {} not found. Is the gameobject active in scene?", objectName);
    const RectTransform* rect = AsRect(&object->GetTransform());
    if (!rect) return Log::Info("No RectTransform found in the gameobject {}", objectName);
    GetObject().SetActive(true);
    _mask->SetPosition(rect->Position());
    _mask->SetSize(rect->Size() + 2.0f * Vec2(_horizontalPadding, _verticalPadding));
}

void PointersUseCases::InjectDependencies(Injector& inject) {
    inject(_targetableSystem, _screenPointer, _worldPointer);
}

void PointersUseCases::PointOnElement(std::string_view targetId, Vec3 offset, int type) {
    Transform* target = _targetableSystem->HasTarget(targetId) ? FindTarget(targetId) : nullptr;
    if (RectTransform* rect = AsRect(target)) {
        PointToInterface(*rect, Vec2(offset), type, nullptr);
    } else if (target) {
        PointToWorld(*target, offset, nullptr);
    }
}

void PointersUseCases::HidePointers(const Action& callback) {
    _screenPointer->HideScreenPointer(callback);
    _worldPointer->HideWorldPointer(callback);
}

Transform* PointersUseCases::FindTarget(std::string_view targetName) const {
    if (const ITargetable* target = _targetableSystem->GetTarget(targetName)) return &target->GetTransform();
    const SceneObject* namesake = GetScenes().FindObject(targetName);
    return namesake ? &namesake->GetTransform() : nullptr;
}

void PointersUseCases::PointToInterface(RectTransform& target, Vec2 offset, int type, Action callback) {
    _screenPointer->ShowScreenPointer(&target.GetObject(), offset, type != 0, std::move(callback));
}

void PointersUseCases::PointToWorld(Transform& target, Vec3 offset, Action callback) {
    _worldPointer->ShowWorldPointer(target.Position() + offset, std::move(callback));
}

void PointersShortcuts::Methods(MethodList& method) {
    method("ShowPointer", [this] { ShowPointer(); });
    method("HiderPointer", [this] { HiderPointer(); });
}

void PointersShortcuts::InjectDependencies(Injector& inject) {
    inject(_targetableSystem, _useCases);
}

std::vector<std::string> PointersShortcuts::GetTargetables() const {
    return _targetableSystem->Targetables();
}

void PointersUseCasesInstaller::Install(Container& container) {
    container.Single<PointersUseCases>();
}

void PointersModuleInstaller::Install(Container& container) {
    InstallLayers<PointersDomainInstaller, PointersServicesInstaller, PointersUseCasesInstaller>(container);
}

void Pointers::PointersModuleInstaller::Fields(FieldList& field) {
    field("screenPointer", _screenPointer);
    field("worldPointer", _worldPointer);
}

void Pointers::PointersModuleInstaller::InstallBindings(Container& container) {
    InstallLayers<Pointers::PointersDomainInstaller, Pointers::PointersServicesInstaller,
                  Pointers::PointersUseCasesInstaller>(container);
    container.SingleFrom<ScreenPointerService, IScreenPointerService>(
        [pointer = _screenPointer](Container&) { return std::make_shared<ScreenPointerService>(pointer); });
    container.SingleFrom<WorldPointerService, IWorldPointerService>(
        [pointer = _worldPointer](Container&) { return std::make_shared<WorldPointerService>(pointer); });
}

void RegisterPointersTypes(TypeRegistry& types) {
    types.Add<ScreenPointer, WorldPointer, NextGoalPointer, CutoutMaskUI, FocusObject, PointersShortcuts>();
    types.AddAs<Pointers::PointersModuleInstaller>("PointersModuleInstaller");
}

}  // namespace Norvane::Kestro
