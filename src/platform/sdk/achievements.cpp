/*
 * Serves achievements from a catalogue file and a table of percentages per account. Load reads the
 * signed-in account's row, while changes go through ReportProgress, which Increment also uses
 * after turning steps into a percentage. Each request posts its completion to the runtime, so the
 * answer never arrives inside the call.
 */
#include "platform/sdk/achievements.h"

#include "platform/scene/content.h"
#include "platform/scene/runtime.h"
#include "platform/sdk/sign_in.h"
#include "platform/sdk/stand_in.h"

namespace Norvane::Engine {
namespace {

constexpr std::string_view kStateName = "achievements";

}  // namespace

DesktopAchievements::DesktopAchievements() {
    GetContent().ReadInto(_catalogue, "sdk/achievements.jsonc");
    LoadStandInState(kStateName, _accounts);
}

void DesktopAchievements::Load(Loaded completion) {
    std::optional<std::vector<PlatformAchievement>> list;
    if (IsUsable()) {
        list.emplace();
        for (const std::string& id : _catalogue.Keys()) list->push_back({id, Percent(id) >= 100, Percent(id)});
    }
    Runtime::Current().Post([completion, list] { completion(list); });
}

void DesktopAchievements::ReportProgress(const std::string& id, double percent, Completion completion) {
    bool succeeded = IsUsable() && _catalogue.Contains(id);
    // A percentage no higher than the stored one writes nothing and still counts as a success.
    if (succeeded && percent > Percent(id)) {
        // The change is made on a copy and kept only once it is written, so a failed write leaves
        // the percentages in memory as they were.
        auto accounts = _accounts;
        accounts[GetSignIn().AccountId()].Set(id, std::min(percent, 100.0));
        succeeded = WriteStandInState(kStateName, ToJson(accounts));
        if (succeeded) _accounts = std::move(accounts);
    }
    Runtime::Current().Post([completion, succeeded] { completion(succeeded); });
}

// Counted in whole steps, so that the last one gives exactly 100.
void DesktopAchievements::Increment(const std::string& id, int steps, Completion completion) {
    // At least 1, so that the next line never divides by zero. With 3 steps, a stored 33.33 rounds
    // back to 1 step, and one more gives 66.67.
    const double total = std::max(_catalogue.Get(id), 1);
    ReportProgress(id, (std::round(Percent(id) * total / 100) + steps) * 100 / total, std::move(completion));
}

bool DesktopAchievements::IsUsable() const {
    return isReachable && GetSignIn().IsSignedIn();
}

double DesktopAchievements::Percent(const std::string& id) const {
    const Percentages* percentages = _accounts.Find(GetSignIn().AccountId());
    return percentages ? percentages->Get(id) : 0;
}

IAchievementService& GetAchievementService() {
    return GetModule<DesktopAchievements>();
}

}  // namespace Norvane::Engine
