/*
 * Ties a character's scene object to its controller. The root behaviour gathers the character's
 * components into one config, hands it to the controller and then starts the sensors. From there
 * the parts reach one another through the controller, as when the animations ask its stats whether
 * a tool is golden, so InitializeCharacter has to come before they are used. The player's brain
 * turns the stick into moves of the navigator. Smaller components answer where a character may
 * load or unload, what it may farm and what it may pick up.
 */
#include "game/shell/characters/character_behaviours.h"

#include "framework/core/components/listeners_system.h"
#include "framework/core/zones/zones.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "framework/world/products/products.h"
#include "game/shell/production/deposit_behaviours.h"
#include "platform/animation/animator.h"

namespace Norvane::Kestro {

void KestroCharacterControllerBehaviour::Fields(FieldList& field) {
    field("_farmingSensorAdapter", _farmingSensorAdapter);
    field("_pickupSensorAdapter", _pickupSensorAdapter);
    field("_templateId", _templateId);
}

void KestroCharacterControllerBehaviour::InitializeCharacter(std::shared_ptr<Zandor::ICharacterController> character,
                                                             std::string_view id) {
    // Set before Initialize runs, because KestroAnimationsBehaviour::Initialize fetches the
    // controller from this behaviour and would get an exception while the field is null. The cast
    // yields null for a controller of another kind; the Require below stands before its first use.
    _controller = std::dynamic_pointer_cast<IKestroCharacterController>(character);

    KestroCharacterControllerConfig config;
    config.templateId = _templateId;
    config.positions = this;
    config.navigator = GetComponent<Zandor::ICharacterNavigator>();
    config.brain = GetComponent<Zandor::ICharacterBrain>();
    config.animations = GetComponent<Zandor::ICharacterAnimations>();
    // Searched for among the children too, so the carried stack may hang on an object below the
    // root. The parts fetched by plain GetComponent have no such freedom.
    config.deposit = GetObject().GetComponentInChildren<Zandor::ICharacterDepositAdapter>();
    config.farmingProcessor = GetComponent<Zandor::ICharacterFarmingProcessor>();
    config.stats = GetComponent<ICharacterStats>();
    config.depositsAllowed = GetComponent<ICharacterDepositsAllowed>();
    config.DebugData = Zandor::DebugDataOf(*this);
    Require(_controller).Initialize(id, config);

    // The sensors come last, since they are handed a controller that must already have its config.
    // A template may leave out either one.
    if (_farmingSensorAdapter) _farmingSensorAdapter->Initialize(*_controller, config.farmingProcessor);
    if (_pickupSensorAdapter) _pickupSensorAdapter->Initialize(*_controller);
}

std::shared_ptr<IKestroCharacterController> KestroCharacterControllerBehaviour::GetCharacterController() const {
    if (!_controller) throw Zandor::CharacterControllerNotFoundException("from behaviour");
    return _controller;
}

void KestroAnimationsBehaviour::FarmingTool::Fields(FieldList& field) {
    field("toolType", toolType);
    field("view", view);
    field("goldenView", goldenView);
}

void KestroAnimationsBehaviour::Fields(FieldList& field) {
    field("_animationEventsListener", _animationEventsListener);
    field("_animator", _animator);
    field("_tools", _tools);
}

// An animator set in the template wins over one found among the children. The character is kept as
// a plain reference taken from the root behaviour, which must already hold its controller:
// GetCharacterController throws otherwise.
void KestroAnimationsBehaviour::Initialize() {
    if (!_animator) _animator = GetObject().GetComponentInChildren<Animator>();
    if (_animationEventsListener) {
        _animationEventsListener->SetProcessor(
            GetObject().GetComponentInChildren<Zandor::ICharacterFarmingProcessor>());
    }
    _character = GetObject().RequireComponent<KestroCharacterControllerBehaviour>().GetCharacterController().get();
}

void KestroAnimationsBehaviour::SetAnimatorState(std::string_view animatorStateId) {
    _animator->Play(animatorStateId);
}

void KestroAnimationsBehaviour::SetSpeed(float speed) {
    _animator->SetFloat("Speed", speed);
}

void KestroAnimationsBehaviour::SetBool(std::string_view id, bool value) {
    _animator->SetBool(id, value);
}

void KestroAnimationsBehaviour::SetTrigger(std::string_view id) {
    _animator->SetTrigger(id);
}

void KestroAnimationsBehaviour::SetFarmingSpeed(float speed) {
    _animator->SetFloat("FarmingSpeed", speed);
}

const KestroAnimationsBehaviour::FarmingTool* KestroAnimationsBehaviour::FindTool(std::string_view toolType) const {
    const auto found = std::ranges::find(_tools, toolType, &FarmingTool::toolType);
    return found == _tools.end() ? nullptr : &*found;
}

// A tool type that is not in the list returns before anything is hidden, so the tool shown until
// then stays in the hand. Otherwise all views are hidden first, which leaves exactly one visible:
// the golden view if the stats call this type golden, else the plain one.
void KestroAnimationsBehaviour::SetActiveTool(std::string_view toolType) {
    const FarmingTool* tool = FindTool(toolType);
    if (!tool) return;
    RemoveActiveTool();
    (_character->Stats()->HasGoldenTool(toolType) ? tool->goldenView : tool->view)->SetActive(true);
}

void KestroAnimationsBehaviour::RemoveActiveTool() {
    for (const FarmingTool& tool : _tools) {
        tool.view->SetActive(false);
        tool.goldenView->SetActive(false);
    }
}

// Swaps the view of a tool already in the hand when its golden state changes. Both views are
// tested because either may be the one showing: if the plain view is active and the tool has just
// turned golden, SetActiveTool hides it and shows the golden one. A tool that is not in the hand
// stays hidden, and characters other than the player are left as they are.
void KestroAnimationsBehaviour::RefreshGoldenTool(std::string_view toolType) {
    if (_character->Id() != CharacterConstants::kIdPlayer) return;
    const FarmingTool* tool = FindTool(toolType);
    if (tool && (tool->view->IsActiveSelf() || tool->goldenView->IsActiveSelf())) SetActiveTool(toolType);
}

void KestroCharacterDepositAdapter::Fields(FieldList& field) {
    field("_depositType", _depositType);
    field("_acceptCurrencies", _acceptCurrencies);
    field("_allowedProducts", _allowedProducts);
    field("_allowAllProducts", _allowAllProducts);
    field("_hasMaxAmount", _hasMaxAmount);
    field("_maxAmount", _maxAmount);
    field("_depositListener", _depositListener);
    field("_itemScale", _itemScale);
}

void KestroCharacterDepositAdapter::InjectDependencies(Injector& inject) {
    inject(_depositsSystem, _productsSystem);
}

void KestroCharacterDepositAdapter::InitializeDeposit(Zandor::ICharacterController& character) {
    // The id derives from the character's, so characters with different ids get separate stacks:
    // the character "w1" gets "character_deposit_w1".
    _id = "character_deposit_" + character.Id();
    Zandor::DepositControllerConfig config;
    config.listener = _depositListener;
    config.visualDataProvider = GetComponent<Zandor::IDepositsVisualDataProvider>();
    config.DebugData = Zandor::DebugDataOf(*this);
    _stack = std::dynamic_pointer_cast<IKestroDepositController>(_depositsSystem->Create(_id, _depositType, config));

    // DepositController() passes the stack through Require, so this call belongs before the plain
    // dereference on the next line: the cast above gives null if the system returned a deposit of
    // another kind.
    DepositController().SetItemScale(_itemScale);
    ApplySettings(*_stack);
    if (_depositListener) _depositListener->SetCharacter(character);
}

// Has to run before the first tick, as both ticks use the character and the input without testing
// them. The input is a required component, the farming processor an optional one.
void KestroPlayerBrain::InitializeBrain(Zandor::ICharacterController& character) {
    _character = AsKestroCharacter(character);
    _input = GetObject().RequireComponent<Zandor::IInputBehaviour>();
    _input->Initialize();
    if (const auto processor = _character->FarmingProcessor()) processor->Initialize(character);
}

void KestroPlayerBrain::Tick(float deltaTime) {
    // The move is renewed before the processor ticks, so farming in this frame works with the
    // current stick.
    FollowTheStick();
    if (const auto processor = _character->FarmingProcessor()) processor->Tick(deltaTime);
}

void KestroPlayerBrain::FixedTick(float) {
    FollowTheStick();
}

// The stick's y becomes the world's z and the height stays 0: a stick at (0.5, -1) moves towards
// (0.5, 0, -1). A released stick is passed on as a zero vector, not skipped, which is how the walk
// ends.
void KestroPlayerBrain::FollowTheStick() {
    const Vec2 stick = _input->GetInputMovement();
    _character->Navigator()->MoveTo(Vec3(stick.x, 0, stick.y));
}

void CharacterDepositsAllowedProvider::InjectDependencies(Injector& inject) {
    inject(_depositsSystem, _listenersSystem, _zonesSystem);
}

void CharacterDepositsAllowedProvider::Initialize(Zandor::ICharacterController& character) {
    _character = character;
    RefreshDeposits();
    _listenersSystem->Subscribe(*this);
}

// Empties the lists but keeps the character, which RefreshDeposits relies on: it calls this first
// and then reads the character to fill them again.
void CharacterDepositsAllowedProvider::Dispose() {
    _loadingDeposits.clear();
    _unloadingDeposits.clear();
}

// Rebuilds both lists from nothing, so repeated calls leave no duplicates or outdated ids.
// InitializeComponent may call it before there is a character; the lists are then empty.
void CharacterDepositsAllowedProvider::RefreshDeposits() {
    Dispose();
    if (!_character) return;
    for (const auto& [id, controller] : _depositsSystem->Deposits()) {
        const auto* deposit = dynamic_cast<const IKestroDepositController*>(controller.get());
        if (!deposit || !IsUsable(*deposit)) continue;
        // The sides are reversed: a deposit that lets this tag add is where the character unloads,
        // and one that lets it subtract is where it loads. A deposit that allows both is in both
        // lists.
        if (deposit->AcceptsTagForAdd(_character->GetTag())) _unloadingDeposits.push_back(id);
        if (deposit->AcceptsTagForSubstract(_character->GetTag())) _loadingDeposits.push_back(id);
    }
}

bool CharacterDepositsAllowedProvider::IsUsable(const IKestroDepositController& deposit) const {
    if (!deposit.HasZoneAssociated()) return false;
    const auto zone = _zonesSystem->FindZoneById(deposit.ZoneAssociated());
    if (!zone || zone->Model()->Status() != Zandor::eZoneStatus::BUILT) return false;
    const auto mayCarry = [&](const std::string& product) { return _character->Deposit()->AllowsProduct(product); };
    // One shared product is enough: a deposit for wood and stone suits a character that may carry
    // just stone. A deposit with an empty product list is usable only if it allows all products.
    return deposit.AllowAllProducts() || std::ranges::any_of(deposit.AllowedProducts(), mayCarry);
}

void CharacterFarmingAvailability::InjectDependencies(Injector& inject) {
    inject(_farmingSpotsSystem);
}

// Goes from the spot's type to the tool that spot needs, and from there to the stats, which count
// a tool as bought from level 1. The spot type must have a static model.
bool CharacterFarmingAvailability::CanFarm(std::string_view farmingSpotType) {
    const auto definition = _farmingSpotsSystem->FindStaticModel(farmingSpotType);
    return _character->Stats()->HasPurchasedTool(Require(definition).ToolType());
}

void PickupProductSensorToWorkerAdapter::InjectDependencies(Injector& inject) {
    PickupProductSensorToCharacterAdapter::InjectDependencies(inject);
    inject(_depositQueries);
}

// The deliverable products are asked for again at each call, so the answer follows changes in the
// deposits instead of a list kept here.
bool PickupProductSensorToWorkerAdapter::CanPickProductInternal(std::string_view product) {
    return std::ranges::count(_depositQueries->GetDeliverableProducts(AsKestroCharacter(*_characterController)),
                              product) > 0;
}

}  // namespace Norvane::Kestro
