#pragma once

// The city as the way to a goal sees it: looked up in the scene once, and kept up to date from the game's systems.

#include "game/progression/guidance/goal_route.h"
#include "game/progression/guidance/look_again.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class WalkGrid;
}  // namespace Norvane::Engine

namespace Norvane::Zandor {
class ICharacterController;
class ICharactersSystem;
class ICurrenciesSystem;
class IDepositController;
class IDepositsSystem;
class IFarmingSpotController;
class IFarmingSpotsSystem;
class IZonesSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class ICharacterStats;
class IFarmingToolsSystem;
class FarmingToolsQueriesUseCases;
class FarmingToolsPurchaseUseCases;

/// Where a walk from `from` to `to` heads first: `to` itself where it is walked to in a straight line, or nearly; else
/// the next corner of the way round on the walking grid, as the near end of the bridge over water between them, and
/// once there the far one. With `kept`, the corners of the way round that it took before: that way stays the way, and
/// the player is not sent round the other end of what stands between from one step to the next, while it can still be
/// walked from here and the shortest way now is not clearly shorter (`kClearlyShorter`); `kept` then holds the way
/// taken now, or nothing where it heads straight for `to`.
Vec3 NextOnFoot(Vec3 from, Vec3 to, std::vector<Vec2>* kept = nullptr);
/// By how much, in metres, another way round must be shorter than the one taken before for the way on foot to change
/// to it.
inline constexpr float kClearlyShorter = 1.5f;
/// The longest clump of solids, in metres from end to end, that a player who walks straight into it slides round, as
/// a post, a bench or a short wall: a way on foot that is hardly longer than the straight line past such things is left
/// to the player, but never one past a longer clump, as the bank of a brook.
inline constexpr float kSlidRound = 5;
/// How far aside from the straight line, in metres, a way round may step for a player who walks straight into what it
/// goes round to slide past it, as a post, a lamp or the end of a stall: walked into squarely, the middle of a stall's
/// front, or of anything wider, stops the player.
inline constexpr float kSlidAside = 1.25f;

/// Whether the city has changed as the way to a goal sees it: a zone built or taken down, a spot come or gone. Counted
/// in this one place, a few times a second, and told to all that listen: the picture of the city, and the watch over
/// whether the player needs the way.
class CityChanges {
public:
    struct Census {
        int builtZones = 0, spots = 0;

        bool operator==(const Census&) const = default;
    };

    void InjectDependencies(Injector& inject);
    /// Counts again where `kLookEvery` has passed since the last count, and raises `changed` where the count differs.
    /// Whoever looks first in that while counts for all.
    void Look();
    /// Raised with the count before and after.
    Signal<const Census&, const Census&> changed;

    static constexpr double kLookEvery = 0.25;

private:
    Census Count() const;

    Census _last;
    LookAgain _count;
    Zandor::IFarmingSpotsSystem* _spotsSystem{};
    Zandor::IZonesSystem* _zonesSystem{};
};

class CityPicture {
public:
    void InjectDependencies(Injector& inject);

    /// Looks the city up anew: its spots, built machines, stores, coins, stands and the bench, which is found by the
    /// names in `benches`.
    void Take(const std::vector<std::string>& benches);
    /// As `Take`, for a new goal, which may stand on what was just built: it is looked up once more a moment later,
    /// for what was built rises.
    void TakeForNewGoal(const std::vector<std::string>& benches);
    /// How long after a change, or a new goal, the city is looked up once more.
    static constexpr double kLookAgainSeconds = 1.5;
    /// Whether it must be taken again: never taken since it was forgotten, or the city changed since it was
    /// (`Changes`); and once more a moment after that, for what was built rises.
    bool NeedsTaking();
    /// What tells it that the city has changed, for others to listen to as well.
    CityChanges& Changes() { return _changes; }
    /// As when another city is entered.
    void Forget() { _isTaken = false; }
    /// Brings up to date what is held, carried, worked out or bought, all but where the player stands; whether any of
    /// it changed. What the player holds may be given, as read this frame already.
    bool Refresh() { return Refresh(Holdings()); }
    bool Refresh(RouteCity::Player holdings);
    /// Where the player stands now.
    Vec3 PlayerAt() const;
    /// What the player carries and their whole coins now, read afresh.
    RouteCity::Player Holdings() const;

    const RouteCity& City() const { return _city; }
    /// `Kestro::NextOnFoot`, keeping the way taken; looked at again once the player or the place has moved, or the
    /// walking grid has been scanned anew.
    Vec3 NextOnFoot(Vec3 from, Vec3 to);
    /// Lets go of the way taken, while nothing is led to: led on again, the way starts afresh from where the player
    /// stands then, rather than from a way round taken before the pause, which may no longer be the way.
    void ForgetWayOnFoot() { _walk = {}; }
    /// Whether the way on foot reckoned last leads round what stands between and runs on further than a body slides
    /// along (`kSlidRound`), as the bank of a brook to its bridge, or steps further aside for it than a body slides
    /// (`kSlidAside`), as round a stall from before the middle of its front, rather than at the step.
    bool IsGoingRoundALongClump() const { return _walk.isReckoned && _walk.isRoundALongClump; }
    /// Where the place of that id stands in the scene; null for one that it does not know.
    Transform* PlaceOf(std::string_view id) const;

private:
    void TakeLines();
    void TakeStands(const std::vector<std::string>& benches);
    RouteCity::Pile PileOf(const Zandor::IDepositController& deposit, std::vector<std::string> takes);
    bool RefreshPile(RouteCity::Pile& pile);
    bool RefreshTools();
    /// `next`, the way on from `from` toward the step at `to`, or where it would cross the ring of an open stand that
    /// is not the step, the point beside the ring that the player walks to first.
    Vec3 PastTheRings(WalkGrid& grid, Vec3 from, Vec3 to, Vec3 next) const;

    /// The way on foot, and what it was reckoned for: the ends, and the grid as it was scanned.
    struct Walk {
        Vec3 from{0}, to{0}, next{0};
        /// The scan of the grid that it was reckoned on, which tells that grid, as it was scanned, from every other;
        /// none without a grid, and 0 for one not yet scanned.
        std::optional<std::uint64_t> scan;
        bool isReckoned = false, isRoundALongClump = false;
        std::vector<Vec2> corners;
    };

    RouteCity _city;
    /// Where each stand's ring and the bench's stand, in the order of the city's.
    std::vector<Ref<Transform>> _standRings;
    Ref<Transform> _benchRing;
    /// The player whose stats are kept, held weakly, and the stats.
    std::weak_ptr<Zandor::ICharacterController> _statsOf;
    Ref<ICharacterStats> _stats;
    Walk _walk;
    bool _isTaken = false, _hasChanged = false;
    LookAgain _again;
    CityChanges _changes;
    Connection _listening;
    std::vector<std::weak_ptr<Zandor::IFarmingSpotController>> _spots;
    std::map<std::string, std::weak_ptr<Zandor::IDepositController>, std::less<>> _piles;
    std::map<std::string, Ref<Transform>, std::less<>> _places;
    Zandor::IFarmingSpotsSystem* _spotsSystem{};
    Zandor::IZonesSystem* _zonesSystem{};
    Zandor::IDepositsSystem* _depositsSystem{};
    Zandor::ICharactersSystem* _charactersSystem{};
    Zandor::ICurrenciesSystem* _currenciesSystem{};
    IFarmingToolsSystem* _toolsSystem{};
    FarmingToolsQueriesUseCases* _toolQueries{};
    FarmingToolsPurchaseUseCases* _toolPurchases{};
};

}  // namespace Norvane::Kestro
