// The registry of bonuses, where their definitions come from, and the sums and products that others ask for.
#pragma once

#include "framework/core/bonuses/bonus.h"
#include "framework/core/save/persistence.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

using BonusList = std::vector<std::shared_ptr<IBonusController>>;

/// The duration of a bonus that does not run down.
inline constexpr float kPermanentBonus = -1;

class BonusIDDuplicatedException : public std::runtime_error {
public:
    explicit BonusIDDuplicatedException(std::string_view bonusID);
    std::string BonusID;
};

class IBonusStaticModelsService {
public:
    virtual ~IBonusStaticModelsService() = default;
    /// Null when there is none.
    virtual std::shared_ptr<IBonusStaticModel> GetStaticModel(std::string_view id) = 0;
};

class IBonusModelsFactory {
public:
    virtual ~IBonusModelsFactory() = default;
    /// A `TimedBonusModel` when the duration is above 0, else a `BonusModel`.
    virtual std::shared_ptr<IBonusModel> CreateBonusModel(std::string id,
                                                          std::shared_ptr<IBonusStaticModel> staticModel,
                                                          int levelAtCreation, float totalDuration) = 0;
};

class IBonusControllersFactory {
public:
    virtual ~IBonusControllersFactory() = default;
    /// A `TimedBonusController` for a timed model, else a `BonusController`.
    virtual std::shared_ptr<IBonusController> CreateBonus(std::shared_ptr<IBonusModel> model) = 0;
};

class IBonusesSystem {
public:
    virtual ~IBonusesSystem() = default;
    virtual BonusList PermanentBonuses() const = 0;
    virtual std::vector<std::shared_ptr<ITimedBonusController>> TimedBonuses() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// Runs the timed bonuses down, and removes those that are inactive.
    virtual void Tick(float deltaTime) = 0;
    /// Null, with an error in the log, without such a definition. Throws `BonusIDDuplicatedException`.
    virtual std::shared_ptr<IBonusController> CreateBonus(std::string_view bonusID, std::string_view staticModelID,
                                                          int defaultLevel, float totalDuration) = 0;
    /// The permanent ones, active or not, and then the active timed ones.
    virtual BonusList FindAllBonusesOfType(std::string_view bonusType) const = 0;
    virtual std::shared_ptr<IBonusController> FindBonus(std::string_view bonusID) const = 0;
    virtual void RemoveBonus(std::string_view bonusID) = 0;
    /// 0, with an error in the log, for an unknown definition or level.
    virtual float GetBonusValueAtLevel(std::string_view bonusStaticModelID, int level) const = 0;
};

struct BonusesSystemPersistentData : SystemPersistentData {
    void Fields(FieldList& field) override;

    std::vector<BonusPersistentData> bonuses;
};

class IBonusesPersistenceService : public ISystemPersistenceService {};

class BonusesSystem : public IBonusesSystem, public IBonusesPersistenceService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    BonusList PermanentBonuses() const override;
    std::vector<std::shared_ptr<ITimedBonusController>> TimedBonuses() const override;
    void Initialize() override { Dispose(); }
    void Dispose() override;
    void Tick(float deltaTime) override;
    std::shared_ptr<IBonusController> CreateBonus(std::string_view bonusID, std::string_view staticModelID,
                                                  int defaultLevel, float totalDuration) override;
    BonusList FindAllBonusesOfType(std::string_view bonusType) const override;
    std::shared_ptr<IBonusController> FindBonus(std::string_view bonusID) const override { return Find(bonusID); }
    void RemoveBonus(std::string_view bonusID) override;
    float GetBonusValueAtLevel(std::string_view bonusStaticModelID, int level) const override;

    std::string PersistenceID() const override { return "bonuses"; }
    std::shared_ptr<SystemPersistentData> GenerateDefaultPersistentData() override;
    std::shared_ptr<SystemPersistentData> GeneratePersistentData() override;
    void LoadPersistentData(std::shared_ptr<SystemPersistentData> data, PersistenceCallback onLoadFinished) override;
    /// No bonus has a level below zero. The durations are not checked: a timed one's remaining time runs below zero
    /// before it is removed.
    bool IsLoadable(const SystemPersistentData& data) const override;

private:
    std::shared_ptr<BonusController> Find(std::string_view bonusID) const;
    std::shared_ptr<BonusController> Add(std::string_view bonusID, std::string_view staticModelID, int level,
                                         float totalDuration);

    IBonusStaticModelsService* _staticModelsService{};
    IBonusEventsEmitter* _eventsEmitter{};
    IBonusControllersFactory* _controllersFactory{};
    IBonusModelsFactory* _modelsFactory{};
    OrderedMap<std::string, std::shared_ptr<BonusController>> _bonuses;
    OrderedMap<std::string, std::shared_ptr<TimedBonusController>> _timedBonuses;
};

class BonusesUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_bonusesSystem, _bonusesStaticModelsService); }

    std::shared_ptr<IBonusController> CreateBonus(std::string_view bonusId, std::string_view staticModelID,
                                                  int defaultLevel);
    /// The duration must be above 0.
    std::shared_ptr<ITimedBonusController> CreateTimedBonus(std::string_view bonusId, std::string_view staticModelID,
                                                            float totalDuration, int defaultLevel);
    BonusList GetAllBonusOfType(std::string_view type) const { return _bonusesSystem->FindAllBonusesOfType(type); }
    /// Without such a bonus, the first value of the definition with that id.
    float GetBonusValue(std::string_view bonusId) const;
    /// A bonus that exists gains a level, also beyond its maximum, and no time.
    std::shared_ptr<IBonusController> CreateOrLevelUp(std::string_view bonusID, std::string_view staticModelId,
                                                      int defaultLevel, float totalDuration);
    /// A permanent bonus at level 0 makes it 0.
    float GetMultipliedValueOfType(std::string_view type) const;
    float GetSumValueOfType(std::string_view type) const;
    /// Null when there is no such bonus, or when it is no `T`.
    template <class T = IBonusController>
    std::shared_ptr<T> TryGetBonus(std::string_view bonusId) const {
        return std::dynamic_pointer_cast<T>(_bonusesSystem->FindBonus(bonusId));
    }

private:
    IBonusesSystem* _bonusesSystem{};
    IBonusStaticModelsService* _bonusesStaticModelsService{};
};

/// Binds the system alone, for a game with services of its own.
struct BonusesDomainInstaller {
    static void Install(Container& container);
};
struct BonusesServicesInstaller {
    static void Install(Container& container);
};
struct BonusesUseCasesInstaller {
    static void Install(Container& container);
};
struct BonusesModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Zandor
