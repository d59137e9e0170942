#pragma once

// The player's level within the current city, and the rewards that wait at the main customer.

#include "framework/core/save/system_record_adapter.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class IListenersSystem;
class IPriceAreaSystem;
class IRequirementsSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class IKestroUISystem;
class ITutorialsSystem;
class IVideoSystem;
class KestroGameStaticModel;

/// Amounts by product id.
using RewardAmounts = OrderedMap<std::string, int>;

struct ExperienceLevelStaticModel {
    std::string Id;
    /// To leave this level.
    int ExperienceNeeded = 0;
    RewardAmounts Rewards;
};

struct ExperienceGroupStaticModel {
    int MaxLevel() const { return static_cast<int>(Levels.size()); }

    std::string Id;
    /// Null in the place of a level that the table lacks.
    std::vector<std::shared_ptr<ExperienceLevelStaticModel>> Levels;
};

// These are plain data, so the records serve as their own interfaces.
using IExperienceLevelStaticModel = ExperienceLevelStaticModel;
using IExperienceGroupStaticModel = ExperienceGroupStaticModel;

/// A group of N levels gives the levels 0 to N; the last is the top.
class IExperienceModel {
public:
    virtual ~IExperienceModel() = default;
    virtual int Level() const = 0;
    /// The number that the player sees.
    virtual int VisualLevel() const = 0;
    /// Gathered inside the current level.
    virtual int Experience() const = 0;
    /// At the top, the group's last.
    virtual const IExperienceLevelStaticModel& LevelStaticModel() const = 0;
    virtual int MaxLevel() const = 0;
    virtual bool IsAtMaxLevel() const = 0;
    virtual const std::string& GroupId() const = 0;
};

class ExperienceModel : public IExperienceModel {
public:
    explicit ExperienceModel(IExperienceGroupStaticModel group) : _group(std::move(group)) {}

    int Level() const override { return _level; }
    int VisualLevel() const override { return _level + 1; }
    int Experience() const override { return _experience; }
    const IExperienceLevelStaticModel& LevelStaticModel() const override;
    int MaxLevel() const override { return _group.MaxLevel(); }
    bool IsAtMaxLevel() const override { return _level >= MaxLevel(); }
    const std::string& GroupId() const override { return _group.Id; }

    void SetLevel(int level) { _level = level; }
    void SetExperience(int experience) { _experience = experience; }

private:
    IExperienceGroupStaticModel _group;
    int _level = 0, _experience = 0;
};

struct ExperienceSystemPersistentData : Zandor::SystemPersistentData {
    static constexpr const char* kId = "experience";

    ExperienceSystemPersistentData() { id = kId; }
    void Fields(FieldList& field) override;

    std::optional<std::string> groupId;
    int level = 0;
    int experience = 0;
    RewardAmounts rewardsToClaim;
};

class IExperienceSystem {
public:
    virtual ~IExperienceSystem() = default;
    /// Null until a group has been set or loaded.
    virtual std::shared_ptr<IExperienceModel> Model() const = 0;
    virtual bool HasRewardsToClaim() const = 0;
    virtual const RewardAmounts& RewardsToClaim() const = 0;
    /// The current group keeps its state; another starts from nothing.
    virtual void Initialize(std::string_view experienceGroupId) = 0;
    /// Never levels up by itself.
    virtual void AddExperience(int amount) = 0;
    virtual std::shared_ptr<ExperienceSystemPersistentData> GeneratePersistentData() const = 0;
    virtual void LoadPersistentData(const ExperienceSystemPersistentData* data) = 0;
    virtual void SetRewardsAsClaimed() = 0;
    /// Gains one level at most. `cacheAmount` is the experience that is still flying to the header.
    virtual void CheckIfLevelUp(double cacheAmount) = 0;
    virtual bool CanLevelUp(double cacheAmount) const = 0;
};

class IExperienceEventsEmitter {
public:
    virtual ~IExperienceEventsEmitter() = default;
    virtual void OnExperienceAdded(const IExperienceModel& model, int amount) = 0;
    virtual void OnLevelUp(const IExperienceModel& model) = 0;
    virtual void OnRewardsClaimed() = 0;
};

class IExperienceRepository {
public:
    virtual ~IExperienceRepository() = default;
    /// Null, with an error in the log, for an unknown id.
    virtual std::shared_ptr<IExperienceGroupStaticModel> GetExprienceGroupStaticModel(
        std::string_view experienceGroupId) = 0;
};

class IExperienceLevelUpListener {
public:
    virtual ~IExperienceLevelUpListener() = default;
    virtual void OnLevelUp(const IExperienceModel& experienceModel) = 0;
};

class IExperienceLevelUpListenersService {
public:
    virtual ~IExperienceLevelUpListenersService() = default;
    virtual void AddListener(IExperienceLevelUpListener& listener) = 0;
    virtual void RemoveListener(IExperienceLevelUpListener& listener) = 0;
    virtual void OnLevelUp(const IExperienceModel& model) = 0;
};

/// Told, through the listeners system, when the level rewards have been claimed.
class ITravelConditionListener {
public:
    virtual ~ITravelConditionListener() = default;
    virtual void OnConditionSupplied() = 0;
};

class IExperiencePersistenceService : public Zandor::ISystemPersistenceService {};

class ExperienceSystem : public IExperienceSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_repository, _emitter); }

    std::shared_ptr<IExperienceModel> Model() const override { return _model; }
    bool HasRewardsToClaim() const override { return !_rewardsToClaim.empty(); }
    const RewardAmounts& RewardsToClaim() const override { return _rewardsToClaim; }
    void Initialize(std::string_view experienceGroupId) override;
    void AddExperience(int amount) override;
    std::shared_ptr<ExperienceSystemPersistentData> GeneratePersistentData() const override;
    void LoadPersistentData(const ExperienceSystemPersistentData* data) override;
    void SetRewardsAsClaimed() override;
    void CheckIfLevelUp(double cacheAmount) override;
    bool CanLevelUp(double cacheAmount) const override;

private:
    IExperienceRepository* _repository{};
    IExperienceEventsEmitter* _emitter{};
    std::shared_ptr<ExperienceModel> _model;
    RewardAmounts _rewardsToClaim;
};

class ExperienceRepository : public IExperienceRepository, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    std::shared_ptr<IExperienceGroupStaticModel> GetExprienceGroupStaticModel(
        std::string_view experienceGroupId) override;
    std::shared_ptr<IExperienceLevelStaticModel> GetExprienceLevelStaticModel(std::string_view experienceLevelId);

private:
    KestroGameStaticModel* _staticModel{};
};

class ExperienceEventsEmitter : public IExperienceEventsEmitter, public Injectable {
public:
    static constexpr int kTryShowInterstitialDelay = 6000;  // milliseconds

    void InjectDependencies(Injector& inject) override;

    void OnExperienceAdded(const IExperienceModel&, int) override {}
    void OnLevelUp(const IExperienceModel& model) override;
    void OnRewardsClaimed() override;

private:
    Routine TryShowInterstitial();

    IKestroUISystem* _uiSystem{};
    IExperienceLevelUpListenersService* _levelUpListeners{};
    Zandor::IRequirementsSystem* _requirementsSystem{};
    Zandor::IListenersSystem* _listenersSystem{};
    IVideoSystem* _videoSystem{};
    ITutorialsSystem* _tutorialsSystem{};
};

class ExperienceLevelUpListenersService : public IExperienceLevelUpListenersService, public Tracked {
public:
    void AddListener(IExperienceLevelUpListener& listener) override;
    void RemoveListener(IExperienceLevelUpListener& listener) override;
    void OnLevelUp(const IExperienceModel& model) override;

private:
    std::vector<Ref<IExperienceLevelUpListener>> _listeners;
};

class ExperiencePersistenceService
    : public Zandor::SystemRecordAdapter<IExperiencePersistenceService, IExperienceSystem,
                                         ExperienceSystemPersistentData> {
public:
    std::string PersistenceID() const override { return ExperienceSystemPersistentData::kId; }
    /// No level, experience or reward to claim below zero.
    bool IsLoadable(const Zandor::SystemPersistentData& data) const override;
};

class EnsureExperienceUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void CheckIfLevelUp() { _experienceSystem->CheckIfLevelUp(0); }
    /// Gives the remaining levels once every price area is completed, unless a level-up is due anyway.
    void EnsureMaxLevel();

private:
    IExperienceSystem* _experienceSystem{};
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
};

/// For debug controls.
class ExperienceShortcuts : public Component {
public:
    void Fields(FieldList& field) override { field("experience", _experience); }
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    void AddExperience();

private:
    int _experience = 0;
    IExperienceSystem* _experienceSystem{};
    IKestroUISystem* _uiSystem{};
};

struct ExperienceDomainInstaller {
    static void Install(Container& container);
};
struct ExperienceServicesInstaller {
    static void Install(Container& container);
};
/// `ExperienceShortcuts` is a scene component, which its scene makes.
struct ExperienceUseCasesInstaller {
    static void Install(Container& container);
};
struct ExperienceModuleInstaller {
    static void Install(Container& container);
};

void RegisterExperienceTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
