// The platform's achievements, by the game's own ids.
#pragma once

#include "kernel/messaging/message_bus.h"
#include "platform/engine.h"
#include "platform/sdk/achievements.h"

// A level of its own parts its `AchievementUnlockedEvent` from the analytics record.
namespace Norvane::Core::Achievements {

class IAchievementsContainer {
public:
    virtual ~IAchievementsContainer() = default;
    /// The platform's id; empty for a name that has none.
    virtual std::string GetAchivementNativeId(std::string_view name) const = 0;
};

struct AchievementEvent : IMessageBusEvent {
    std::string Id;
    std::string NativeId;
};

struct AchievementUnlockedEvent : AchievementEvent {};

struct AchievementProgressUpdatedEvent : AchievementEvent {
    int ProgressDelta = 0;
};

/// While the player is signed out, and for an id that has no platform id, it answers false, 0 or nothing.
/// Its readers answer from the list that was last loaded.
class IAchievementSystem : public IContainerInitializable {
public:
    virtual bool IsUnlocked(const std::string& id) const = 0;
    // These give true once the report is sent; the bus tells when it has succeeded.
    virtual bool Unlock(const std::string& id) = 0;
    virtual bool AddProgress(const std::string& id, int progressDelta) = 0;
    /// In percent.
    virtual double GetProgress(const std::string& id) const = 0;
    virtual std::optional<PlatformAchievement> FindAchievement(const std::string& id) const = 0;
};

/// What the platforms have in common. An achievement that reaches 100 percent is unlocked.
class AchievementSystemBase : public IAchievementSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _messageBus); }
    void Initialize() override { RefreshAchievements(); }
    /// `onSuccess` runs only when a list was loaded.
    void RefreshAchievements(Action onSuccess = nullptr);

    bool IsUnlocked(const std::string& id) const override;
    bool Unlock(const std::string& id) override;
    bool AddProgress(const std::string& id, int progressDelta) override;
    double GetProgress(const std::string& id) const override;
    std::optional<PlatformAchievement> FindAchievement(const std::string& id) const override;

protected:
    virtual void SendProgress(const std::string& nativeId, int delta, IAchievementService::Completion completion) = 0;

private:
    /// Empty when nothing can be done with that id.
    std::string NativeIdOf(const std::string& id) const;

    IAchievementsContainer* _container{};
    IMessageBus* _messageBus{};
    std::vector<PlatformAchievement> _achievements;
};

/// Its progress is a number of steps to add.
class AndroidAchievementSystem : public AchievementSystemBase {
protected:
    void SendProgress(const std::string& nativeId, int delta, IAchievementService::Completion completion) override;
};

/// Its progress is the percentage reached.
class iOSAchievementSystem : public AchievementSystemBase {
protected:
    void SendProgress(const std::string& nativeId, int delta, IAchievementService::Completion completion) override;
};

/// Installs the Android system. A game derives from it to bind its `IAchievementsContainer`.
class DiAchievementSystemInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
    void InstalliOSystem(Container& container);
    virtual void InstallAndroidContainer(Container& container) = 0;
    virtual void InstalliOSContainer(Container& container) = 0;
};

// The base game's example: one achievement.

class AndroidAchievementsContainer : public IAchievementsContainer {
public:
    std::string GetAchivementNativeId(std::string_view name) const override;
};

class iOSAchievementsContainer : public IAchievementsContainer {
public:
    std::string GetAchivementNativeId(std::string_view name) const override;
};

class DiAchievementSystemInstallerExampe : public DiAchievementSystemInstaller {
public:
    void InstallAndroidContainer(Container& container) override;
    void InstalliOSContainer(Container& container) override;
};

}  // namespace Norvane::Core::Achievements
