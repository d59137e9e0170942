#pragma once

#include "framework/core/price_areas/price_areas.h"

namespace Norvane::Zandor {
class ICharactersSystem;
class ICurrenciesSystem;
class IDepositsSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class ITutorialsSystem;

/// Where the compass can lead. Each answer is a camera point's id, or empty.
class CompassTargets {
public:
    void InjectDependencies(Injector& inject);

    /// Of the first running tutorial that has one.
    std::string TutorialPoint() const;
    /// Of the price area that the way leads to next, the one the next-goal pointer shows too.
    std::string PriceAreaPoint() const;
    /// Whether that area asks for coins first, which is what the compass's badge lights for.
    bool AsksForCoins() const;

private:
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
    ITutorialsSystem* _tutorialsSystem{};
    Zandor::ICharactersSystem* _charactersSystem{};
    Zandor::IDepositsSystem* _depositsSystem{};
    Zandor::ICurrenciesSystem* _currenciesSystem{};
};

}  // namespace Norvane::Kestro
