/*
 * Runs a work place in the scene, worked by its hired worker or by a character standing on it. The
 * sensor adapter wraps an entering character as a mobile worker and offers it to the spot, then
 * withdraws the same object on exit. The spot keeps one mobile worker at a time, updates the mark
 * on the ground, and sends start and stop orders to the hired worker first. InitializeComponent
 * has to run before anyone can be hired, as it creates the controller.
 */
#include "framework/core/fixed_worker_spots/fixed_worker_spot_behaviours.h"

#include "framework/world/characters/character_parts.h"

namespace Norvane::Zandor {
namespace {

// Lets a character work as a mobile worker. It keeps Refs to the navigator and animations and
// tests them before use, so it can outlast the character it was made from.
class CharacterAdapter : public IMobileWorker {
public:
    CharacterAdapter(const ICharacterController& character, std::string workAnimation)
        : _navigator(character.Navigator()),
          _animations(character.Animations()),
          _workAnimation(std::move(workAnimation)) {}

    // A character that was despawned on the spot never exits; as one that moves, it yields to the next.
    bool IsMoving() const override { return !_navigator || _navigator->IsMoving(); }
    void StartWorking() override {
        if (_animations) _animations->SetAnimatorState(_workAnimation);
    }
    void StopWorking() override {
        if (_animations) _animations->SetIdle();
    }

private:
    Ref<ICharacterNavigator> _navigator;
    Ref<ICharacterAnimations> _animations;
    std::string _workAnimation;
};

}  // namespace

void MobileWorkerPositionView::Fields(FieldList& field) {
    field("_noWorkerVisual", _noWorkerVisual);
    field("_withWorkerVisual", _withWorkerVisual);
}

void MobileWorkerPositionView::Show(bool withWorker) {
    _withWorkerVisual->SetActive(withWorker);
    _noWorkerVisual->SetActive(!withWorker);
}

void FixedWorkerSpotBehaviour::Fields(FieldList& field) {
    field("_fixedWorkerSpotId", _fixedWorkerSpotId);
    field("_workPositionView", _workPositionView);
    field("_mobileWorkerCanMove", _mobileWorkerCanMove);
}

void FixedWorkerSpotBehaviour::Methods(MethodList& method) {
    method("HireFixedWorker", [this] { HireFixedWorker(); });
    method("StartWorking", [this] { StartWorking(); });
    method("StopWorking", [this] { StopWorking(); });
    method("ShowCanWork", [this] { ShowCanWork(); });
}

void FixedWorkerSpotBehaviour::InitializeComponent() {
    FixedWorkerSpotControllerConfig config;
    config.DebugData = DebugDataOf(*this);
    config.Id = _fixedWorkerSpotId;
    // Inactive children are searched too, so a view that starts hidden is still found.
    config.View = GetObject().GetComponentInChildren<IFixedWorkerSpotView>(Inactive::Include);
    _controller = _fixedWorkerSpotSystem->CreateController(config);
    // Comes after the controller is created, because a saved hire may already have been loaded and
    // must show at once.
    _workPositionView->Show(CanWork());
}

bool FixedWorkerSpotBehaviour::CanWork() const {
    // A hired worker settles it. Otherwise the answer can differ from call to call: with
    // _mobileWorkerCanMove off, a character gives false while walking and true once it stops.
    return IsHired() || (_mobileWorker && (_mobileWorkerCanMove || !_mobileWorker->IsMoving()));
}

void FixedWorkerSpotBehaviour::SetMobileWorker(std::shared_ptr<IMobileWorker> worker) {
    // Whoever is able to work keeps the place. A mobile worker that is still moving, where that is
    // not allowed, does not hold it and is replaced by the next to enter.
    if (CanWork()) return;
    _mobileWorker = std::move(worker);
    // The mark shows presence, not ability: a character still walking in already counts, though
    // CanWork stays false until it stops.
    _workPositionView->Show(_mobileWorker != nullptr);
}

void FixedWorkerSpotBehaviour::RemoveMobileWorker(const std::shared_ptr<IMobileWorker>& worker) {
    // Only the current worker can be withdrawn. If A was replaced by B, A's later exit leaves B in
    // place. Null is refused separately, since it would equal an empty spot.
    if (!worker || worker != _mobileWorker) return;
    _mobileWorker.reset();
    _workPositionView->Show(false);
}

void FixedWorkerSpotBehaviour::StartWorking() {
    // A hired worker takes the order alone, even when a mobile worker is present too.
    if (IsHired()) return _controller->StartWorking();
    if (_mobileWorker) _mobileWorker->StartWorking();
}

void FixedWorkerSpotBehaviour::StopWorking() {
    if (IsHired()) return _controller->StopWorking();
    if (_mobileWorker) _mobileWorker->StopWorking();
}

void FixedWorkerSpotBehaviour::ShowCanWork() const {
    Log::Info("#FIXED_WORKER_SPOT# With id {} can work? : {}", _fixedWorkerSpotId, CanWork() ? "True" : "False");
}

void SensorToFixedWorkerSpotAdapter::Fields(FieldList& field) {
    field("_fixedWorkerSpot", _fixedWorkerSpot);
    field("_workAnimation", _workAnimation);
}

void SensorToFixedWorkerSpotAdapter::WhenLoaded() {
    if (!_fixedWorkerSpot) _fixedWorkerSpot = GetObject().GetComponentInParents<FixedWorkerSpotBehaviour>();
}

void SensorToFixedWorkerSpotAdapter::OnTagEntered(ISensorDetectable& detectable) {
    const auto character = CharacterOf(detectable);
    if (!character) return;
    // A character may enter again without having left. Its old adapter must go first, or the spot
    // could keep one that the map no longer holds and that no exit could withdraw.
    _fixedWorkerSpot->RemoveMobileWorker(_adapters.Get(character->Id()));
    const auto adapter = std::make_shared<CharacterAdapter>(*character, _workAnimation);
    // Stored even if the spot then ignores the offer. The exit is harmless in that case, because
    // RemoveMobileWorker compares the objects. An ignored character is not offered again until it
    // next enters.
    _adapters.Set(character->Id(), adapter);
    _fixedWorkerSpot->SetMobileWorker(adapter);
}

void SensorToFixedWorkerSpotAdapter::OnTagExited(ISensorDetectable& detectable) {
    const auto character = CharacterOf(detectable);
    if (!character) return;
    // Has to precede the removal from the map, which is the only way back from the character's id
    // to the object that was offered.
    _fixedWorkerSpot->RemoveMobileWorker(_adapters.Get(character->Id()));
    _adapters.Remove(character->Id());
}

void FixedWorkerView::Fields(FieldList& field) {
    field("_animator", _animator);
    field("_workTrigger", _workTrigger);
    field("_stopWorkTrigger", _stopWorkTrigger);
}

void FixedWorkerSpotView::Fields(FieldList& field) {
    field("_animator", _animator);
    field("_hiredTrigger", _hiredTrigger);
    field("_hiredClip", _hiredClip);
    field("_fixedWorkerView", _fixedWorkerView);
}

void FixedWorkerSpotView::RefreshHiredVisual(bool hasWorker, bool instant) {
    // Instant jumps straight to the hired state; otherwise a trigger starts the transition.
    // Without a worker nothing happens, so this never turns the hired look back.
    if (hasWorker) instant ? _animator->Play(_hiredClip) : _animator->SetTrigger(_hiredTrigger);
}

void RegisterFixedWorkerSpotTypes(TypeRegistry& types) {
    types.Add<MobileWorkerPositionView, FixedWorkerSpotBehaviour, SensorToFixedWorkerSpotAdapter, FixedWorkerView,
              FixedWorkerSpotView>();
    types.AddTagged<FixedWorkerSpotSystemPersistentData>();
}

}  // namespace Norvane::Zandor
