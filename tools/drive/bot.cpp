/*
 * Plays the game through a Player by walking, waiting, tapping and pressing keys, until a goal or
 * a deadline is reached. Play repeats short turns: RunErrand clears the screen, takes a Survey of
 * the city and tries the errands in a fixed order, and the first one to return true ends the turn.
 * True means that the turn was used, not that the errand succeeded, and the next turn surveys the
 * city again. Little is carried from turn to turn: the target area, the places given up for a
 * while and the time of the next upgrade visit.
 */
#include "drive/bot.h"

#include "framework/core/bonuses/bonuses_system.h"
#include "game/contracts/ui_system.h"
#include "game/progression/economy/experience.h"
#include "game/progression/guidance/targetables.h"
#include "game/shell/cities/travel.h"
#include "game/shell/farming/farming_tools.h"
#include "platform/canvas/canvas.h"
#include "ui_framework/buttons/buttons.h"

namespace Norvane::Drive {

using namespace Kestro;

namespace {

const std::string kMoney = "MONEY";
constexpr double kLongestWalk = 30, kLongestStay = 20;

/// Empty unless a city is being played.
std::optional<GameView> PlayedGame() {
    const std::optional<GameView> game = GameView::Current();
    return game && game->IsPlaying() ? game : std::nullopt;
}

// Asks the running game each time, unlike the survey's carried amounts, which date from the start
// of the turn. The conditions that end a wait need this one, because the stack changes while they
// are tested.
int Carrying(const std::string& product) {
    return PlayedGame() ? PlayedGame()->Carried().Get(product) : 0;
}

bool IsStackFull() {
    const auto game = PlayedGame();
    // Counts as full when no city is being played, so that a wait for a full stack ends instead of
    // running on.
    if (!game) return true;
    const std::vector<int> amounts = game->Carried().Values();
    return std::reduce(amounts.begin(), amounts.end()) >= game->CarryCapacity();
}

bool IsHouseFinished() {
    const auto game = PlayedGame();
    return game && std::ranges::all_of(game->PriceAreas(), [](const auto& area) {
               return area->Model()->CurrentStatus() == Zandor::EPriceAreaStatus::COMPLETED;
           });
}

// Follows the recipes downward: if a chair takes planks and planks take logs, a log goes into a
// chair. A product that is zero steps away has no recipe to follow, which ends the search.
bool GoesInto(const std::string& part, const std::string& product, const Survey& city) {
    if (part == product) return true;
    const Survey::Recipe* recipe = city.StepsTo(product) > 0 ? city.RecipeFor(product) : nullptr;
    return recipe && std::ranges::any_of(recipe->formula->EntryProducts(),
                                         [&](const auto& entry) { return GoesInto(part, entry.first, city); });
}

/// An ingredient is of no use while its machine is well stocked.
bool IsOfUse(const std::string& carried, const Survey::Area& area, const Survey& city) {
    if (area.owed.Contains(carried)) return true;
    const auto runsLow = [&](const Survey::Tray& tray) {
        // Low means under two thirds full: of 30 places, 19 taken still counts as low (57 < 60)
        // and 20 does not.
        return tray.takes && tray.deposit->AllowsProduct(carried) &&
               tray.deposit->GetTotalAmount() * 3 < tray.deposit->MaxAmount() * 2;
    };
    return std::ranges::any_of(city.trays, runsLow) &&
           std::ranges::any_of(area.owed, [&](const auto& entry) { return GoesInto(carried, entry.first, city); });
}

/// Whether much of the stack, and most of what is in it, was picked up on the way and does nothing for that area.
bool IsCluttered(const Survey::Area& area, const Survey& city) {
    constexpr int kFewestWorthATrip = 7;
    // Where money is owed, nothing carried is clutter, since Earn can sell it.
    if (area.owed.Contains(kMoney)) return false;
    int useful = 0, clutter = 0;
    for (const auto& [product, amount] : city.carried) (IsOfUse(product, area, city) ? useful : clutter) += amount;
    // With a capacity of 30, ten useless items are enough if they outnumber the useful ones; with
    // a capacity of 12 the floor of seven applies instead of four.
    return clutter > useful && clutter >= std::max(city.capacity / 3, kFewestWorthATrip);
}

// Empty both when no menu is open and when no city is being played. IsInterrupted and
// ClearTheScreen treat the two alike.
std::string TopMenu() {
    const std::vector<std::string> menus = PlayedGame() ? PlayedGame()->Menus() : std::vector<std::string>();
    return menus.empty() ? "" : menus.back();
}

// Each text serves as a key in the bot's set of known achievements, so the level is part of it: a
// tool that goes from level 2 to 3 gives a new text and is noted again. Things still at their
// starting level are left out.
std::vector<std::string> Achievements(const GameView& game) {
    std::vector<std::string> all{fmt::format("city {}", game.City())};
    for (const auto& area : game.PriceAreas()) {
        if (area->Model()->CurrentStatus() == Zandor::EPriceAreaStatus::COMPLETED) all.push_back("area " + area->ID());
    }
    for (const auto& tool : game.Get<IFarmingToolsSystem>().Tools()) {
        const IFarmingToolModel& model = tool->Model();
        if (model.Level() > model.StaticModel().InitialLevel()) {
            all.push_back(fmt::format("upgrade {} {}", model.Id(), model.Level()));
        }
    }
    for (const auto& bonus : game.Get<Zandor::IBonusesSystem>().PermanentBonuses()) {
        const auto model = bonus->Model();
        if (model->GetLevel() > 1) all.push_back(fmt::format("upgrade {} {}", model->GetID(), model->GetLevel()));
    }
    if (game.Level() > 1) all.push_back(fmt::format("level {} of city {}", game.Level(), game.City()));
    return all;
}

}  // namespace

// Listening to the player's frames lets progress be noted in the middle of a long walk or wait,
// not just between errands. The callback holds this bot's address, so the bot has to stay where it
// is while connected.
Bot::Bot(Player& player)
    : _player(player), _start(player.Now()), _watching(player.framePassed.Connect([this] { NoteProgress(); })) {}

void Bot::NoteProgress() {
    constexpr double kSecondsBetweenLooks = 0.5;
    if (_player.Now() < _nextNoteTime || !PlayedGame()) return;
    _nextNoteTime = _player.Now() + kSecondsBetweenLooks;
    // The first look fills the set without writing to the timeline, so that what had been reached
    // before the bot began is not reported as its own progress.
    const bool firstLook = !_known;
    if (firstLook) _known.emplace();
    for (const std::string& what : Achievements(*PlayedGame())) {
        if (!_known->insert(what).second || firstLook) continue;
        _timeline.Append(Json::Object{{"t", std::round((_player.Now() - _start) * 10) / 10}, {"what", what}});
    }
}

bool Bot::Play(double seconds, Goal goal) {
    // Kept in a member because IsInterrupted reads it, which lets walks and trades stop at the
    // deadline too.
    _deadline = _player.Now() + seconds;
    std::optional<int> firstCity;
    bool ended = false;
    while (_player.Now() < _deadline && !ended) {
        if (const auto game = PlayedGame()) {
            // Remembered from the first turn in which a city is being played, so a start on a
            // loading screen does not pass for a change of city.
            if (!firstCity) firstCity = game->City();
            RunErrand(*game);
        }
        // Runs even when the errand took no time or no city is being played; without it such a
        // turn would repeat with the clock standing still.
        _player.Frame();
        if (goal == Goal::House) ended = IsHouseFinished();
        if (goal == Goal::City)
            ended = _reachedTheEnd || (firstCity && PlayedGame() && PlayedGame()->City() != *firstCity);
    }
    // Lifts the half-second pause between looks, so that whatever ended the run still gets into
    // the timeline.
    _nextNoteTime = 0;
    NoteProgress();
    return ended;
}

void Bot::RunErrand(const GameView& game) {
    if (ClearTheScreen(game)) return;
    // Taken after the screen is cleared, because closing a menu lets time pass and an older survey
    // would be out of date.
    const Survey city(game);
    if (CollectRewards(game, city) || Travel(game, city) || BuyUpgrade(city)) return;
    if (const Survey::Area* area = ChooseArea(city); area && WorkOn(*area, city)) return;

    // What the open areas need takes a tool that is not bought yet, or they are waiting for an upgrade.
    const auto tool = std::ranges::find_if(city.upgrades, &Survey::Upgrade::isNewTool);
    // With no new tool on sale the goal is twice the purse plus one, 201 for a purse of 100, so it
    // stays above what the bot has and there is always something to earn.
    if (!city.areas.empty() && Earn(tool != city.upgrades.end() ? tool->price : city.money * 2 + 1, city)) return;
    _intent = "waiting for something to do";
    _player.Wait(0.5);
}

// A menu opened over the main one does not count as an interruption; ClearTheScreen deals with it
// in the next turn.
bool Bot::IsInterrupted() const {
    return _player.Now() >= _deadline || TopMenu().empty();
}

bool Bot::ClearTheScreen(const GameView& game) {
    const std::string top = TopMenu();
    if (top == MenuConstants::MAIN_MENU) return false;
    // With no menu at all, the camera is showing something.
    _intent = top.empty() ? "watching" : "closing " + top;
    // The pause gives the menu time to go or change by itself. Escape is pressed only if the same
    // menu is still on top, and the close button is tapped only if Escape did not remove it.
    _player.Wait(0.3);
    if (top.empty() || TopMenu() != top) return true;
    _player.Press(Key::Escape);
    if (TopMenu() == top) _player.Tap("CloseButton");
    return true;
}

bool Bot::GoTo(Vec3 place, std::string intent, float reach, std::optional<Vec3> givingUp) {
    // Long enough for the others to be seen to first, and short enough to try again once a way there may be open.
    constexpr double kGiveUpFor = 60;
    _intent = std::move(intent);
    if (_player.WalkTo(place, kLongestWalk, reach, [this] { return IsInterrupted(); })) return true;
    std::erase_if(_givenUp, [&](const auto& given) { return given.second <= _player.Now(); });
    // A walk cut short by the deadline or a vanished menu says nothing about the place, so only an
    // uninterrupted failure is remembered. The caller may name another place to remember than the
    // one walked to, as Farm does.
    if (!IsInterrupted()) _givenUp.emplace_back(givingUp.value_or(place), _player.Now() + kGiveUpFor);
    return false;
}

// Compares on the ground plane and ignores height. The expiry is checked here as well, since old
// entries are erased only when a later walk fails.
bool Bot::IsGivenUp(Vec3 place) const {
    constexpr float kSamePlace = 0.5f;
    return std::ranges::any_of(_givenUp, [&](const auto& given) {
        return given.second > _player.Now() &&
               glm::distance(Vec2(given.first.x, given.first.z), Vec2(place.x, place.z)) < kSamePlace;
    });
}

// Stands at the place for as long as goods or money keep changing. Each change starts the patience
// of 0.7 seconds anew, so a payment every half second goes on until done says so, the bot is
// interrupted or 20 seconds are over, while one longer pause ends it.
void Bot::Trade(Vec3 place, std::string intent, const std::function<bool()>& done) {
    constexpr double kPatience = 0.7;
    if (!GoTo(place, std::move(intent))) return;
    // Reads the played game without a check, so over() has to be tested before each call: it is
    // true when no city is being played.
    const auto belongings = [] { return std::pair(PlayedGame()->Carried(), PlayedGame()->Currency("money")); };
    const auto over = [&] { return IsInterrupted() || (done && done()); };
    for (const double end = _player.Now() + kLongestStay; _player.Now() < end && !over();) {
        if (!_player.WaitUntil([&, before = belongings()] { return over() || belongings() != before; }, kPatience))
            return;
    }
}

bool Bot::CollectRewards(const GameView& game, const Survey& city) {
    const auto isCurrency = [&](const Survey::Pickup& pickup) { return city.currencies.contains(pickup.product); };
    const auto isCoin = [&](const Survey::Pickup& pickup) { return isCurrency(pickup) && !IsGivenUp(pickup.place); };
    if (const Survey::Pickup* coin = city.Nearest(city.pickups, isCoin)) {
        if (GoTo(coin->place, "picking up " + coin->product, 0.5f)) _player.Wait(0.1);
        // True even if the walk failed: the coin is then given up for a while, and the next turn
        // chooses among the others.
        return true;
    }
    if (!city.customer || !game.Get<IExperienceSystem>().HasRewardsToClaim()) return false;
    // Rewards are handed over on arrival, so someone who stands there already steps back first.
    if (city.DistanceTo(*city.customer) < 3) GoTo(*city.customer - kForward * 4.0f, "stepping back");
    if (GoTo(*city.customer, "visiting the customer")) _player.Wait(0.8);
    return true;
}

bool Bot::Travel(const GameView& game, const Survey& city) {
    const CitiesUseCases& cities = game.Get<CitiesUseCases>();
    if (!city.travelPoint || !city.areas.empty() || !cities.MeetRequirementsToNextCity()) return false;
    const bool isLast = !cities.HasNextCity();
    if (!_reachedTheEnd && city.DistanceTo(*city.travelPoint) < 3)
        GoTo(*city.travelPoint - kForward * 4.0f, "stepping back");
    if (!GoTo(*city.travelPoint, "travelling")) return true;
    _player.Wait(1);
    // After the last city no other follows, so Play could not see the end by a change of city;
    // arriving here is what marks it.
    _reachedTheEnd = isLast;
    if (auto* sensor = isLast ? nullptr : GetScenes().FindComponent<TravelSensorEventsEmitter>()) {
        // Looked up by the name of the sensor's field, so the text has to match that field.
        const auto& button = Require(FieldList::Of(*sensor).Find<Ref<UI::BaseButton>>("_travelButton"));
        if (const auto point = VisibleScreenPoint(button->GetObject())) _player.Tap(*point);
        _player.Wait(0.5);
    }
    return true;
}

bool Bot::BuyUpgrade(const Survey& city) {
    constexpr double kSecondsBetweenVisits = 25, kShareOfPurse = 0.7;
    const bool needsMoney =
        std::ranges::any_of(city.areas, [](const auto& area) { return area.owed.Contains(kMoney); });
    const Survey::Upgrade* choice = nullptr;
    for (const Survey::Upgrade& upgrade : city.upgrades) {
        // While an open area owes money, an ordinary upgrade may take 70 of a purse of 100 at
        // most, and the rest is kept for the area. A new tool may take it all.
        const double budget = upgrade.isNewTool || !needsMoney ? city.money : city.money * kShareOfPurse;
        const bool due = upgrade.isNewTool || _player.Now() >= _nextUpgradeTime || city.DistanceTo(upgrade.pad) < 1;
        // False sorts before true, so a new tool for 500 comes before an ordinary upgrade for 50,
        // and the price decides within each kind.
        const auto rank = [](const Survey::Upgrade& u) { return std::pair(!u.isNewTool, u.price); };
        if (due && upgrade.price <= budget && (!choice || rank(upgrade) < rank(*choice))) choice = &upgrade;
    }
    if (!choice) return false;
    // A menu that was closed on the pad opens again only for someone who arrives.
    if (city.DistanceTo(choice->pad) < 1) {
        if (_player.Now() < _nextUpgradeTime && !choice->isNewTool) return false;
        GoTo(choice->pad - kForward * 3.0f, "stepping back");
    }
    if (!GoTo(choice->pad, "buying " + choice->id)) return true;
    // Set on arrival, whether or not the purchase then succeeds, so that an ordinary upgrade that
    // cannot be bought does not keep the bot at the pad.
    _nextUpgradeTime = _player.Now() + kSecondsBetweenVisits;
    if (!_player.WaitUntil([] { return TopMenu() == MenuConstants::UPGRADES; }, 2)) return true;
    _player.Wait(0.8);
    PressBuy(choice->id);
    _player.Wait(0.5);
    return true;
}

void Bot::PressBuy(const std::string& upgradeId) {
    constexpr int kMostScrolls = 4;
    const Vec2 screen = Runtime::Current().ScreenSize();
    // Looks up to five times, with a drag of an eighth of the screen's height after each look that
    // finds the button out of sight. The target is asked for anew each time, and the loop stops if
    // the upgrades menu closes.
    for (int scrolls = 0; scrolls <= kMostScrolls && TopMenu() == MenuConstants::UPGRADES; ++scrolls) {
        // A card publishes its buy button under the upgrade's id, for the tutorials to point at.
        const ITargetable* button = PlayedGame()->Get<ITargetableSystem>().GetTarget(upgradeId);
        if (!button) return;
        const SceneObject& object = button->GetTransform().GetObject();
        if (const auto point = VisibleScreenPoint(object)) return _player.Tap(*point);
        const ScrollView* list = object.GetComponentInParents<ScrollView>();
        const auto middle = list ? VisibleScreenPoint(list->GetObject()) : std::nullopt;
        if (!middle) return;
        _player.Drag(*middle, *middle + Vec2(0, screen.y / 8));
        _player.Wait(0.5);
    }
}

const Survey::Area* Bot::ChooseArea(const Survey& city) {
    const Survey::Area* cheapest = nullptr;
    double least = 0;
    for (const Survey::Area& area : city.areas) {
        double worth = 0;
        bool possible = true;
        for (const auto& [product, amount] : area.owed) {
            // Money counts only as far as the purse falls short. With 30 in the purse, an area
            // that owes 50 money and 4 logs at 5 each is worth 20 + 20 = 40.
            worth += product == kMoney ? std::max(amount - city.money, 0.0) : amount * city.PriceOf(product);
            possible &= product == kMoney ? city.market || city.money >= amount
                                          : city.StepsTo(product) || city.carried.Get(product) >= amount;
        }
        // Holds on to the area chosen earlier while it remains possible, even if another has
        // become cheaper, so that the bot does not wander between two half-paid areas. The pointer
        // returned leads into the survey and lasts no longer than it.
        if (possible && area.id == _targetArea) return &area;
        if (possible && (!cheapest || worth < least)) std::tie(cheapest, least) = std::pair(&area, worth);
    }
    _targetArea = cheapest ? cheapest->id : "";
    return cheapest;
}

bool Bot::WorkOn(const Survey::Area& area, const Survey& city) {
    if (IsCluttered(area, city) && Unload(city)) return true;
    const auto pay = [&] {
        Trade(area.place, "paying " + area.id);
        return true;
    };
    const std::string* missing = nullptr;
    bool carriesSome = false;
    for (const auto& [product, amount] : area.owed) {
        if (product == kMoney) continue;
        carriesSome |= city.carried.Contains(product);
        if (!missing && city.carried.Get(product) < amount) missing = &product;
    }
    // Goes to pay once the hands hold everything that is owed, or as much as fits.
    if (carriesSome && (!missing || city.Room() <= 0)) return pay();
    if (missing) {
        // A made product needs the whole stack for what it is made of.
        const Survey::Recipe* recipe = city.RecipeFor(*missing);
        if (carriesSome && recipe && recipe->exit.deposit->GetAmount(*missing) == 0 &&
            city.Room() < city.capacity / 2) {
            return pay();
        }
        // If the missing product cannot be fetched now, what is already carried is still worth
        // paying in.
        return Fetch(*missing, area.owed.At(*missing), city) || (carriesSome && pay());
    }
    // Reached when no product is missing or carried, so only money is left to pay.
    return city.money >= area.owed.Get(kMoney) ? pay() : Earn(area.owed.Get(kMoney), city);
}

// The goal is the total the purse should reach, not the amount to add. Money lying in piles is
// collected first, because it needs neither goods nor a market.
bool Bot::Earn(double goal, const Survey& city) {
    const auto holdsMoney = [](const Survey::Tray& pile) { return pile.deposit->GetTotalAmount() > 0; };
    if (const Survey::Tray* pile = city.Nearest(city.moneyPiles, holdsMoney)) {
        Trade(pile->place, "collecting money", [&] { return !holdsMoney(*pile); });
        return true;
    }
    if (!city.market) return false;

    // The dearest product that is one machine away at most, and that the land gives steadily.
    std::string best;
    double worthCarried = 0;
    for (const auto& [product, price] : city.prices) {
        worthCarried += price * city.carried.Get(product);
        const auto isMainYield = [&](const Survey::Spot& spot) { return spot.yields.front() == product; };
        const bool steady = city.StepsTo(product) == 1 || std::ranges::any_of(city.spots, isMainYield);
        if (steady && !city.currencies.contains(product) && price > city.PriceOf(best)) best = product;
    }
    if (best.empty()) return false;
    // For a goal of 100 with 40 in the purse and a price of 7, the 60 lacking make 8.57 items,
    // rounded up to 9 and then held to the capacity.
    const int wanted = std::min(SaturatingCast(std::ceil((goal - city.money) / city.PriceOf(best))), city.capacity);
    const bool goodLoad = city.carried.Contains(best) && (city.carried.Get(best) >= wanted || city.Room() <= 0);
    // Fetches more only while the purse and the whole stack together fall short of the goal;
    // otherwise it sells what it has.
    if (!goodLoad && city.money + worthCarried < goal && Fetch(best, std::max(wanted, 1), city)) return true;
    if (city.carried.empty()) return false;
    Trade(*city.market, "selling");
    return true;
}

bool Bot::Fetch(const std::string& product, int amount, const Survey& city) {
    const int lacking = amount - city.carried.Get(product);
    const auto stocked = [&](const Survey::Tray& tray) {
        const int ready = tray.deposit->GetAmount(product);
        // Three items are enough to walk for, or fewer if fewer are lacking or fit in the stack. A
        // full tray counts whatever it holds, since a small one might never reach three.
        return tray.gives && ready > 0 && (ready >= std::min({lacking, city.Room(), 3}) || tray.deposit->IsFull());
    };
    if (const Survey::Tray* tray = city.Room() > 0 ? city.Nearest(city.trays, stocked) : nullptr) {
        Trade(tray->place, "taking " + product, [&] { return Carrying(product) >= amount || IsStackFull(); });
        return true;
    }
    if (city.StepsTo(product) == 0) return city.Room() > 0 ? Farm(product, amount, city) : Unload(city);

    const Survey::Recipe* recipe = city.RecipeFor(product);
    if (!recipe) return false;
    // Feed calls Fetch for an input, which may call Feed for the machine before that, down to a
    // product that is farmed. Only when there is nothing to load or fetch does the bot wait at the
    // exit.
    if (Feed(*recipe, product, lacking, city)) return true;
    if (city.Room() <= 0) return Unload(city);
    Trade(recipe->exit.place, "waiting for " + product, [&] { return Carrying(product) >= amount; });
    return true;
}

bool Bot::Feed(const Survey::Recipe& recipe, const std::string& product, int amount, const Survey& city) {
    const int perRun = recipe.formula->ExitProducts().At(product);
    // Rounded up to whole runs: with 7 wanted, 1 in the exit tray and 4 made per run, (7 - 1 + 3)
    // / 4 gives 2.
    const int runs = (amount - recipe.exit.deposit->GetAmount(product) + perRun - 1) / perRun;
    // The input that would stop the machine first.
    const Survey::Tray* neediest = nullptr;
    std::string input;
    int wanted = 0, fewestRuns = runs;
    for (std::size_t i = 0; const auto& [entryProduct, perEntry] : recipe.formula->EntryProducts()) {
        // Pairs trays with ingredients by position, so the recipe's entries have to be in the
        // order of the formula's entry products.
        const Survey::Tray& tray = recipe.entries[i++];
        const int held = tray.deposit->GetTotalAmount(), limit = tray.deposit->MaxAmount();
        // A limit of zero or less means no limit, and one full stack is then the most to bring.
        const int room = limit > 0 ? limit - held : city.capacity;
        const int shortfall = std::min({runs * perEntry - held, room, city.capacity});
        const bool carried = city.carried.Contains(entryProduct);
        // A machine that has work for a while is not worth a trip for a few more.
        if (shortfall <= 0 || (!carried && held >= perEntry && shortfall < city.capacity / 2)) continue;
        if (carried && (city.carried.Get(entryProduct) >= shortfall || city.Room() <= 0)) {
            Trade(tray.place, "loading " + entryProduct, [&] { return Carrying(entryProduct) == 0; });
            return true;
        }
        // An input that is partly in hand ranks as -1 and so comes first, which finishes a begun
        // load before another is started. Otherwise 7 held at 3 per run count as 2 runs left.
        if (const int runsLeft = carried ? -1 : held / perEntry; runsLeft < fewestRuns) {
            std::tie(neediest, input, wanted, fewestRuns) = std::tuple(&tray, entryProduct, shortfall, runsLeft);
        }
    }
    return neediest && Fetch(input, wanted, city);
}

bool Bot::Farm(const std::string& product, int amount, const Survey& city) {
    constexpr float kWorthFetching = 5, kWorkingDistance = 1.1f;
    const auto enough = [&] { return IsInterrupted() || Carrying(product) >= amount || IsStackFull(); };
    const Survey::Pickup* dropped = city.Nearest(
        city.pickups, [&](const auto& pickup) { return pickup.product == product && !IsGivenUp(pickup.place); });
    if (dropped && city.DistanceTo(dropped->place) < kWorthFetching) {
        if (GoTo(dropped->place, "picking up " + product, 0.5f)) _player.Wait(0.1);
        return true;
    }
    const Survey::Spot* spot = city.Nearest(city.spots, [&](const Survey::Spot& candidate) {
        return candidate.isActive() && std::ranges::count(candidate.yields, product) > 0 && !IsGivenUp(candidate.place);
    });
    if (!spot) {
        _intent = "waiting for " + product + " to grow back";
        // Stops 1.1 short of the spot, on the side the player comes from. That point shifts with
        // the player, so the spot itself is passed as the place to give up; the search above
        // compares against spots.
        _player.Wait(0.5);
    } else if (GoTo(spot->place + Normalized(city.player - spot->place) * kWorkingDistance, "farming " + product, 0.15f,
                    spot->place)) {
        _player.WaitUntil([&] { return enough() || !spot->isActive(); }, kLongestStay);
        // The count may still rise just after the spot is used up, so the bot stays up to half a
        // second more, or less once it has enough.
        _player.WaitUntil(enough, 0.5);
    }
    return true;
}

// Empties the hands where it does the most good: an area that owes something carried, then the
// market, then a machine that accepts it. False means that nobody takes any of it, and the caller
// has to find something else to do.
bool Bot::Unload(const Survey& city) {
    const auto wantsCarried = [&](const Survey::Area& area) {
        return std::ranges::any_of(city.carried, [&](const auto& entry) { return area.owed.Contains(entry.first); });
    };
    const auto takesCarried = [&](const Survey::Tray& tray) {
        return tray.takes && !tray.deposit->IsFull() && std::ranges::any_of(city.carried, [&](const auto& entry) {
                   return tray.deposit->AllowsProduct(entry.first);
               });
    };
    if (const Survey::Area* area = city.Nearest(city.areas, wantsCarried)) {
        Trade(area->place, "paying " + area->id);
    } else if (city.market) {
        Trade(*city.market, "selling");
    } else if (const Survey::Tray* tray = city.Nearest(city.trays, takesCarried)) {
        Trade(tray->place, "unloading");
    } else {
        return false;
    }
    return true;
}

}  // namespace Norvane::Drive
