/*
 * Translates the game's achievement ids to the platform's and reports progress under those.
 * `NativeIdOf` is the gate for both reading and reporting: it gives an empty id when nothing can
 * be done. A report that succeeds first notifies the bus and then loads the list again, so the
 * readers lag behind the event. The two platform classes differ only in how `SendProgress` passes
 * the delta on.
 */
#include "legacy/achievements/achievements.h"

#include "platform/sdk/sign_in.h"

namespace Norvane::Core::Achievements {
namespace {

constexpr std::string_view kExampleAchievement = "ACHIEVEMENT_01";

}  // namespace

void AchievementSystemBase::RefreshAchievements(Action onSuccess) {
    // When signed out, or when the load fails, `onSuccess` is dropped and the earlier list stays.
    if (!GetSignIn().IsSignedIn()) return;
    GetAchievementService().Load(Guarded(this, [this, onSuccess](std::optional<std::vector<PlatformAchievement>> list) {
        if (!list) return;
        // Replaced before the callback runs, because `AddProgress` reads the new percentage from
        // it.
        _achievements = std::move(*list);
        if (onSuccess) onSuccess();
    }));
}

bool AchievementSystemBase::IsUnlocked(const std::string& id) const {
    const auto achievement = FindAchievement(id);
    return achievement && achievement->completed;
}

bool AchievementSystemBase::Unlock(const std::string& id) {
    const std::string nativeId = NativeIdOf(id);
    if (nativeId.empty()) return false;
    const auto reported = [=, this](bool succeeded) {
        if (!succeeded) return;
        // A listener that calls `IsUnlocked` from here still sees the list from before the unlock.
        _messageBus->Notify(AchievementUnlockedEvent{{{}, id, nativeId}});
        RefreshAchievements();
    };
    GetAchievementService().ReportProgress(nativeId, 100, Guarded(this, reported));
    return true;
}

bool AchievementSystemBase::AddProgress(const std::string& id, int progressDelta) {
    const std::string nativeId = NativeIdOf(id);
    if (nativeId.empty()) return false;
    const auto reported = [=, this](bool succeeded) {
        if (!succeeded) return;
        _messageBus->Notify(AchievementProgressUpdatedEvent{{{}, id, nativeId}, progressDelta});
        // The total is known only after the reload. If it shows 100 or more, `Unlock` sends its
        // own report, whose success brings an `AchievementUnlockedEvent` after the progress event.
        RefreshAchievements([this, id] {
            if (GetProgress(id) >= 100) Unlock(id);
        });
    };
    SendProgress(nativeId, progressDelta, Guarded(this, reported));
    return true;
}

double AchievementSystemBase::GetProgress(const std::string& id) const {
    const auto achievement = FindAchievement(id);
    return achievement ? achievement->percentCompleted : 0;
}

std::optional<PlatformAchievement> AchievementSystemBase::FindAchievement(const std::string& id) const {
    const std::string nativeId = NativeIdOf(id);
    const auto found = std::ranges::find(_achievements, nativeId, &PlatformAchievement::id);
    // The empty id is ruled out here so that it cannot match a list entry. The result is a copy,
    // which stays valid when a refresh replaces the list.
    if (nativeId.empty() || found == _achievements.end()) return std::nullopt;
    return *found;
}

std::string AchievementSystemBase::NativeIdOf(const std::string& id) const {
    return GetSignIn().IsSignedIn() && !id.empty() ? _container->GetAchivementNativeId(id) : "";
}

void AndroidAchievementSystem::SendProgress(const std::string& nativeId, int delta,
                                            IAchievementService::Completion completion) {
    GetAchievementService().Increment(nativeId, delta, std::move(completion));
}

void iOSAchievementSystem::SendProgress(const std::string& nativeId, int delta,
                                        IAchievementService::Completion completion) {
    // The delta goes out as the percentage itself: 40 reports 40 percent, with nothing added from
    // earlier calls.
    GetAchievementService().ReportProgress(nativeId, delta, std::move(completion));
}

void DiAchievementSystemInstaller::InstallBindings(Container& container) {
    // The ids container comes from the derived class; `NativeIdOf` needs it for each lookup while
    // signed in.
    container.Single<AndroidAchievementSystem, IAchievementSystem>();
    InstallAndroidContainer(container);
}

void DiAchievementSystemInstaller::InstalliOSystem(Container& container) {
    container.Single<iOSAchievementSystem, IAchievementSystem>();
}

std::string AndroidAchievementsContainer::GetAchivementNativeId(std::string_view name) const {
    // The match is exact. Any other name gives an empty id, which makes `Unlock` and `AddProgress`
    // answer false.
    return name == kExampleAchievement ? "android_achievement_01" : "";
}

std::string iOSAchievementsContainer::GetAchivementNativeId(std::string_view name) const {
    return name == kExampleAchievement ? "ios_achievement_01" : "";
}

void DiAchievementSystemInstallerExampe::InstallAndroidContainer(Container& container) {
    container.Single<AndroidAchievementsContainer, IAchievementsContainer>();
}

void DiAchievementSystemInstallerExampe::InstalliOSContainer(Container& container) {
    container.Single<iOSAchievementsContainer, IAchievementsContainer>();
}

}  // namespace Norvane::Core::Achievements
