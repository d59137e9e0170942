/*
 * Keeps a bonus's level and time and reports changes to them. A controller makes a change through
 * `Change`, which compares activity before and after and calls the general emitter, and that
 * emitter passes the event on to the bonus's own subscribers. Ticking and loading saved data write
 * to the model directly, so they raise no events. Saved data is a plain copy of ids, level and
 * durations.
 */
#include "framework/core/bonuses/bonus.h"

#include "framework/core/shared/utils.h"

namespace Norvane::Zandor {
namespace {

// Walks a snapshot, so subscribers may subscribe or unsubscribe while being told. One that
// unsubscribes during the round is still told if it is alive. One destroyed during the round
// leaves a null reference and is skipped.
void TellSubscribers(IBonusController& bonus, void (IBonusEventsEmitter::*event)(IBonusController&)) {
    for (const Ref<IBonusEventsEmitter>& subscriber : bonus.SubscribedEventsEmitter()) {
        if (subscriber) ((*subscriber).*event)(bonus);
    }
}

}  // namespace

BonusModel::BonusModel(std::string id, std::shared_ptr<IBonusStaticModel> staticModel, int levelAtCreation)
    : _id(std::move(id)), _staticModel(std::move(staticModel)), _level(levelAtCreation) {}

// Levels count from 1 and the list from 0: with values {5, 10}, level 1 gives 5 and level 2 gives
// 10. `IsActive` is virtual, so a timed bonus that has run out gives 0 as well.
float BonusModel::GetValue() const {
    return IsActive() ? ArrayHelper::SafeGet(_staticModel->Values(), _level - 1) : 0;
}

TimedBonusModel::TimedBonusModel(std::string id, std::shared_ptr<IBonusStaticModel> staticModel, int levelAtCreation,
                                 float duration)
    : BonusModel(std::move(id), std::move(staticModel), levelAtCreation),
      totalDuration(duration),
      remainingDuration(duration) {}

void TimedBonusModel::Tick(float deltaTime) {
    if (IsActive()) remainingDuration -= deltaTime;
}

// Extends both figures alike: 4 left of 10 becomes 9 left of 15 after adding 5. A bonus that had
// run out becomes active again if its level is above 0 and the sum is positive.
void TimedBonusModel::AddDuration(float duration) {
    totalDuration += duration;
    remainingDuration += duration;
}

void BonusPersistentData::Fields(FieldList& field) {
    field("id", id);
    field("staticModelId", staticModelId);
    field("level", level);
    field("totalDuration", totalDuration);
    field("remainingDuration", remainingDuration);
}

// Being const, it filters a copy and leaves the dead references in the member, which the next
// `SubscribeToEvents` clears out.
std::vector<Ref<IBonusEventsEmitter>> BonusController::SubscribedEventsEmitter() const {
    auto living = _subscribedEventEmitters;
    std::erase(living, nullptr);
    return living;
}

void BonusController::SetLevel(int level) {
    Change([&] { _model->SetLevel(level); }, &IBonusEventsEmitter::OnBonusLevelUpdated);
}

// At the maximum level nothing changes and no event is raised.
void BonusController::LevelUp() {
    if (CanLevelUp()) SetLevel(_model->GetLevel() + 1);
}

// Subscribing twice has no further effect, so a subscriber hears each event once.
void BonusController::SubscribeToEvents(IBonusEventsEmitter& emitter) {
    std::erase(_subscribedEventEmitters, nullptr);
    if (std::ranges::count(_subscribedEventEmitters, Ref(&emitter)) == 0) _subscribedEventEmitters.push_back(&emitter);
}

// Leaves both durations at their default of 0, and the timed controller fills them in.
BonusPersistentData BonusController::GetPersistentData() const {
    return {.id = _model->GetID(), .staticModelId = _model->GetStaticModelID(), .level = _model->GetLevel()};
}

// Going from level 0 to 2 on a permanent bonus raises activated and then level updated, while 2 to
// 3 raises only the second. `lock` gives null instead of throwing when no shared pointer owns the
// controller.
void BonusController::Change(const Action& change, void (IBonusEventsEmitter::*event)(IBonusController&)) {
    const auto keepAlive = weak_from_this().lock();  // a subscriber may remove the bonus
    const bool wasActive = _model->IsActive();
    change();
    if (_model->IsActive() && !wasActive) {
        _generalEventsEmitter->OnBonusActivated(*this);
    } else if (!_model->IsActive() && wasActive) {
        _generalEventsEmitter->OnBonusDeactivated(*this);
    }
    (_generalEventsEmitter->*event)(*this);
}

void TimedBonusController::AddDuration(float durationAdded) {
    Change([&] { _timedModel->AddDuration(durationAdded); }, &IBonusEventsEmitter::OnBonusDurationUpdated);
}

BonusPersistentData TimedBonusController::GetPersistentData() const {
    BonusPersistentData data = BonusController::GetPersistentData();
    data.totalDuration = _timedModel->totalDuration;
    data.remainingDuration = _timedModel->remainingDuration;
    return data;
}

// Sets level and durations as saved, including a remaining time of 0 or less, which loads as an
// inactive bonus.
void TimedBonusController::LoadPersistentData(const BonusPersistentData& data) {
    BonusController::LoadPersistentData(data);
    _timedModel->totalDuration = data.totalDuration;
    _timedModel->remainingDuration = data.remainingDuration;
}

void BonusEventsEmitter::OnBonusActivated(IBonusController& bonus) {
    TellSubscribers(bonus, &IBonusEventsEmitter::OnBonusActivated);
}

void BonusEventsEmitter::OnBonusDeactivated(IBonusController& bonus) {
    TellSubscribers(bonus, &IBonusEventsEmitter::OnBonusDeactivated);
}

void BonusEventsEmitter::OnBonusLevelUpdated(IBonusController& bonus) {
    TellSubscribers(bonus, &IBonusEventsEmitter::OnBonusLevelUpdated);
}

void BonusEventsEmitter::OnBonusDurationUpdated(IBonusController& bonus) {
    TellSubscribers(bonus, &IBonusEventsEmitter::OnBonusDurationUpdated);
}

}  // namespace Norvane::Zandor
