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

std::optional<std::size_t> ChooseGoal(const std::vector<GoalPad>& pads, const RouteCity::Player& player) {
    // Coins count for a pad that asks for them first; one that asks for goods first is where goods are brought.
    const auto canPay = [&](const GoalPad& pad, bool withGoods) {
        return std::ranges::any_of(pad.needs, [&](const auto& need) {
            const bool isCoins = need.first == kMoneyProduct;
            return need.second > 0 && (!isCoins || (pad.asksForCoinsFirst && !withGoods)) &&
                   CanPayNow(player, need.first);
        });
    };
    // Lower is chosen first; ties go to the pad that comes first. What is carried goes where it is taken before coins
    // in hand go anywhere: the stack is what the player came with, and coins keep.
    const auto rank = [&](const GoalPad& pad) {
        return std::tuple(!pad.isPartPaid, !canPay(pad, true), !canPay(pad, false), !pad.asksForCoinsFirst);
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

OpenPads FindOpenPads(const Zandor::IPriceAreaSystem& areas) {
    OpenPads open{areas.Find([](Zandor::IPriceAreaController& area) {
        return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED && area.Visual() &&
               area.Visual()->GetSceneObject().IsActiveInHierarchy();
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

bool OpenPadsWatch::Look(const Zandor::IPriceAreaSystem& areas) {
    // Read through a filter that keeps nothing, so that a look copies no pad and allocates nothing once the room for
    // them is there.
    _now.clear();
    areas.Find([this](Zandor::IPriceAreaController& area) {
        const Zandor::IPriceAreaModel& model = *area.Model();
        const Zandor::IPriceAreaVisual* visual = area.Visual();
        Seen seen{.area = &area,
                  .visual = visual,
                  .status = model.CurrentStatus(),
                  .isShown = visual && visual->GetSceneObject().IsActiveInHierarchy()};
        if (seen.status == Zandor::EPriceAreaStatus::UNCOMPLETED && seen.isShown) {
            for (const auto& asked : model.StaticModel()->Requirements())
                seen.paid += model.GetPaidAmount(asked.ProductID);
        }
        _now.push_back(seen);
        return false;
    });
    if (_isKnown && _now == _seen) return false;
    _open = FindOpenPads(areas);
    _isKnown = true;
    std::swap(_seen, _now);
    return true;
}

void OpenPadsWatch::Forget() {
    _open = {};
    _seen.clear();
    _isKnown = false;
}

std::shared_ptr<Zandor::IPriceAreaController> NextGoalArea(const Zandor::IPriceAreaSystem& areas,
                                                           const RouteCity::Player& player) {
    const OpenPads open = FindOpenPads(areas);
    const std::optional<std::size_t> chosen = ChooseGoal(open.pads, player);
    return chosen ? open.areas[*chosen] : nullptr;
}

}  // namespace Norvane::Kestro
