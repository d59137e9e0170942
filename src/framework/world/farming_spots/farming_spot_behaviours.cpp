/*
 * Ties a scene's farming spots to their controllers and lets a character work them. A spot's
 * behaviour creates its controller in the farming spots system and passes itself as emitter, so
 * the controller's events come back here and go on to the view and the events processor. That
 * processor turns breaks into pickups and a deactivation into a timed job, whose end activates the
 * controller again. Damage comes from the character's processor, which lists the near spots and
 * hits them when the animation reports a hit.
 */
#include "framework/world/farming_spots/farming_spot_behaviours.h"

#include "framework/core/shared/utils.h"
#include "framework/world/pickups/pickups.h"
#include "platform/animation/animator.h"

namespace Norvane::Zandor {
namespace {

constexpr std::string_view kRevive = "Revive";

void TriggerOrPlay(Animator& animator, std::string_view name) {
    if (animator.HasParameter(name)) {
        animator.SetTrigger(name);
    } else {
        animator.Play(name);
    }
}

}  // namespace

void FarmingSpotBehaviour::InitializeComponent() {
    const std::string id = GetObject().RequireComponent<IUniqueIdProvider>().GetUniqueId();
    // A repeated call does nothing while the system still holds this controller under the id; once
    // the system has forgotten it, a new one is created.
    if (_controller && _farmingSpotsSystem->Find(id) == _controller) return;

    _visual = GetComponent<IFarmingSpotVisual>();
    _eventsProcessor = GetComponent<IFarmingSpotBehaviourEventsProcessor>();
    // Create draws the view before it returns, so the view must be looked up first. It returns
    // null when the id is taken, and the processor then gets no controller.
    _controller = _farmingSpotsSystem->Create(id, _type, {{DebugDataOf(*this)}, this, _visual});
    if (_controller && _eventsProcessor) _eventsProcessor->Initialize(*_controller);
}

void FarmingSpotBehaviour::OnFarmingSpotDamaged(IFarmingSpotController& controller, float damage) {
    if (_eventsProcessor) _eventsProcessor->OnFarmingSpotDamaged(controller, damage);
}

void FarmingSpotBehaviour::OnFarmingSpotBroken(IFarmingSpotController& controller, int breakConsequenceMultiplier) {
    if (_eventsProcessor) _eventsProcessor->OnFarmingSpotBroken(controller, breakConsequenceMultiplier);
}

void FarmingSpotBehaviour::OnFarmingSpotActivated(IFarmingSpotController& controller) {
    // After a full break the index rises from 0 here, which the animated views recognise as a
    // revival.
    RefreshView(controller.Model());
    if (_eventsProcessor) _eventsProcessor->OnFarmingSpotActivated(controller);
}

void FarmingSpotBehaviour::OnFarmingSpotDeactivated(IFarmingSpotController& controller) {
    if (_eventsProcessor) _eventsProcessor->OnFarmingSpotDeactivated(controller);
}

void FarmingSpotBehaviour::RefreshView(const IFarmingSpotModel& model) {
    if (_visual)
        _visual->RefreshState(model.BreakPoints(), model.Health(), model.StaticModel().BreakingPoints(), false);
}

void FarmingSpotBehaviourEventsProcessor::InjectDependencies(Injector& inject) {
    inject(_timedJobsSystem, _pickupProductUseCases);
}

void FarmingSpotBehaviourEventsProcessor::OnFarmingSpotBroken(IFarmingSpotController& controller,
                                                              int breakConsequenceMultiplier) {
    const auto visual = controller.Visual();
    if (!visual) return;
    for (int i = 0; i < breakConsequenceMultiplier; ++i) {
        _pickupProductUseCases->LaunchPickUp(controller.Model().StaticModel().ProductId(),
                                             visual->ProductSpawnTransform(), visual->SpawnRadius());
    }
}

void FarmingSpotBehaviourEventsProcessor::OnFarmingSpotDeactivated(IFarmingSpotController& controller) {
    const IFarmingSpotStaticModel& kind = controller.Model().StaticModel();
    if (kind.CannotRegenerate()) return;
    const auto job = _timedJobsSystem->Create(kind.ActivationCooldown(), {}, this);
    job->Start();
    job->SpawnInWorld().SetPosition(_timedJobPosition ? _timedJobPosition->Position() : GetTransform().Position());
}

void FarmingSpotBehaviourEventsProcessor::OnJobFinished(TimedJobController& job) {
    if (_controller) _controller->Activate();
    job.DespawnFromWorld();
}

void FarmingSpotVisual::Fields(FieldList& field) {
    field("_pieces", _pieces);
    field("_productSpawnTransform", _productSpawnTransform);
    field("_spawnRadius", _spawnRadius);
    field("_parentHitFX", _parentHitFX);
    field("_templateHitFX", _templateHitFX);
    field("_playHitFXAlsoOnBreak", _playHitFXAlsoOnBreak);
}

void FarmingSpotVisual::InitializeComponent() {
    // The pool is built once, and only with both references set; without it PlayHitFX does
    // nothing.
    if (_poolHitFXs || !_parentHitFX || !_templateHitFX) return;
    _poolHitFXs.emplace(_templateHitFX, _parentHitFX, *_diContainer, *_componentsSystem);
    for (PooledFX* effect : GetObject().GetComponentsInChildren<PooledFX>(Inactive::Include)) {
        _poolHitFXs->Release(*effect);
    }
}

Transform& FarmingSpotVisual::ProductSpawnTransform() const {
    return _productSpawnTransform ? *_productSpawnTransform : GetTransform();
}

void FarmingSpotVisual::RefreshState(int currentBreakPoints, float currentHealth, int totalBreakPoints,
                                     bool instantly) {
    const int piece = std::clamp(currentBreakPoints, 0, static_cast<int>(_pieces.size()));
    // The first refresh finds _prevPieceIndex empty, which equals no index, and so takes the
    // new-piece path. With four pieces, going from 3 break points to 2 swaps the piece, while
    // damage that leaves 2 at 2 counts as a hit.
    if (_prevPieceIndex == piece) {
        RefreshOnSamePiece(piece, currentHealth, totalBreakPoints, instantly);
    } else {
        RefreshOnNewPiece(piece, currentHealth, totalBreakPoints, instantly);
    }
    _health = currentHealth;
    // Stored last, because the hooks above compare the new index with the old one.
    _prevPieceIndex = piece;
}

SceneObject* FarmingSpotVisual::PieceAt(int pieceIndex) const {
    return _pieces.empty() ? nullptr : ArrayHelper::SafeGet(_pieces, pieceIndex).Get();
}

void FarmingSpotVisual::RefreshOnNewPiece(int pieceIndex, float, int, bool) {
    for (const auto& piece : _pieces) {
        // The first refresh hides all pieces, whatever the scene left switched on; later ones hide
        // just the piece shown before.
        if (piece && (!_prevPieceIndex || piece == PieceAt(*_prevPieceIndex))) piece->SetActive(false);
    }
    // Must follow the hiding: two different indexes can be clamped to the same piece, which has to
    // end up on.
    if (SceneObject* piece = PieceAt(pieceIndex)) piece->SetActive(true);
    if (_playHitFXAlsoOnBreak) PlayHitFX();
}

void FarmingSpotVisual::RefreshOnSamePiece(int, float, int, bool) {
    PlayHitFX();
}

void FarmingSpotVisual::PlayHitFX() {
    if (!_poolHitFXs) return;
    PooledFX& effect = _poolHitFXs->Take();
    effect.Initialize(Guarded(this, [this, &effect] { _poolHitFXs->Release(effect); }));
}

void FarmingSpotVisualAnimator::Fields(FieldList& field) {
    FarmingSpotVisual::Fields(field);
    field("_animator", _animator);
    field("_hitDefaultTrigger", _hitDefaultTrigger);
    field("_toNextPieceDefaultTrigger", _toNextPieceDefaultTrigger);
}

void FarmingSpotVisualAnimator::RefreshOnNewPiece(int pieceIndex, float currentHealth, int totalBreakPoints,
                                                  bool instantly) {
    // The base swaps the pieces but leaves _prevPieceIndex alone, so IsRevival still sees the old
    // index.
    FarmingSpotVisual::RefreshOnNewPiece(pieceIndex, currentHealth, totalBreakPoints, instantly);
    // For index 2 the name is Piece_02 when instant and ToPiece_02 on a break; a rise from 0 to 2
    // uses Revive.
    if (instantly) {
        TryState(fmt::format("Piece_{:02}", pieceIndex), _toNextPieceDefaultTrigger);
    } else if (IsRevival(pieceIndex)) {
        TryTrigger(kRevive, _toNextPieceDefaultTrigger);
    } else {
        TryTrigger(fmt::format("ToPiece_{:02}", pieceIndex), _toNextPieceDefaultTrigger);
    }
}

void FarmingSpotVisualAnimator::RefreshOnSamePiece(int pieceIndex, float, int, bool) {
    PlayHitFX();
    TryTrigger(fmt::format("HitPiece_{:02}", pieceIndex), _hitDefaultTrigger);
}

void FarmingSpotVisualAnimator::TryState(std::string_view name, std::string_view lastFallback) {
    if (_animator->HasState(name)) {
        _animator->Play(name);
    } else {
        _animator->SetTrigger(lastFallback);
    }
}

// Looks for a parameter, then for a state, and last sets the fallback trigger. A hit on piece 2
// tries HitPiece_02 both ways before _hitDefaultTrigger.
void FarmingSpotVisualAnimator::TryTrigger(std::string_view name, std::string_view lastFallback) {
    if (_animator->HasParameter(name)) {
        _animator->SetTrigger(name);
    } else {
        TryState(name, lastFallback);
    }
}

Animator& FarmingSpotVisualAnimatorPerPiece::AnimatorOf(int pieceIndex) const {
    return Require(PieceAt(pieceIndex)).RequireComponent<Animator>();
}

// Only instant refreshes and revivals drive the new piece's animator. The base runs first, so that
// the piece is on before its animator plays.
void FarmingSpotVisualAnimatorPerPiece::RefreshOnNewPiece(int pieceIndex, float currentHealth, int totalBreakPoints,
                                                          bool instantly) {
    FarmingSpotVisual::RefreshOnNewPiece(pieceIndex, currentHealth, totalBreakPoints, instantly);
    if (instantly) {
        AnimatorOf(pieceIndex).Play("Idle");
    } else if (IsRevival(pieceIndex)) {
        TriggerOrPlay(AnimatorOf(pieceIndex), kRevive);
    }
}

void FarmingSpotVisualAnimatorPerPiece::RefreshOnSamePiece(int pieceIndex, float, int, bool) {
    PlayHitFX();
    TriggerOrPlay(AnimatorOf(pieceIndex), "Hit");
}

void CharacterFarmingProcessor::Initialize(ICharacterController& character) {
    _character = character;
    _farmingSpotsNear.clear();
}

void CharacterFarmingProcessor::OnFarmingSpotAdded(std::string_view id) {
    if (auto spot = _farmingSpotsSystem->Find(id)) _farmingSpotsNear.push_back(std::move(spot));
}

// Drops the first entry with this id and ignores an unknown one. OnFarmingSpotAdded does not look
// for duplicates, so each add needs its own removal.
void CharacterFarmingProcessor::OnFarmingSpotRemoved(std::string_view id) {
    const auto spot = std::ranges::find_if(_farmingSpotsNear, [id](const auto& s) { return s->Model().Id() == id; });
    if (spot != _farmingSpotsNear.end()) _farmingSpotsNear.erase(spot);
}

// Starts farming when the character stands still and a near spot is active. Once started, it ends
// here only when the list is empty; spots that are near but all inactive end it after a hit.
void CharacterFarmingProcessor::Tick(float) {
    if (_isFarming) {
        if (_farmingSpotsNear.empty()) SetFarming(false);
    } else if (const IFarmingSpotController* spot = FirstActiveSpot(); spot && !_character->Navigator()->IsMoving()) {
        // Set before SetFarming, which builds the parameter name from it. It changes only while
        // not farming, so the flag that was raised is the one lowered later.
        _farmingTool = spot->Model().StaticModel().ToolType();
        SetFarming(true);
    }
}

void CharacterFarmingProcessor::OnCharacterFarmingHit() {
    // Walks a copy, since damage raises events whose listeners may change the list. All near spots
    // that need the current tool and accept the damage are hit, not just the first.
    for (const FarmingSpotPointer& spot : std::vector(_farmingSpotsNear)) {
        if (spot->Model().StaticModel().ToolType() == _farmingTool && spot->CanApplyDamage(_damage)) {
            spot->ApplyDamage(_damage, false, 1);
        }
    }
    if (_isFarming && !FirstActiveSpot()) SetFarming(false);
}

// Picks by order of arrival. The pointer is borrowed from the list, so it should not be kept.
IFarmingSpotController* CharacterFarmingProcessor::FirstActiveSpot() const {
    const auto spot = std::ranges::find(_farmingSpotsNear, eFarmingSpotState::ACTIVE, &IFarmingSpotController::State);
    return spot == _farmingSpotsNear.end() ? nullptr : spot->get();
}

void CharacterFarmingProcessor::SetFarming(bool farming) {
    _isFarming = farming;
    _character->Animations()->SetBool("Farming_" + _farmingTool, farming);
}

}  // namespace Norvane::Zandor
