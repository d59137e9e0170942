#pragma once

#include "framework/core/price_areas/price_areas.h"

namespace Norvane::Kestro {

class ITutorialsSystem;

/// Where the compass can lead. Each answer is a camera point's id, or empty.
class CompassTargets {
public:
    void InjectDependencies(Injector& inject);

    /// Of the first running tutorial that has one.
    std::string TutorialPoint() const;
    /// Of the first open and visible price area that first asks for money; or else for a product.
    std::string PriceAreaPoint(bool askingForMoney) const;

private:
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
    ITutorialsSystem* _tutorialsSystem{};
};

}  // namespace Norvane::Kestro
