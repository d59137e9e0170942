#pragma once

#include "platform/engine.h"
#include "rules/records/building_records.h"

namespace Norvane::Core {

/// The amounts that the building rules spend from and store into, and their prices in the premium resource.
class ResourcesWarehouse {
public:
    /// Stands where a template needs no resource or no worker.
    static constexpr const char* kNone = "none";
    /// The resource whose definition prices seconds.
    static constexpr const char* kTime = "time";
    static constexpr int kNoPrice = -1;

    /// From a JSON array of definitions. Throws `JsonError`.
    void Init(std::string_view json);
    /// Also sets the amount of each to its `initial`.
    void InitWithArray(const std::vector<std::shared_ptr<ResourceStaticModel>>& list);

    void Set(std::string_view id, int amount) { resources.Set(id, amount); }
    int Get(std::string_view id) const { return resources.Get(id); }
    /// Null when there is none.
    std::shared_ptr<ResourceStaticModel> GetDefinition(std::string_view id) const { return definitions.Get(id); }
    /// Refuses a negative amount, and more than is held.
    bool Spend(std::string_view id, int amount);
    /// Refuses a negative amount. Capacities are not this store's concern.
    bool Store(std::string_view id, int amount);

    int GetPremium() const;
    /// Empty when no definition is flagged.
    std::string GetPremiumId() const;
    /// A resource without a definition logs an error and gives `kNoPrice`; one without tables costs 0.
    int CalculateConversionToPremium(std::string_view id, int amount) const;

    /// The value at the highest threshold that the amount reaches; 0 below the first.
    static int ValueByRange(int amount, const RulesArray& thresholds, const RulesArray& values);
    /// Along straight lines from the origin through the points and on past the last, rounded up.
    static int InterpolatedValueByRange(int amount, const RulesArray& thresholds, const RulesArray& values);

    OrderedMap<std::string, int> resources;
    OrderedMap<std::string, std::shared_ptr<ResourceStaticModel>> definitions;
};

}  // namespace Norvane::Core
