#include "game/shell/production/deposit_behaviours.h"

#include "framework/core/shared/utils.h"
#include "framework/world/characters/characters.h"
#include "framework/world/flying_products/flying_products.h"
#include "framework/world/products/products.h"
#include "game/contracts/number_utils.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/contracts/world_widgets.h"
#include "game/progression/economy/bonuses.h"
#include "game/shell/characters/characters.h"
#include "game/shell/game/audio_constants.h"
#include "game/shell/production/zones.h"
#include "kernel/audio/audio_services.h"
#include "platform/animation/animator.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/scene/frame_scratch.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Kestro {

using Zandor::ICharacterController;
using Zandor::IDepositController;
using Zandor::ISensorDetectable;

void KestroDepositBehaviour::Fields(FieldList& field) {
    field("_depositType", _depositType);
    field("_allowedProducts", _allowedProducts);
    field("_initialAmounts", _initialAmounts);
    field("_hasMaxAmount", _hasMaxAmount);
    field("_maxAmount", _maxAmount);
    field("_tagsAcceptedForAdd", _tagsAcceptedForAdd);
    field("_tagsAcceptedForSubstract", _tagsAcceptedForSubstract);
}

void KestroDepositBehaviour::InjectDependencies(Injector& inject) {
    inject(_depositsSystem, _flyingProductsSystem, _productsSystem, _characterTransactions);
}

void KestroDepositBehaviour::InitializeComponent() {
    const std::string id = GetObject().RequireComponent<Zandor::IUniqueIdProvider>().GetUniqueId();
    Zandor::DepositControllerConfig config;
    config.DebugData = Zandor::DebugDataOf(*this);
    config.listener = GetComponent<Zandor::IDepositEventsEmitter>();
    config.visualDataProvider = GetObject().RequireComponent<Zandor::IDepositsVisualDataProvider>();
    bool restored = false;
    _deposit = std::dynamic_pointer_cast<IKestroDepositController>(
        _depositsSystem->Create(id, _depositType, config, &restored));

    Require(_deposit).SetTagsAcceptedOnSensor(_tagsAcceptedForAdd, _tagsAcceptedForSubstract);
    _deposit->SetAllowedProducts(_allowedProducts);
    _deposit->SetAllowAllProducts(_allowedProducts.empty());
    if (!restored) _deposit->AddAmounts(_initialAmounts);
    if (_hasMaxAmount) _deposit->SetMaxAmount(_maxAmount);

    _productsWidget = GetObject().GetComponentInChildren<IDepositProductsWidget>(Inactive::Include);
    if (_productsWidget) {
        _productsWidget->Initialize();
        _productsWidget->SetData(id);
    }
    _stats = GetComponent<IDepositStats>();
    if (_stats) _stats->Initialize(*this);
    if (GetComponent<KestroZoneBehaviour>()) _deposit->SetZoneAssociated(id);
    RefreshCapacity();
}

void KestroDepositBehaviour::RefreshCapacity() {
    if (_stats) Require(_deposit).SetMaxAmount(_stats->CapacityBonus());
    RefreshDepositProductsWidget();
}

void KestroDepositBehaviour::RefreshDepositProductsWidget() {
    if (_productsWidget) _productsWidget->Refresh();
}

void KestroDepositBehaviour::AddProduct(std::string_view product, int amount, Vec3 from) {
    if (!Require(_deposit).CanAddAmount(product, 1)) return;
    FlyIn(product, amount, from, [this, id = std::string(product), amount] { ProductArrived(id, amount); });
}

void KestroDepositBehaviour::AddProceeds(std::string_view product, int amount, Vec3 from) {
    FlyIn(product, amount, from, [this, id = std::string(product), amount] {
        _deposit->SubstractIncomingProduct(id, amount);
        _deposit->ForceAddAmount(id, amount);
    });
}

void KestroDepositBehaviour::FlyIn(std::string_view product, int amount, Vec3 from, Action onArrived) {
    Require(_deposit).AddIncomingProduct(product, amount);
    _flyingProductsSystem->DoLaunch(product, from, GetTransform(), 0, Vec3(0),
                                    Guarded(this, [onArrived](Zandor::FlyingProduct&) { onArrived(); }));
}

void KestroDepositBehaviour::ProductArrived(std::string_view product, int amount) {
    Require(_deposit).SubstractIncomingProduct(product, amount);
    _deposit->AddAmount(product, amount);
}

bool KestroDepositBehaviour::IsCurrency(std::string_view product) const {
    return _productsSystem->GetProduct(product).HasCurrencyAssociated();
}

void KestroDepositBehaviour::OnCharacterAddToDeposit(ICharacterController& character) {
    if (Require(_deposit).IsFull()) return;
    const auto carried = character.Deposit();
    for (const std::string& product : _allowedProducts | std::views::reverse) {
        if (!carried->CanSpendProduct(product, 1)) return;
        if (!IsCurrency(product)) _depositsSystem->Transfer(carried->Id(), _deposit->Id(), product, 1);
    }
}

void KestroDepositBehaviour::OnCharacterSubstractsFromDeposit(ICharacterController& character) {
    for (const std::string& product : _allowedProducts | std::views::reverse) {
        if (!Require(_deposit).CanSubstractAmount(product, 1)) return;
        if (IsCurrency(product)) {
            const Vec3 top = _deposit->VisualDataProvider()->GetSlotFlightPosition(_deposit->GetAmount(product));
            _characterTransactions->AddFlyingProductToCharacter(character, top, product, 1);
            _deposit->SubstractAmount(product, 1);
        } else {
            _depositsSystem->Transfer(_deposit->Id(), character.Deposit()->Id(), product, 1);
        }
    }
}

// The behaviour holds the widget only once that has its data, which is after the saved units were added.
void KestroDepositEventsEmitter::RefreshWidget() {
    if (!_behaviour) _behaviour = GetComponent<KestroDepositBehaviour>();
    if (_behaviour) _behaviour->RefreshDepositProductsWidget();
}

void ZoneBonusesObserver::Fields(FieldList& field) {
    field("_zoneBehaviour", _zoneBehaviour);
}

void ZoneBonusesObserver::InjectDependencies(Injector& inject) {
    inject(_bonusesUseCases);
}

void ZoneBonusesObserver::ObserveBonuses() {
    _bonusesUseCases->CreateInitialBonuses(ZoneId(), *this);
}

const std::string& ZoneBonusesObserver::ZoneId() const {
    return Require(_zoneBehaviour->Controller()).Model()->Id();
}

int DepositStats::CapacityBonus() const {
    return SaturatingCast(_bonusesUseCases->GetConversorTotalBonusValue(ZoneId(), eConversorBonus::ENTRY_CAPACITY));
}

void DepositStats::Initialize(IDepositStatsEventsListener& listener) {
    _listener = listener;
    ObserveBonuses();
}

void DepositStats::OnBonusLevelUpdated(Zandor::IBonusController&) {
    if (_listener) _listener->OnBonusesUpdated();
}

void DataGrid::Fields(FieldList& field) {
    field("gridSize", gridSize);
    field("space", space);
    field("offset", offset);
}

void DynamicDepositVisualDataGridStack::Fields(FieldList& field) {
    field("_dataGrids", _dataGrids);
    field("_limits", _limits);
}

void DynamicDepositVisualDataGridStack::Methods(MethodList& method) {
    method("DrawGizmos", [this] { DrawGizmos(); });
}

void DynamicDepositVisualDataGridStack::WhenLoaded() {
    const auto isEmpty = [](const DataGrid& grid) { return grid.gridSize.x < 1 || grid.gridSize.y < 1; };
    if (_dataGrids.empty() || std::ranges::any_of(_dataGrids, isEmpty)) {
        throw ContentError("\"_dataGrids\" needs at least one grid, each at least 1 in both directions");
    }
}

DataGrid DynamicDepositVisualDataGridStack::CurrentGrid() const {
    const auto limit = std::ranges::find_if(_limits, [this](int candidate) { return _capacity < candidate; });
    return Zandor::ArrayHelper::SafeGet(_dataGrids, static_cast<int>(limit - _limits.begin()));
}

Vec3 DynamicDepositVisualDataGridStack::GetSlotLocalPosition(int slot) const {
    const DataGrid grid = CurrentGrid();
    return Zandor::GridSlotPosition(grid.gridSize, grid.space, grid.offset, slot);
}

void DynamicDepositVisualDataGridStack::DrawGizmos() const {
    const DataGrid grid = CurrentGrid();
    Zandor::DrawGridGizmos(*this, grid.gridSize, grid.space);
}

void SensorListenerToKestroGenericDeposit::Fields(FieldList& field) {
    field("_genericDepositBehaviour", _genericDepositBehaviour);
    field("_mustCharacterBeIdle", _mustCharacterBeIdle);
}

void SensorListenerToKestroGenericDeposit::OnTagStayInside(ISensorDetectable& detectable) {
    const auto character = Zandor::CharacterOf(detectable);
    if (!character || (_mustCharacterBeIdle && character->Navigator()->IsMoving())) return;
    const IKestroDepositController& deposit = Require(_genericDepositBehaviour->Deposit());
    if (deposit.AcceptsTagForAdd(character->GetTag())) {
        _genericDepositBehaviour->OnCharacterAddToDeposit(*character);
    } else if (deposit.AcceptsTagForSubstract(character->GetTag())) {
        _genericDepositBehaviour->OnCharacterSubstractsFromDeposit(*character);
    }
}

void SensorToDepositProductsVisibilityAdapter::Fields(FieldList& field) {
    field("_depositInputWidgets", _depositInputWidgets);
}

void SensorToDepositProductsVisibilityAdapter::OnTagEntered(ISensorDetectable&) {
    for (const auto& widget : _depositInputWidgets) widget->ShowProducts();
}

void SensorToDepositProductsVisibilityAdapter::OnTagExited(ISensorDetectable&) {
    for (const auto& widget : _depositInputWidgets) widget->HideProducts();
}

void CopyTransform::Update() {
    GetTransform().SetPosition(_transformToCopy->Position());
    GetTransform().SetRotation(_transformToCopy->Rotation());
}

void KestroCharacterDepositEventsListener::Fields(FieldList& field) {
    field("_maxAnimator", _maxAnimator);
    field("_amountAnimator", _amountAnimator);
    field("_amountLabel", _amountLabel);
    field("_timeAmountAccumulated", _timeAmountAccumulated);
    field("_playHaptics", _playHaptics);
}

void KestroCharacterDepositEventsListener::InjectDependencies(Injector& inject) {
    inject(_soundService);
}

void KestroCharacterDepositEventsListener::InitializeComponent() {
    _visualDataProvider = GetComponent<Zandor::IDepositsVisualDataProvider>();
    _maxAnimator->GetObject().SetActive(true);
    _amountAnimator->GetObject().SetActive(true);
}

void KestroCharacterDepositEventsListener::OnAddInternal(IDepositController& deposit, std::string_view, int amount) {
    if (_playHaptics) UI::HapticsSystem::MediumFeedback();
    if (deposit.IsFull()) ShowMax(NextSlot(deposit));
    ShowAmount(NextSlot(deposit), amount);
}

void KestroCharacterDepositEventsListener::OnSubstractInternal(IDepositController& deposit, std::string_view, int) {
    if (!deposit.IsFull()) HideMax();
    if (_characterController && _characterController->GetTag() == CharacterConstants::kTypePlayer) {
        _soundService->PlaySound(AudioConstants::kProduct);
    }
}

void KestroCharacterDepositEventsListener::OnMaxAmountUpdatedInternal(IDepositController& deposit, int) {
    deposit.IsFull() ? ShowMax(NextSlot(deposit)) : HideMax();
}

Vec3 KestroCharacterDepositEventsListener::NextSlot(const IDepositController& deposit) const {
    return _visualDataProvider->GetSlotLocalPosition(deposit.GetTotalAmount() + 1);
}

void KestroCharacterDepositEventsListener::ShowMax(Vec3 position) {
    _maxAnimator->GetTransform().SetLocalPosition(position);
    _maxAnimator->Play("Show");
    _wasMax = true;
}

void KestroCharacterDepositEventsListener::HideMax() {
    if (std::exchange(_wasMax, false)) _maxAnimator->Play("Hide");
}

void KestroCharacterDepositEventsListener::ShowAmount(Vec3 position, int amount) {
    _amountAnimator->SetBool("Show", true);
    _amountAnimator->GetTransform().SetLocalPosition(position);
    _accumulationTimer = _timeAmountAccumulated;
    _accumulatedAmount += amount;
    _amountLabel->SetText(NumberUtils::ToReadableValueDelta(_accumulatedAmount));
}

void KestroCharacterDepositEventsListener::Update() {
    if (!_accumulationTimer) return;
    if (*_accumulationTimer > 0) {
        *_accumulationTimer -= GetClock().DeltaTime();
        return;
    }
    _accumulationTimer.reset();
    _accumulatedAmount = 0;
    _amountAnimator->SetBool("Show", false);
}

void StackWords::Fields(FieldList& field) {
    field("_words", _words);
    field("_maxShift", _maxShift);
    field("_gap", _gap);
}

void StackWords::InjectDependencies(Injector& inject) {
    inject.Optional(_layout, _characters);
}

namespace {

/// A character, by where it stands and where it carries, its figure once found, and where it is drawn once some
/// stack's words asked.
struct DrawnCharacter {
    Ref<Transform> at, carry, look;
    std::optional<std::optional<Rect>> drawn;
};

/// The characters of this frame, shared by the words over every stack, each measured at the first ask, since a
/// character's model and what it carries have many pieces. Each keeps its figure from the frame before.
std::vector<DrawnCharacter>& CharactersThisFrame(Zandor::ICharactersSystem& characters) {
    struct Listed : FrameScratch<std::vector<DrawnCharacter>> {};
    return ThisFrame<Listed>([&](std::vector<DrawnCharacter>& listed) {
        const std::vector<DrawnCharacter> before = std::move(listed);
        listed.clear();
        for (const auto& character : characters.Find([](auto&) { return true; })) {
            Transform& at = character->GetTransform(Zandor::ICharacterPositions::CENTER);
            const auto known = std::ranges::find(before, &at, [](const DrawnCharacter& seen) { return seen.at.Get(); });
            listed.push_back({&at, &character->GetTransform(Zandor::ICharacterPositions::CARRY_POSITION),
                              known != before.end() ? known->look : Ref<Transform>(), std::nullopt});
        }
    });
}

/// Where the character's figure is: its "Look", below where it stands or beside it, or else where it stands. Found
/// again only once the one found before is gone or has moved elsewhere.
const Transform& FigureOf(DrawnCharacter& character) {
    Transform& at = *character.at;
    Transform* look = character.look.Get();
    const bool kept = look && (look == &at || ((look->Parent() == &at || look->Parent() == at.Parent()) &&
                                               look->GetObject().Name() == "Look"));
    if (kept) return *look;
    look = at.Find("Look");
    if (!look && at.Parent()) look = at.Parent()->Find("Look");
    if (!look) look = &at;
    character.look = look;
    return *look;
}

std::optional<Rect> Drawn(DrawnCharacter& character, const Camera& camera) {
    if (character.drawn) return *character.drawn;
    // One that cannot be drawn on the screen at all is not measured: no character reaches farther from where it stands
    // than half the screen's height, and words over a stack are kept within the screen.
    if (!MayBeOnScreen(camera.WorldToScreenPoint(character.at->Position()), camera.PixelSize())) {
        character.drawn.emplace();
    } else {
        const Transform& look = FigureOf(character);
        // A character that is switched off is not drawn at all.
        character.drawn = look.GetObject().IsActiveInHierarchy() ? DrawnModels(look, camera) : std::nullopt;
    }
    return *character.drawn;
}

}  // namespace

std::vector<Rect> StackWords::InTheWay(const Camera& camera) const {
    std::vector<Rect> inTheWay = DrawnSigns(*_layout, camera);
    // The arrows and the other words over the world, but this stack's own, the labels placed before them, the HUD,
    // and the player's figure, though it carries this stack.
    std::ranges::copy(_layout->Marks(&GetTransform()), std::back_inserter(inTheWay));
    std::ranges::copy(LabelsThisFrame(), std::back_inserter(inTheWay));
    std::ranges::copy(HudKeptOff(*_layout), std::back_inserter(inTheWay));
    const Vec2 stack(camera.WorldToScreenPoint(GetTransform().Position()));
    if (_layout->IsNearTheFigure({stack, stack})) std::ranges::copy(_layout->Figures(), std::back_inserter(inTheWay));
    if (!_characters) return inTheWay;
    // And the other characters, customers and workers alike.
    for (DrawnCharacter& character : CharactersThisFrame(*_characters)) {
        if (!character.at || !character.carry) continue;
        // Not the one who carries this stack.
        if (GetTransform().IsUnder(*character.at) || GetTransform().IsUnder(*character.carry) ||
            character.carry->IsUnder(GetTransform()))
            continue;
        if (const auto drawn = Drawn(character, camera)) inTheWay.push_back(*drawn);
    }
    return inTheWay;
}

void StackWords::WhenEnabled() {
    if (_placed.empty()) {
        for (const Ref<RectTransform>& place : _words) {
            if (!place) continue;
            _placed.push_back({place, place->GetObject().GetComponent<Label>(),
                               place->GetObject().GetComponent<CanvasGroup>(), place->AnchoredPosition()});
        }
    }
    // After the signs have found their places this frame.
    _everyFrame = Runtime::Current().EveryFrame(FramePhase::Particles, [this] { Place(); });
}

void StackWords::WhenDisabled() {
    _everyFrame.Disconnect();
    PutBack();
}

void StackWords::PutBack() {
    for (Word& word : _placed) {
        if (!word.place) continue;
        word.place->SetAnchoredPosition(word.home);
        if (word.group) word.group->SetAlpha(1);
    }
}

void StackWords::Place() {
    PutBack();
    const auto isShown = [](const Word& word) {
        return word.place && word.label && word.label->IsEnabled() && word.place->GetObject().IsActiveInHierarchy();
    };
    // Most stacks, such as the workers', show no words.
    if (std::ranges::none_of(_placed, isShown)) return;
    const Camera* camera = Camera::Main();
    if (!camera || !_layout) return;
    const Vec2 screen = camera->PixelSize();
    const float scale = screen.y / 960;
    const float reach = _maxShift * scale;
    // Where each word is drawn before it moves; a word too far off the screen to be brought in stays hidden, and where
    // every word is, nothing in their way need be measured.
    std::vector<std::optional<Rect>> boxes;
    bool anyReaches = false;
    for (const Word& word : _placed) {
        std::optional<Rect> box = isShown(word) ? DrawnArea(*word.place, *camera) : std::nullopt;
        if (box && (box->Size().x <= 0 || box->Size().y <= 0)) box.reset();
        anyReaches = anyReaches || (box && glm::length(ShiftInto(*box, {Vec2(0), screen})) <= reach);
        boxes.push_back(box);
    }
    const std::vector<Rect> signs = anyReaches ? InTheWay(*camera) : std::vector<Rect>();
    std::vector<Rect> words;
    for (std::size_t i = 0; i < _placed.size(); ++i) {
        Word& word = _placed[i];
        const std::optional<Rect>& box = boxes[i];
        if (!box) {
            word.shift = Vec2(0);
            continue;
        }
        const std::optional<Vec2> shift =
            anyReaches ? ClearWay({WordsArea(*word.label, *word.place, *camera), *box, signs, words}, {Vec2(0), screen},
                                  reach, _gap * scale, word.shift)
                       : std::nullopt;
        if (!shift) {
            if (word.group) word.group->SetAlpha(0);
            continue;
        }
        word.shift = *shift;
        words.push_back(box->Moved(*shift));
        // The bubbles placed after it keep off it, as those before it are kept off.
        LabelsThisFrame().push_back(words.back());
        if (*shift == Vec2(0)) continue;
        // The word's canvas faces the camera, so its own axes run along the screen's.
        const Vec2 unitsPerPixel = word.place->LocalRect().Size() / box->Size();
        word.place->SetAnchoredPosition(word.home + *shift * unitsPerPixel);
    }
}

}  // namespace Norvane::Kestro
