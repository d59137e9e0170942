#include "game/progression/guidance/guide_need.h"

#include "framework/core/currencies/currencies.h"
#include "framework/core/price_areas/price_areas.h"
#include "game/progression/economy/currencies.h"
#include "game/progression/guidance/next_goal.h"
#include "game/progression/orders/orders.h"

#include <algorithm>

namespace Norvane::Kestro {

namespace {

using OpenPad = std::pair<std::string, double>;

}  // namespace

void GuideNeed::EnterCity(bool isFirstCity) {
    *this = {};
    _isFirstCity = isFirstCity;
}

void GuideNeed::Tick(float seconds) {
    _inCity += seconds;
    _quiet += seconds;
}

void GuideNeed::Progressed() {
    _quiet = 0;
    _hasOpened = _isOwed = _hasBought = false;
}

void GuideNeed::Bought() {
    _quiet = 0;
    _hasBought = true;
}

void GuideNeed::Earned() {
    _quiet = 0;
}

void GuideNeed::Opened() {
    _hasOpened = true;
}

void GuideNeed::LeftOwing() {
    _isOwed = true;
}

bool GuideNeed::IsWanted(float firstSeconds) const {
    return _isFirstCity || _inCity <= firstSeconds || _hasOpened || _isOwed || _hasBought || _quiet >= kQuietSeconds;
}

void GuideNeedWatch::InjectDependencies(Injector& inject) {
    inject(_priceAreaSystem, _currenciesSystem, _rotatingOrders);
}

void GuideNeedWatch::Listen(CityChanges& changes) {
    _changes = &changes;
    _listening = changes.changed.Connect([this](const CityChanges::Census& before, const CityChanges::Census& now) {
        _hasBuilt = _hasBuilt || now.builtZones > before.builtZones;
    });
}

bool GuideNeedWatch::IsWanted(bool isFirstCity, float secondsInCity, float firstSeconds,
                              const RouteCity::Player& holdings) {
    if (_changes) _changes->Look();
    if (!_hasLooked || secondsInCity < _lastSeconds) {
        _need.EnterCity(isFirstCity);
        _hasLooked = true;
        _hasBaseline = false;
    } else {
        _need.Tick(secondsInCity - _lastSeconds);
    }
    _lastSeconds = secondsInCity;
    // While the way shows anyway nothing is counted; after the first minutes it shows until the player is first seen
    // to make progress.
    if (isFirstCity || secondsInCity <= firstSeconds) {
        _hasBuilt = false;
        return _need.IsWanted(firstSeconds);
    }
    if (!_hasBaseline) {
        _last = Count();
        _hasBaseline = true;
        _hasBuilt = false;
        _look.After(secondsInCity, kLookEvery);
    } else if (_look.Due(secondsInCity)) {
        _look.After(secondsInCity, kLookEvery);
        Census now = Count();
        // A pad paid into, goods brought to the order. Coins picked up, where a stand left them for what it was sold
        // or around the customer who hands out a level's rewards, keep the player busy but pay nothing that waits, and
        // so do coins spent on a tool or an upgrade, which leave the player at a bench asking where to go on. A pad
        // takes the coins paid into it in the same frame, so what falls with nothing paid is a purchase. Coins that a
        // stand has paid count once they are picked up, so that what workers sell is not the player's progress.
        if (now.paid > _last.paid || now.delivered > _last.delivered) {
            _need.Progressed();
        } else if (now.coins < _last.coins) {
            _need.Bought();
        } else if (now.coins > _last.coins) {
            _need.Earned();
        }
        // Paid into, and nothing more in hand for it: a pad with no word of where to go on is a dead end.
        if (now.paid > _last.paid && IsAnyLeftOwing(now, holdings)) _need.LeftOwing();
        const bool hasOpened =
            !std::ranges::includes(_last.openPads, now.openPads, {}, &OpenPad::first, &OpenPad::first);
        if (hasOpened || std::exchange(_hasBuilt, false)) _need.Opened();
        _last = std::move(now);
    }
    return _need.IsWanted(firstSeconds);
}

bool GuideNeedWatch::IsAnyLeftOwing(const Census& now, const RouteCity::Player& holdings) const {
    return std::ranges::any_of(now.openPads, [&](const OpenPad& pad) {
        const auto before = std::ranges::lower_bound(_last.openPads, pad.first, {}, &OpenPad::first);
        if (before == _last.openPads.end() || before->first != pad.first || pad.second <= before->second) return false;
        const auto area = _priceAreaSystem->Find(pad.first);
        return area && IsLeftOwing({NeedsOf(*area->Model()), AsksForCoinsFirst(*area), true}, holdings);
    });
}

GuideNeedWatch::Census GuideNeedWatch::Count() {
    Census census;
    for (const auto& area : _priceAreaSystem->Find([](Zandor::IPriceAreaController&) { return true; })) {
        const Zandor::IPriceAreaModel& model = *area->Model();
        double paid = 0;
        for (const auto& requirement : model.StaticModel()->Requirements())
            paid += model.GetPaidAmount(requirement.ProductID);
        census.paid += paid;
        if (model.CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED && area->Visual() &&
            area->Visual()->GetSceneObject().IsActiveInHierarchy())
            census.openPads.emplace_back(area->ID(), paid);
    }
    std::ranges::sort(census.openPads, {}, &OpenPad::first);
    if (const auto coins = _currenciesSystem->GetCurrencyController(CurrencyConstants::kMoney))
        census.coins = coins->GetAmount();
    if (const OrderPointer order = _rotatingOrders->CurrentCityOrder()) {
        for (const auto& [product, amount] : order->Model().ProductsCompleted()) census.delivered += amount;
    }
    return census;
}

}  // namespace Norvane::Kestro
