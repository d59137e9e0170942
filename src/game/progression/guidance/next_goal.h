#pragma once

// Which open price area the way leads to next: the one rule that the pointer and the compass share.

#include "framework/core/price_areas/price_areas.h"

namespace Norvane::Kestro {

/// Whether the first thing that it asks for is coins.
bool AsksForCoinsFirst(const Zandor::IPriceAreaController& area);

/// Of the price areas that are open and shown, the first that asks for coins first, or else the first; null when none
/// is open.
std::shared_ptr<Zandor::IPriceAreaController> NextGoalArea(const Zandor::IPriceAreaSystem& areas);

}  // namespace Norvane::Kestro
