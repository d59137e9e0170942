#pragma once

// The city as the way to a goal sees it: looked up in the scene once, and kept up to date from the game's systems.

#include "game/progression/guidance/goal_route.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class ICharactersSystem;
class ICurrenciesSystem;
class IDepositController;
class IDepositsSystem;
class IFarmingSpotController;
class IFarmingSpotsSystem;
class IZonesSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class IFarmingToolsSystem;
class FarmingToolsQueriesUseCases;
class FarmingToolsPurchaseUseCases;

class CityPicture {
public:
    void InjectDependencies(Injector& inject);

    /// Looks the city up anew: its spots, built machines, stores, coins, stands and the bench, which is found by the
    /// names in `benches`.
    void Take(const std::vector<std::string>& benches);
    /// Whether it must be taken again: never taken since it was forgotten, or a zone built or a spot come or gone since
    /// it was; and once more a moment after that, for what was built rises. Looked at twice a second.
    bool NeedsTaking();
    /// As when another city is entered.
    void Forget() { _isTaken = false; }
    /// Brings up to date what is held, carried, worked out or bought, all but where the player stands; whether any of
    /// it changed.
    bool Refresh();
    /// Where the player stands now.
    Vec3 PlayerAt() const;
    /// What the player carries and their whole coins now, read afresh.
    RouteCity::Player Holdings() const;

    const RouteCity& City() const { return _city; }
    /// Where the place of that id stands in the scene; null for one that it does not know.
    Transform* PlaceOf(std::string_view id) const;

private:
    /// How many zones are built and spots stand in the scene, as far as the picture goes.
    std::pair<int, int> Census() const;
    void TakeLines();
    void TakeStands(const std::vector<std::string>& benches);
    RouteCity::Pile PileOf(const Zandor::IDepositController& deposit, std::vector<std::string> takes);
    bool RefreshPile(RouteCity::Pile& pile);
    bool RefreshTools();

    RouteCity _city;
    bool _isTaken = false;
    std::pair<int, int> _census{};
    double _censusAt = 0, _lookAgainAt = -1;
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
