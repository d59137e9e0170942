#pragma once

#include "game/shell/production/pickups.h"
#include "platform/engine.h"

namespace Norvane::Kestro {

/// Scatters a reward round that place, for the player to collect. The id is a product's: "MONEY", not "money".
inline void LaunchReward(KestroPickupProductsUseCases& pickups, std::string_view productId, double amount,
                         const Transform& origin) {
    constexpr float kRadius = 2;
    pickups.LaunchLongPickup(productId, amount, origin, CurrencyPickupsTier::kDefault, kRadius);
}

}  // namespace Norvane::Kestro
