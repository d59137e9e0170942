#pragma once

#include "drive/game_view.h"
#include "game/shell/production/deposits.h"
#include "game/shell/production/formulas.h"

namespace Norvane::Drive {

/// What the bot knows of the city at one moment: where things are, and what they hold, want and cost.
struct Survey {
    struct Area {
        std::string id;
        Vec3 place;
        OrderedMap<std::string, int> owed;
    };
    /// A machine's entry or exit, a storage, or a pile of money.
    struct Tray {
        Vec3 place;
        Kestro::DepositPointer deposit;
        bool takes, gives;
    };
    struct Recipe {
        Kestro::FormulaPointer formula;
        std::vector<Tray> entries;
        Tray exit;
    };
    struct Spot {
        Vec3 place;
        std::vector<std::string> yields;
        std::function<bool()> isActive;
    };
    struct Pickup {
        Vec3 place;
        std::string product;
    };
    struct Upgrade {
        std::string id;
        Vec3 pad;
        double price;
        bool isNewTool;
    };

    explicit Survey(const GameView& game);

    int Room() const;
    double PriceOf(const std::string& product) const { return prices.Get(product); }
    float DistanceTo(Vec3 place) const { return glm::length(Vec2(place.x - player.x, place.z - player.z)); }
    /// The nearest of the things that pass the test; null when none does.
    template <class Thing, class Test>
    const Thing* Nearest(const std::vector<Thing>& things, Test&& test) const {
        const Thing* nearest = nullptr;
        for (const Thing& thing : things) {
            if (test(thing) && (!nearest || DistanceTo(thing.place) < DistanceTo(nearest->place))) nearest = &thing;
        }
        return nearest;
    }
    /// Of the built machines that make it, the one with the most of it ready.
    const Recipe* RecipeFor(const std::string& product) const;
    /// How many machines lie between the land and the product, with the tools and machines that the player has now.
    /// Nothing when there is no way to get it.
    std::optional<int> StepsTo(const std::string& product, int depth = 0) const;

    Vec3 player;
    double money;
    int capacity;
    OrderedMap<std::string, int> carried;
    OrderedMap<std::string, double> prices;
    /// The products that stand for a currency.
    std::set<std::string> currencies;
    std::vector<Area> areas;
    std::vector<Tray> trays, moneyPiles;
    std::vector<Recipe> recipes;
    /// Those that the player has the tool for, and that will yield again.
    std::vector<Spot> spots;
    std::vector<Pickup> pickups;
    /// Those that money buys.
    std::vector<Upgrade> upgrades;
    std::optional<Vec3> market, customer, travelPoint;
};

}  // namespace Norvane::Drive
