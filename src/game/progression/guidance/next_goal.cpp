#include "game/progression/guidance/next_goal.h"

#include "framework/core/currencies/currencies.h"
#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposits.h"
#include "game/progression/economy/currencies.h"
#include "game/shell/characters/characters.h"
#include "game/shell/production/selling.h"

namespace Norvane::Kestro {

bool AsksForCoinsFirst(const Zandor::IPriceAreaController& area) {
    const auto& price = area.Model()->StaticModel()->Requirements();
    return !price.empty() && price.front().ProductID == kMoneyProduct;
}

RouteCounts NeedsOf(const Zandor::IPriceAreaModel& model) {
    RouteCounts needs;
    for (const auto& requirement : model.StaticModel()->Requirements()) {
        const double left = model.GetRemainigAmount(requirement.ProductID);
        if (left > 0) needs[requirement.ProductID] = static_cast<int>(std::ceil(left));
    }
    return needs;
}

RouteGoal PadGoal(const Zandor::IPriceAreaController& area) {
    const Zandor::IPriceAreaVisual* visual = area.Visual();
    return {NeedsOf(*area.Model()), false,
            visual ? std::optional(visual->GetSceneObject().GetTransform().Position()) : std::nullopt};
}

namespace {

/// Whether the player can pay into the pad now: with goods carried alone, where `withGoods`. Coins count for a pad that
/// asks for them first; one that asks for goods first is where goods are brought.
bool CanPay(const GoalPad& pad, const RouteCity::Player& player, bool withGoods) {
    return std::ranges::any_of(pad.needs, [&](const auto& need) {
        const bool isCoins = need.first == kMoneyProduct;
        return need.second > 0 && (!isCoins || (pad.asksForCoinsFirst && !withGoods)) && CanPayNow(player, need.first);
    });
}

}  // namespace

bool CanPayIntoNow(const GoalPad& pad, const RouteCity::Player& player) {
    return CanPay(pad, player, false);
}

bool TakesWhatIsCarried(const GoalPad& pad, const RouteCity::Player& player) {
    return CanPay(pad, player, true);
}

bool IsLeftOwing(const GoalPad& pad, const RouteCity::Player& player) {
    return std::ranges::any_of(pad.needs, [](const auto& need) { return need.second > 0; }) &&
           !CanPayIntoNow(pad, player);
}

std::optional<std::size_t> ChooseGoal(const std::vector<GoalPad>& pads, const RouteCity::Player& player) {
    const auto canPay = [&](const GoalPad& pad, bool withGoods) { return CanPay(pad, player, withGoods); };
    // Lower is chosen first; ties go to the pad that comes first. What is carried goes where it is taken before coins
    // in hand go anywhere: the stack is what the player came with, and coins keep. A pad begun comes first, but for a
    // full stack, which can take on nothing for it: that goes first where some of it is taken.
    const auto rank = [&](const GoalPad& pad) {
        const bool takesTheStack = canPay(pad, true);
        return std::tuple(player.isStackFull && !takesTheStack, !pad.isPartPaid, !takesTheStack, !canPay(pad, false),
                          !pad.asksForCoinsFirst);
    };
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < pads.size(); ++i) {
        if (!chosen || rank(pads[i]) < rank(pads[*chosen])) chosen = i;
    }
    return chosen;
}

RouteCity::Player PlayerHoldings(const Zandor::ICharactersSystem& characters, Zandor::IDepositsSystem& deposits,
                                 Zandor::ICurrenciesSystem& currencies) {
    RouteCity::Player holdings;
    const auto player = characters.Find(CharacterConstants::kIdPlayer);
    const auto stack = player && player->Deposit() ? deposits.Find(player->Deposit()->Id()) : nullptr;
    if (stack) {
        for (const auto& [product, amount] : stack->Amounts())
            if (amount > 0) holdings.stack[product] = amount;
        holdings.isStackFull = stack->IsFull();
    }
    const auto coins = currencies.GetCurrencyController(CurrencyConstants::kMoney);
    holdings.coins = coins ? static_cast<int>(std::floor(coins->GetAmount())) : 0;
    return holdings;
}

bool IsPaidInFull(const Zandor::IPriceAreaController& area) {
    return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED &&
           area.Model()->AreRequirementsFulfilled();
}

OpenPads FindOpenPads(const Zandor::IPriceAreaSystem& areas) {
    OpenPads open{areas.Find([](Zandor::IPriceAreaController& area) {
        return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED && area.Visual() &&
               area.Visual()->GetSceneObject().IsActiveInHierarchy() && !IsPaidInFull(area);
    })};
    open.pads.reserve(open.areas.size());
    for (const auto& area : open.areas) {
        const Zandor::IPriceAreaModel& model = *area->Model();
        const auto& price = model.StaticModel()->Requirements();
        open.pads.push_back(
            {NeedsOf(model), AsksForCoinsFirst(*area),
             std::ranges::any_of(price, [&](const auto& asked) { return model.GetPaidAmount(asked.ProductID) > 0; })});
    }
    return open;
}

namespace {

/// The instance of the pad's visual, none as 0, and whether it shows.
std::pair<int, bool> VisualOf(const Zandor::IPriceAreaController& area) {
    const Zandor::IPriceAreaVisual* visual = area.Visual();
    return visual ? std::pair(visual->GetSceneObject().InstanceId(), visual->GetSceneObject().IsActiveInHierarchy())
                  : std::pair(0, false);
}

/// What has been paid into the pad, counted while it is open and shows.
double PaidWhileOpen(const Zandor::IPriceAreaModel& model, bool isOpen) {
    double paid = 0;
    if (!isOpen) return paid;
    for (const auto& asked : model.StaticModel()->Requirements()) paid += model.GetPaidAmount(asked.ProductID);
    return paid;
}

}  // namespace

void OpenPadsWatch::Read(Zandor::IPriceAreaController& area, Seen& seen) {
    const Zandor::IPriceAreaModel& model = *area.Model();
    std::tie(seen.visual, seen.isShown) = VisualOf(area);
    seen.status = model.CurrentStatus();
    seen.paid = PaidWhileOpen(model, seen.status == Zandor::EPriceAreaStatus::UNCOMPLETED && seen.isShown);
}

bool OpenPadsWatch::IsAsSeen(Zandor::IPriceAreaController& area, const Seen& seen) {
    const Zandor::IPriceAreaModel& model = *area.Model();
    const auto status = model.CurrentStatus();
    const auto [visual, isShown] = VisualOf(area);
    return visual == seen.visual && status == seen.status && isShown == seen.isShown &&
           PaidWhileOpen(model, status == Zandor::EPriceAreaStatus::UNCOMPLETED && isShown) == seen.paid;
}

bool OpenPadsWatch::Look(const Zandor::IPriceAreaSystem& areas, double now) {
    // The pads kept open: one paid into, paid, hidden or gone tells that the pads are to be read again.
    bool hasChanged = !_isKnown || _openSeen.size() != _open.areas.size();
    for (std::size_t i = 0; i < _open.areas.size() && !hasChanged; ++i)
        hasChanged = !IsAsSeen(*_open.areas[i], _seen[_openSeen[i]]);
    if (hasChanged) _settled.After(now, kSettleSeconds);
    if (!hasChanged && !_readAll.Due(now) && _settled.Due(now)) return false;
    _readAll.After(now, kLookEvery);
    // Read into the room kept from the last read, so that a look copies no pad and allocates nothing once the room for
    // them is there.
    std::size_t read = 0;
    areas.Find([&](Zandor::IPriceAreaController& area) {
        if (read == _now.size()) _now.emplace_back();
        Read(area, _now[read++]);
        return false;
    });
    _now.resize(read);
    if (_isKnown && _now == _seen) return false;
    _open = FindOpenPads(areas);
    _isKnown = true;
    ++_generation;
    _settled.After(now, kSettleSeconds);
    std::swap(_seen, _now);
    // Where each pad kept open was seen: they are found in the order that they are read.
    _openSeen.clear();
    for (std::size_t i = 0, open = 0; i < _seen.size() && open < _open.areas.size(); ++i) {
        if (_seen[i].visual == VisualOf(*_open.areas[open]).first) {
            _openSeen.push_back(i);
            ++open;
        }
    }
    return true;
}

void OpenPadsWatch::Forget() {
    _open = {};
    _seen.clear();
    _openSeen.clear();
    _isKnown = false;
    ++_generation;
    _readAll.Forget();
    _settled.Forget();
}

std::shared_ptr<Zandor::IPriceAreaController> NextGoalArea(const Zandor::IPriceAreaSystem& areas,
                                                           const RouteCity::Player& player) {
    const OpenPads open = FindOpenPads(areas);
    const std::optional<std::size_t> chosen = ChooseGoal(open.pads, player);
    return chosen ? open.areas[*chosen] : nullptr;
}

}  // namespace Norvane::Kestro
