#pragma once

#include "framework/core/price_areas/price_areas.h"

namespace Norvane::Zandor {
class ICharactersSystem;
class ICurrenciesSystem;
class IDepositsSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class ITutorialsSystem;

/// Whether the compass's badge lights: while a running tutorial has a camera point (`tutorialPoint` is not empty), or
/// while any price area that is open and shows asks for coins first, whichever pad the way leads to. The pads that ask
/// for goods first leave it dark, although the compass leads there too.
bool CompassBadgeLights(std::string_view tutorialPoint, const Zandor::IPriceAreaSystem& areas);

/// Where the compass can lead. Each answer is a camera point's id, or empty.
class CompassTargets {
public:
    void InjectDependencies(Injector& inject);

    /// Of the first running tutorial that has one.
    std::string TutorialPoint() const;
    /// Of the price area that the way leads to next, the one the next-goal pointer shows too.
    std::string PriceAreaPoint() const;
    /// Whether the compass's badge lights, as `CompassBadgeLights` tells for the first running tutorial's camera point.
    bool LightsBadge() const;

private:
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
    ITutorialsSystem* _tutorialsSystem{};
    Zandor::ICharactersSystem* _charactersSystem{};
    Zandor::IDepositsSystem* _depositsSystem{};
    Zandor::ICurrenciesSystem* _currenciesSystem{};
};

}  // namespace Norvane::Kestro
