#pragma once

// The game's kinds of requirement, and their channels.

#include "framework/core/requirements/requirements.h"
#include "platform/engine.h"

namespace Norvane::Core {
class INativeInAppSystem;
}
namespace Norvane::Zandor {
class IBonusesSystem;
class IPriceAreaSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class FarmingToolsQueriesUseCases;
class IExperienceSystem;
class IFarmingToolsSystem;
class IRotatingOrdersService;

/// Nothing notifies "TUTORIALS", "PURCHASES" or "ORDERS": their requirements wait for their group's full check.
struct KestroRequirementChannels {
    static constexpr std::string_view kExperience = "EXPERIENCE";
    static constexpr std::string_view kFarmingTools = "FARMING_TOOLS";
    static constexpr std::string_view kTutorials = "TUTORIALS";
    static constexpr std::string_view kBonuses = "BONUSES";
    static constexpr std::string_view kPurchases = "PURCHASES";
    static constexpr std::string_view kOrders = "ORDERS";
};

struct BonusRequirementValues {
    void Fields(FieldList& field);

    std::string BonusId;
    /// The minimum.
    float BonusLevel = 0;
};

/// Stays met. A bonus that does not exist is passed over.
class RequirementBonusLevel : public Zandor::RequirementBase {
public:
    void Fields(FieldList& field) override { field("_bonusRequirements", _bonusRequirements); }
    void InjectDependencies(Injector& inject) override;

private:
    std::string_view Channel() const override { return KestroRequirementChannels::kBonuses; }
    bool IsMet() override;

    std::vector<BonusRequirementValues> _bonusRequirements;
    Zandor::IBonusesSystem* _bonusesSystem{};
};

/// Whether all, or any, of some store products were bought, or were not. Stays met.
class RequirementInAppState : public Zandor::RequirementBase {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

private:
    std::string_view Channel() const override { return KestroRequirementChannels::kPurchases; }
    bool IsMet() override;

    std::vector<std::string> _inAppIds;
    bool _shouldBePurchased = false, _satisfiedWithAny = false;
    Core::INativeInAppSystem* _inAppSystem{};
};

/// Base of the kinds that do not latch: every check decides anew, and each that succeeds tells the listener.
class RecheckedRequirement : public Zandor::RequirementBase {
public:
    bool Check() override;
};

/// Counts the levels as the player sees them, from 1.
class RequirementExperienceLevel : public RecheckedRequirement {
public:
    void Fields(FieldList& field) override { field("_experienceLevel", _experienceLevel); }
    void InjectDependencies(Injector& inject) override;

private:
    std::string_view Channel() const override { return KestroRequirementChannels::kExperience; }
    bool IsMet() override;

    int _experienceLevel = 0;
    IExperienceSystem* _experienceSystem{};
};

class RequirementRewardsClaimed : public RecheckedRequirement {
public:
    void InjectDependencies(Injector& inject) override;

private:
    std::string_view Channel() const override { return KestroRequirementChannels::kExperience; }
    bool IsMet() override;

    IExperienceSystem* _experienceSystem{};
};

/// The check of a tool that is not known fails, and changes nothing.
class FarmingToolRequirement : public RecheckedRequirement {
public:
    void Fields(FieldList& field) override { field("_farmingToolId", _farmingToolId); }
    void InjectDependencies(Injector& inject) override;
    bool Check() override;

protected:
    std::string _farmingToolId;
    IFarmingToolsSystem* _farmingToolsSystem{};

private:
    std::string_view Channel() const override { return KestroRequirementChannels::kFarmingTools; }
};

/// The tool's own requirements hold, so it can be bought.
class RequirementFarmingToolAvailable : public FarmingToolRequirement {
public:
    void InjectDependencies(Injector& inject) override;

private:
    bool IsMet() override;

    FarmingToolsQueriesUseCases* _farmingToolsQueriesUseCases{};
};

class RequirementFarmingToolLevel : public FarmingToolRequirement {
public:
    void Fields(FieldList& field) override;

private:
    bool IsMet() override;

    int _farmingToolLevel = 0;
};

/// The visuals of these price areas are in sight. An area that is not known is passed over.
class RequriementIsPriceAreaActive : public RecheckedRequirement {
public:
    void Fields(FieldList& field) override { field("_priceAreaIds", _priceAreaIds); }
    void InjectDependencies(Injector& inject) override;

private:
    std::string_view Channel() const override { return Zandor::RequirementsCommonChannels::PriceAreas; }
    bool IsMet() override;

    std::vector<std::string> _priceAreaIds;
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
};

/// Has no channel, so only its group checks it.
class RotatingOrderActiveRequirement : public RecheckedRequirement {
public:
    void InjectDependencies(Injector& inject) override;

private:
    std::string_view Channel() const override { return {}; }
    bool IsMet() override;

    IRotatingOrdersService* _rotatingOrdersService{};
};

void RegisterRequirementsTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
