#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ordered_map.h"
#include "platform/core/ref.h"

namespace Norvane::Engine {

struct PlatformAchievement {
    std::string id;
    bool completed = false;
    double percentCompleted = 0;
};

/// The achievements of the signed-in player (see `ISignIn`). Completions run on the main thread, in a later frame.
class IAchievementService {
public:
    /// Nothing when the load failed.
    using Loaded = std::function<void(std::optional<std::vector<PlatformAchievement>>)>;
    using Completion = std::function<void(bool succeeded)>;

    virtual ~IAchievementService() = default;
    virtual void Load(Loaded completion) = 0;
    /// Progress never goes back; 100 completes the achievement.
    virtual void ReportProgress(const std::string& id, double percent, Completion completion) = 0;
    virtual void Increment(const std::string& id, int steps, Completion completion) = 0;
};

/// The desktop's stand-in, an engine module. It offers the achievements of sdk/achievements.jsonc, and keeps each
/// account's progress in the data folder.
class DesktopAchievements : public IAchievementService, public Tracked {
public:
    DesktopAchievements();

    void Load(Loaded completion) override;
    void ReportProgress(const std::string& id, double percent, Completion completion) override;
    void Increment(const std::string& id, int steps, Completion completion) override;

    /// While it is off, every request fails.
    bool isReachable = true;

private:
    using Percentages = OrderedMap<std::string, double>;

    bool IsUsable() const;
    double Percent(const std::string& id) const;

    /// The number of steps of each achievement.
    OrderedMap<std::string, int> _catalogue;
    OrderedMap<std::string, Percentages> _accounts;
};

/// The current runtime's achievements.
IAchievementService& GetAchievementService();

}  // namespace Norvane::Engine
