/*
 * Loads weighted chests and prize categories from JSON and draws prizes from them. `Launch` picks
 * one chest by weight, draws its lines in order into one shared list of results, then shifts
 * quantities towards the chest's total if it has one, and returns the list as JSON. Categories are
 * looked up by name at the moment of the draw. The chests are shared objects whose lines lose a
 * `qty` with each finished draw, so a launch depends on those before it.
 */
#include "rules/gacha/gacha_controller.h"

#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "rules/saturate.h"

namespace Norvane::Core {
namespace {

// The odds are compared in ten-thousandths: 0.25 passes for rolls 0 to 2499, and 1 passes for
// every roll.
constexpr int kProbabilitySteps = 10000;
constexpr int kAttemptsAtANewPrize = 15;

// "3-7" gives 3 for index 0 and 7 for index 1. A lone "5" has one part, so the index is held to it
// and both bounds are 5. A part that isn't a number counts as 0.
int QuantityBound(std::string_view quantity, std::size_t index) {
    const std::vector<std::string> parts = Split(quantity, '-');
    return TryParseInt(parts[std::min(index, parts.size() - 1)]).value_or(0);
}

// Lets each prize in the listed columns take as much of the difference as its own bounds allow.
// For a total of 20 with 5 (3-10) and 4 (2-8), the remainder is 11: the first rises to 10, the
// second to 8, and 2 stay undistributed.
void ForceTotal(const Chest& chest, const std::vector<std::deque<std::size_t>>& columns,
                std::vector<PrizeResult>& results) {
    std::vector<PrizeResult*> forced;
    for (const int column : chest.force_qty_columns) {
        if (column < 1 || column > std::ssize(columns)) continue;
        for (const std::size_t place : columns[column - 1]) forced.push_back(&results[place]);
    }
    std::int64_t remainder = chest.force_total;
    for (const PrizeResult* result : forced) remainder -= result->value;

    for (PrizeResult* result : forced) {
        if (remainder == 0) return;
        const std::int64_t target = result->value + remainder;
        const std::int64_t value =
            remainder > 0 ? std::min<std::int64_t>(target, result->max) : std::max<std::int64_t>(target, result->min);
        remainder = target - value;
        result->value = static_cast<int>(value);
    }
}

}  // namespace

void PrizeCategory::Fields(FieldList& field) {
    field("type", type);
    field("json", json);
}

const PrizeCategory* Category::GetRandomPrize(const GachaRandom& random) const {
    return prizes.empty() ? nullptr : &prizes.at(random(static_cast<int>(prizes.size())));
}

void Category::RemoveJsonFromPrizes(std::string_view json) {
    // Copied, as the text may be one of those that the removal moves.
    std::erase_if(prizes, [json = std::string(json)](const PrizeCategory& kind) { return kind.json == json; });
}

void PrizeChest::Fields(FieldList& field) {
    field("category", category);
    field("qty", qty);
    field("force_qty", force_qty);
    field("probability", probability);
    // Read under this exact key, while `PrizeResult` uses `highlight`.
    field("hightlight", highlight);
}

int PrizeChest::GetFinalQuantity(const GachaRandom& random) const {
    const int min = GetMin();
    // Both bounds are included: "3-7" asks for one of five numbers. The sum is a double, so a wide
    // range can't overflow before it is saturated.
    return min + random(SaturatedInt(1.0 + GetMax() - min));
}

int PrizeChest::GetMin() const {
    return QuantityBound(force_qty, 0);
}

int PrizeChest::GetMax() const {
    return QuantityBound(force_qty, 1);
}

void Chest::Fields(FieldList& field) {
    field("id", id);
    field("weight", weight);
    field("force_total", force_total);
    field("force_total_columns", force_qty_columns);
    field("prizes", prizes);
}

void PrizeResult::Fields(FieldList& field) {
    field("min", min);
    field("max", max);
    field("json", json);
    field("highlight", highlight);
    field("value", value);
    field("type", type);
}

GachaController::GachaController() : GachaController([](int n) { return GetRandom().Range(0, n); }) {}

void GachaController::SetDefinition(std::string_view text) {
    Json document = Json::Parse(text);
    OrderedMap<std::string, std::vector<PrizeCategory>> newCategories;
    decltype(gachas) newGachas;
    FromJson(newCategories, document["categories"]);
    FromJson(newGachas, document["gachas"]);

    // Nothing is stored until both conversions have succeeded, so a throw above leaves the old
    // state.
    definition = std::move(document);
    for (auto& [name, kinds] : newCategories)
        categories.Set(name, std::make_shared<Category>())->prizes = std::move(kinds);
    for (auto& [name, chests] : newGachas) gachas.Set(name, std::move(chests));
}

std::shared_ptr<Chest> GachaController::GetRandomChest(std::string_view name) {
    const std::vector<std::shared_ptr<Chest>> chests = gachas.Get(name);
    int total = 0;
    for (const auto& chest : chests) total = SaturatedSum(total, Require(chest).weight);
    // With weights 1 and 3, roll 0 takes the first chest and 1 to 3 the second. A weight of 0
    // never moves `passed` over the roll.
    const int roll = _random(total);
    int passed = 0;
    for (const auto& chest : chests) {
        passed = SaturatedSum(passed, chest->weight);
        if (roll < passed) return chest;
    }
    return nullptr;
}

std::optional<std::string> GachaController::Launch(std::string_view name) {
    if (!gachas.Contains(name)) return std::nullopt;
    const std::shared_ptr<Chest> chest = GetRandomChest(name);
    if (!chest) {
        Log::Warning("#Gacha# Gacha {} has no chest with a weight", name);
        return std::nullopt;
    }
    std::vector<PrizeResult> results;
    std::vector<std::deque<std::size_t>> columns;
    for (const auto& line : chest->prizes) columns.push_back(DrawLine(Require(line), results));
    // Runs after the last line, since it holds pointers into `results` that further growth would
    // break.
    if (chest->force_total > 0) ForceTotal(*chest, columns, results);
    return ToJson(results).Dump();
}

void GachaController::RemoveJsonFromCategoriesPrizes(std::string_view json) {
    // Copied before the loop, as the argument may refer to a prize text that an early removal
    // destroys.
    const std::string text(json);
    for (const auto& [name, category] : categories) category->RemoveJsonFromPrizes(text);
}

std::deque<std::size_t> GachaController::DrawLine(PrizeChest& line, std::vector<PrizeResult>& results) {
    std::deque<std::size_t> column;
    for (; line.qty > 0 && _random(kProbabilitySteps) < line.probability * kProbabilitySteps; --line.qty) {
        std::optional<PrizeResult> prize;
        bool isNew = false;
        for (int attempt = 0; attempt < kAttemptsAtANewPrize && !isNew; ++attempt) {
            prize = DrawPrize(line);
            if (!prize) return column;
            isNew = std::ranges::none_of(results, [&](const PrizeResult& drawn) {
                return drawn.type == prize->type && drawn.json == prize->json;
            });
        }
        // A repeat accepted after the last attempt is kept as a prize but left out of the column,
        // so its quantity isn't adjusted.
        if (isNew) column.push_front(results.size());
        results.push_back(std::move(*prize));
    }
    return column;
}

std::optional<PrizeResult> GachaController::DrawPrize(const PrizeChest& line) {
    const std::shared_ptr<Category> category = categories.Get(line.category);
    const PrizeCategory* kind = category ? category->GetRandomPrize(_random) : nullptr;
    if (!kind) {
        Log::Warning("#Gacha# Category {} has no prizes", line.category);
        return std::nullopt;
    }
    std::string json = kind->json;
    if (json.starts_with('%')) {
        const std::vector<std::string> choices = Split(json.substr(1), ',');
        json = choices.at(_random(static_cast<int>(choices.size())));
    }
    return PrizeResult{kind->type, json, line.highlight, line.GetFinalQuantity(_random), line.GetMin(), line.GetMax()};
}

}  // namespace Norvane::Core
