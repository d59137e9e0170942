/*
 * Keeps the amount held of each resource and turns amounts, build time included, into a premium
 * price. Init fills the definitions and starting amounts, and prices depend on those definitions
 * being there. Each definition pairs thresholds with values, read either as steps or as points on
 * a line. Spend and Store change the amounts and refuse negative ones.
 */
#include "rules/buildings/resources_warehouse.h"

#include "rules/saturate.h"

namespace Norvane::Core {
namespace {

struct Point {
    double threshold = 0, value = 0;
};

std::vector<Point> PointsOf(const RulesArray& thresholds, const RulesArray& values) {
    // The shorter array sets the count, so a threshold without a value is ignored.
    std::vector<Point> points(std::min(thresholds.size(), values.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        FromJson(points[i].threshold, thresholds[i]);
        FromJson(points[i].value, values[i]);
    }
    return points;
}

/// The later one wins a tie. The search starts from the first point, reached or not.
const Point& HighestReached(const std::vector<Point>& points, int amount, const Point* excluded = nullptr) {
    // Needs at least one point. The result refers into the vector, which has to outlive it.
    const Point* highest = &points.front();
    for (const Point& point : points) {
        if (&point != excluded && point.threshold <= amount && point.threshold >= highest->threshold) highest = &point;
    }
    return *highest;
}

int Interpolate(int amount, const Point& lower, const Point& upper) {
    // Equal thresholds would divide by zero below.
    if (lower.threshold == upper.threshold) return SaturatedInt(upper.value);
    const double t = (amount - lower.threshold) / (upper.threshold - lower.threshold);
    // Prices round up: between (0, 0) and (100, 5), an amount of 30 gives 1.5 and so costs 2.
    return SaturatedInt(std::ceil(t * upper.value + (1 - t) * lower.value));
}

}  // namespace

void ResourcesWarehouse::Init(std::string_view json) {
    std::vector<std::shared_ptr<ResourceStaticModel>> list;
    FromJson(list, Json::Parse(json));
    InitWithArray(list);
}

void ResourcesWarehouse::InitWithArray(const std::vector<std::shared_ptr<ResourceStaticModel>>& list) {
    for (const auto& definition : list) {
        definitions.Set(Require(definition).id, definition);
        Set(definition->id, definition->initial);
    }
}

bool ResourcesWarehouse::Spend(std::string_view id, int amount) {
    // Refusing more than is held keeps a balance from going below zero.
    if (amount < 0 || amount > Get(id)) return false;
    if (amount > 0) resources[id] -= amount;
    return true;
}

bool ResourcesWarehouse::Store(std::string_view id, int amount) {
    if (amount > 0) Set(id, SaturatedSum(Get(id), amount));
    return amount >= 0;
}

int ResourcesWarehouse::GetPremium() const {
    const std::string id = GetPremiumId();
    return id.empty() ? 0 : Get(id);
}

std::string ResourcesWarehouse::GetPremiumId() const {
    std::string premiumId;
    for (const auto& [id, definition] : definitions) {
        // If several are marked as premium, the last one in the order of the map wins.
        if (definition->premium) premiumId = id;
    }
    return premiumId;
}

int ResourcesWarehouse::CalculateConversionToPremium(std::string_view id, int amount) const {
    if (amount < 0 || id == kNone) return 0;
    const auto definition = GetDefinition(id);
    if (!definition) {
        Log::Error("#Buildings# Resource {} has no definition, so it has no premium price", id);
        return kNoPrice;
    }
    const auto lookUp = definition->interpolate_conversion ? &InterpolatedValueByRange : &ValueByRange;
    return std::max(0, lookUp(amount, definition->premium_conversion_range, definition->premium_conversion_value));
}

int ResourcesWarehouse::ValueByRange(int amount, const RulesArray& thresholds, const RulesArray& values) {
    const std::vector<Point> points = PointsOf(thresholds, values);
    if (points.empty() || amount < points.front().threshold) return 0;
    return SaturatedInt(HighestReached(points, amount).value);
}

int ResourcesWarehouse::InterpolatedValueByRange(int amount, const RulesArray& thresholds, const RulesArray& values) {
    const std::vector<Point> points = PointsOf(thresholds, values);
    if (points.empty()) return 0;
    // The line then runs from the origin, and beyond a single point it goes on: with (100, 5), an
    // amount of 200 costs 10.
    if (points.size() == 1 || amount < points.front().threshold) return Interpolate(amount, {}, points.front());

    const Point* upper = &points.back();
    for (const Point& point : points) {
        if (point.threshold > amount && point.threshold < upper->threshold) upper = &point;
    }
    // Leaving out the upper point keeps the two ends apart. Past the last threshold this extends
    // the final stretch: with (100, 10) and (300, 20), 500 costs 30.
    return Interpolate(amount, HighestReached(points, amount, upper), *upper);
}

}  // namespace Norvane::Core
