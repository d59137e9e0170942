// One bonus: a numeric modifier with a level, either permanent or running down.
#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

class IBonusController;

// The fixed definition behind a bonus. Models hold it by shared pointer, so several bonuses can
// use one definition.
class IBonusStaticModel {
public:
    virtual ~IBonusStaticModel() = default;
    virtual std::string ID() const = 0;
    /// Groups bonuses for sums and products.
    virtual std::string Type() const = 0;
    /// One for each level from 1; never empty.
    virtual const std::vector<float>& Values() const = 0;
};

// Read-only on purpose of design: the setters exist only on the concrete classes, so code holding
// this interface has to change a bonus through its controller, which raises the events.
class IBonusModel {
public:
    virtual ~IBonusModel() = default;
    virtual const std::shared_ptr<IBonusStaticModel>& StaticModel() const = 0;
    virtual const std::string& GetID() const = 0;
    virtual std::string GetStaticModelID() const = 0;
    virtual std::string GetBonusType() const = 0;
    virtual int GetLevel() const = 0;
    virtual int GetMaxLevel() const = 0;
    virtual bool IsActive() const = 0;
};

// Inherits virtually because `TimedBonusModel` reaches `IBonusModel` by two paths. One shared base
// lets the implementations in `BonusModel` serve both.
class ITimedBonusModel : public virtual IBonusModel {
public:
    virtual float GetTotalDuration() const = 0;
    virtual float GetRemainingDuration() const = 0;
};

/// Active while its level is above 0.
class BonusModel : public virtual IBonusModel, public Injectable {
public:
    // `staticModel` must not be null, as the getters use it unchecked. A level of 0 creates the
    // bonus inactive.
    BonusModel(std::string id, std::shared_ptr<IBonusStaticModel> staticModel, int levelAtCreation);

    const std::shared_ptr<IBonusStaticModel>& StaticModel() const override { return _staticModel; }
    const std::string& GetID() const override { return _id; }
    std::string GetStaticModelID() const override { return _staticModel->ID(); }
    std::string GetBonusType() const override { return _staticModel->Type(); }
    int GetLevel() const override { return _level; }
    // The number of values sets the top level: three values mean levels 1 to 3.
    int GetMaxLevel() const override { return static_cast<int>(_staticModel->Values().size()); }
    bool IsActive() const override { return _level > 0; }

    /// 0 while inactive; the last value at a level above the maximum.
    virtual float GetValue() const;
    // Stores the level without limiting it or telling anyone. Events come from the controller's
    // `SetLevel`.
    virtual void SetLevel(int level) { _level = level; }

private:
    std::string _id;
    std::shared_ptr<IBonusStaticModel> _staticModel;
    int _level;
};

/// Also needs time left to be active.
class TimedBonusModel : public BonusModel, public ITimedBonusModel {
public:
    TimedBonusModel(std::string id, std::shared_ptr<IBonusStaticModel> staticModel, int levelAtCreation,
                    float duration);

    bool IsActive() const override { return CheckIsActive(); }
    float GetTotalDuration() const override { return totalDuration; }
    float GetRemainingDuration() const override { return remainingDuration; }

    void Tick(float deltaTime);
    void AddDuration(float duration);
    // Both conditions are strict, so a bonus with exactly 0 seconds left has already ended.
    bool CheckIsActive() const { return remainingDuration > 0 && GetLevel() > 0; }

    // Public so that the controller can restore both figures from saved data. `remainingDuration`
    // counts down and `totalDuration` changes only when time is added or loaded.
    float totalDuration;
    float remainingDuration;
};

// What is needed to rebuild a bonus: the static model is stored by id and has to be looked up
// again.
struct BonusPersistentData {
    void Fields(FieldList& field);

    std::string id;
    std::string staticModelId;
    int level = 0;
    /// Both 0 for a permanent bonus.
    float totalDuration = 0;
    // Can be 0 or less for a timed bonus that has run out, so the total, not this, tells a timed
    // bonus from a permanent one.
    float remainingDuration = 0;
};

/// The general emitter hears of every bonus; a subscriber implements the same to hear of one.
class IBonusEventsEmitter {
public:
    virtual ~IBonusEventsEmitter() = default;
    virtual void OnBonusActivated(IBonusController& bonus) = 0;
    virtual void OnBonusDeactivated(IBonusController& bonus) = 0;
    virtual void OnBonusLevelUpdated(IBonusController& bonus) = 0;
    // Raised when time is added, not as time runs down.
    virtual void OnBonusDurationUpdated(IBonusController& bonus) = 0;
};

class IBonusController {
public:
    virtual ~IBonusController() = default;
    virtual std::shared_ptr<IBonusModel> Model() const = 0;
    /// A snapshot, in subscription order; test each, as an earlier one may destroy it.
    virtual std::vector<Ref<IBonusEventsEmitter>> SubscribedEventsEmitter() const = 0;
    /// Not limited by the maximum level.
    virtual void SetLevel(int level) = 0;
    // Found here because `IBonusModel` does not offer the value.
    virtual float GetValue() const = 0;
    virtual void LevelUp() = 0;
    // Limits `LevelUp` only.
    virtual bool CanLevelUp() const = 0;
    virtual void SubscribeToEvents(IBonusEventsEmitter& emitter) = 0;
    virtual void UnsubscribeToEvents(IBonusEventsEmitter& emitter) = 0;
};

// Virtual for the same reason as the timed model: `TimedBonusController` gets `IBonusController`
// from two sides.
class ITimedBonusController : public virtual IBonusController {
public:
    virtual std::shared_ptr<ITimedBonusModel> GetTimedBonusModel() const = 0;
    virtual void AddDuration(float durationAdded) = 0;
};

// Has to be owned by a shared pointer for `Change` to keep it alive while subscribers run. The
// controllers factory creates it that way.
class BonusController : public virtual IBonusController,
                        public Injectable,
                        public std::enable_shared_from_this<BonusController> {
public:
    explicit BonusController(std::shared_ptr<BonusModel> model) : _model(std::move(model)) {}
    // `Change` uses the emitter unchecked, so injection must come before any call that sets a
    // level or adds time. Loading saved data does not need it.
    void InjectDependencies(Injector& inject) override { inject(_generalEventsEmitter); }

    std::shared_ptr<IBonusModel> Model() const override { return _model; }
    std::vector<Ref<IBonusEventsEmitter>> SubscribedEventsEmitter() const override;
    void SetLevel(int level) override;
    float GetValue() const override { return _model->GetValue(); }
    void LevelUp() override;
    bool CanLevelUp() const override { return _model->GetLevel() < _model->GetMaxLevel(); }
    void SubscribeToEvents(IBonusEventsEmitter& emitter) override;
    // An emitter that was never subscribed is ignored.
    void UnsubscribeToEvents(IBonusEventsEmitter& emitter) override { std::erase(_subscribedEventEmitters, &emitter); }

    virtual void Initialize() {}
    // Drops the subscribers without raising any event, so they are not told that the bonus has
    // gone.
    virtual void Dispose() { _subscribedEventEmitters.clear(); }
    virtual BonusPersistentData GetPersistentData() const;
    /// Raises no events.
    virtual void LoadPersistentData(const BonusPersistentData& data) { _model->SetLevel(data.level); }

protected:
    /// Changes the model, reports a change of activity, and then raises `event`.
    void Change(const Action& change, void (IBonusEventsEmitter::*event)(IBonusController&));

private:
    // Not owned. It must outlive the controller's last change.
    IBonusEventsEmitter* _generalEventsEmitter{};
    std::shared_ptr<BonusModel> _model;
    // An entry turns null when its subscriber is destroyed, so a subscriber may go without
    // unsubscribing, and readers have to allow for nulls.
    std::vector<Ref<IBonusEventsEmitter>> _subscribedEventEmitters;
};

class TimedBonusController : public BonusController, public ITimedBonusController {
public:
    // The base is built first and receives a copy of the pointer, and only then is `model` moved
    // into the member. Moving it into the base would leave `_timedModel` null.
    explicit TimedBonusController(std::shared_ptr<TimedBonusModel> model)
        : BonusController(model), _timedModel(std::move(model)) {}

    std::shared_ptr<ITimedBonusModel> GetTimedBonusModel() const override { return _timedModel; }
    void AddDuration(float durationAdded) override;
    BonusPersistentData GetPersistentData() const override;
    void LoadPersistentData(const BonusPersistentData& data) override;
    // Bypasses `Change`, so running out of time raises nothing from here. The caller can see it by
    // comparing `IsActive` before and after.
    void Tick(float deltaTime) { _timedModel->Tick(deltaTime); }

private:
    // The same object as the base's model, kept under its timed type so that the durations can be
    // reached without a cast.
    std::shared_ptr<TimedBonusModel> _timedModel;
};

/// Passes each event on to the subscribers of its bonus.
class BonusEventsEmitter : public IBonusEventsEmitter {
public:
    // The emitter keeps no list of its own. Each handler reads the subscribers from the bonus it
    // is given, so one instance serves all bonuses.
    void OnBonusActivated(IBonusController& bonus) override;
    void OnBonusDeactivated(IBonusController& bonus) override;
    void OnBonusLevelUpdated(IBonusController& bonus) override;
    void OnBonusDurationUpdated(IBonusController& bonus) override;
};

}  // namespace Norvane::Zandor
