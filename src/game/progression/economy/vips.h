/*
 * Declares the VIP controllers and the services around them. A shared base wraps one table row and
 * supplies the defaults: free to activate, not withdrawn early, with delay and amount taken from
 * the row. Each kind then overrides only the hooks in which it differs, and its claim. The factory
 * chooses the class from the row's type, the emitter carries state changes to the areas and the
 * UI, and the installers bind these classes to the interfaces through which they are used.
 */
#pragma once

// The game's five kinds of VIP, each a row of the vips table.

#include "framework/core/vips/vips.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class BonusesUseCases;
class IBonusesSystem;
class ICharactersSystem;
class IZandorUIEventListener;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class ICitiesSystem;
class IExperienceSystem;
class IFarmingToolsSystem;
class IManagersSystem;
class KestroGameStaticModel;
class KestroPickupProductsUseCases;
struct VipGameStaticModel;

// KestroVipsFactory compares these with the type in the table. A new kind needs a constant here, a
// controller class and a branch in CreateVip, or its rows are skipped.
struct KestroVipConstants : Zandor::VipConstants {
    static constexpr std::string_view kTypeResource = "RESOURCE";
    static constexpr std::string_view kTypeProduct = "PRODUCT";
    static constexpr std::string_view kTypeBonus = "BONUS";
    static constexpr std::string_view kTypeGoldenTool = "GOLDEN_TOOL";
    static constexpr std::string_view kTypeLevelUpBonus = "LEVEL_UP_BONUS";
};

class VipsSettings : public Core::ProjectWideSettings<VipsSettings> {};

// Presents a table row through the framework's interface. Copying it copies only the shared
// pointer, so the copies read the same row and keep it alive.
class VipStaticModel : public Zandor::IVipStaticModel {
public:
    // The record must not be null, as the getters read through it without a check.
    explicit VipStaticModel(std::shared_ptr<const VipGameStaticModel> record) : _record(std::move(record)) {}

    std::string Id() const override;
    std::string Type() const override;
    int DelayBetweenActivations() const override;
    std::string Reward() const override;
    int RewardAmount() const override;
    std::string ClaimResource() const override;
    int ClaimAmount() const override;
    bool ShouldAppearInUI() const override;

private:
    std::shared_ptr<const VipGameStaticModel> _record;
};

// Inheritance is virtual so that a controller can join this interface to the framework's base and
// still convert to a single IVipController.
class IKestroBaseVipController : public virtual Zandor::IVipController {
public:
    virtual const Zandor::IVipStaticModel& StaticModel() const = 0;
    /// At once, whatever its state.
    virtual void ForceActivate() = 0;
};

class IVipMoneyRewardService {
public:
    // Each successful call draws a new random amount, so a caller that shows the amount and pays
    // it later has to keep the result.
    virtual ~IVipMoneyRewardService() = default;
    /// For the current city and level; 0, with an error in the log, when no row applies.
    virtual int CalculateMoneyReward() = 0;
};

// Adds no members; it gives the game its own name for the framework's interface, to bind and
// inject by.
class IKestroVipsSystem : public virtual Zandor::IVipsSystem {};

class KestroVipsSystem : public Zandor::VipsSystem, public IKestroVipsSystem {};

// The common part of all five kinds. It leaves ClaimInternal to the subclasses, and they reach the
// row through StaticModel because the field is private.
class KestroBaseVipController : public Zandor::BaseVipController, public IKestroBaseVipController {
public:
    explicit KestroBaseVipController(VipStaticModel staticModel) : _staticModel(std::move(staticModel)) {}

    std::string Id() const override { return _staticModel.Id(); }
    bool ShouldDeactivatePrematurely() override { return false; }
    const Zandor::IVipStaticModel& StaticModel() const override { return _staticModel; }
    // Calls Activate directly, without asking ShouldActivateInternal, so a claim cannot take for
    // granted that the conditions for activation were met.
    void ForceActivate() override { Activate(); }

protected:
    bool ShouldActivateInternal() override { return true; }
    float DelayInternal() override { return static_cast<float>(_staticModel.DelayBetweenActivations()); }
    // Subclasses whose amount is not simply the row's replace this, as ResourceVipController does
    // for money.
    void CalculateInternal() override { SetAmount(_staticModel.RewardAmount()); }

private:
    VipStaticModel _staticModel;
};

/// Drops money or products at the player's feet.
class ResourceVipController : public KestroBaseVipController {
public:
    using KestroBaseVipController::KestroBaseVipController;
    void InjectDependencies(Injector& inject) override;

protected:
    void CalculateInternal() override;
    void ClaimInternal() override;

private:
    // These pointers are not owned and stay null until InjectDependencies has run.
    IVipMoneyRewardService* _moneyRewardService{};
    Zandor::ICharactersSystem* _charactersSystem{};
    KestroPickupProductsUseCases* _pickups{};
};

/// Can be claimed once on a device.
class ProductVipController : public ResourceVipController {
public:
    using ResourceVipController::ResourceVipController;

private:
    // Only the once-only rule is added here; the amount and the drop are those of
    // ResourceVipController.
    bool ShouldActivateInternal() override;
    void ClaimInternal() override;
};

/// Gives a bonus for a while, and stays away once a hired manager gives one of the same type.
class TemporalBonusVipController : public KestroBaseVipController {
public:
    using KestroBaseVipController::KestroBaseVipController;
    void InjectDependencies(Injector& inject) override;

    // Asks the same question as activation does, so hiring a manager with the same type of bonus
    // also withdraws an offer that is already out.
    bool ShouldDeactivatePrematurely() override { return HasManagerWithSameBonus(); }

private:
    // The type is looked up once and kept, which needs the injected tables, so injection must come
    // before initialisation.
    void InitializeInternal() override { _bonusType = TypeOfBonus(StaticModel().Reward()); }
    // A reward that is not in the bonuses table leaves the type empty, and such an offer does not
    // start.
    bool ShouldActivateInternal() override { return _bonusType && !HasManagerWithSameBonus(); }
    void ClaimInternal() override;
    bool HasManagerWithSameBonus() const;
    std::optional<std::string> TypeOfBonus(std::string_view bonusId) const;

    KestroGameStaticModel* _gameStaticModel{};
    IManagersSystem* _managersSystem{};
    Zandor::BonusesUseCases* _bonusesUseCases{};
    std::optional<std::string> _bonusType;
};

/// Makes a tool golden for a while.
class GoldenToolVipController : public KestroBaseVipController {
public:
    using KestroBaseVipController::KestroBaseVipController;
    void InjectDependencies(Injector& inject) override;

private:
    bool ShouldActivateInternal() override;
    void ClaimInternal() override;

    IFarmingToolsSystem* _farmingToolsSystem{};
    Zandor::IVipsSystem* _vipsSystem{};
};

/// Gives a free level of a bonus.
class LevelUpBonusVipController : public KestroBaseVipController {
public:
    using KestroBaseVipController::KestroBaseVipController;
    void InjectDependencies(Injector& inject) override;

    // The exact opposite of the activation test: if the bonus reaches its last level by other
    // means while the offer is out, the offer is withdrawn.
    bool ShouldDeactivatePrematurely() override { return !ShouldActivateInternal(); }

private:
    bool ShouldActivateInternal() override;
    void ClaimInternal() override;

    Zandor::IBonusesSystem* _bonusesSystem{};
};

// Sets no limits of its own by id: every VIP may activate and may be notified, and all share one
// maximum active time.
class KestroVipsDataProvider : public Zandor::IVipsDataProvider {
public:
    bool CanBeNotified() override { return true; }
    float MaxActiveTime() override { return 3600; }
    bool ShouldActivateWithID(std::string_view) override { return true; }
};

class KestroVipsFactory : public Zandor::IVipsFactory, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    Zandor::VipList CreateVips() override;

private:
    // Returns null for an unknown type, which the caller has to check. Controllers are created
    // through the container because they have dependencies to inject.
    std::shared_ptr<Zandor::IVipController> CreateVip(const VipStaticModel& staticModel);

    Container* _container{};
    KestroGameStaticModel* _staticModel{};
};

/// Shows and hides a VIP's areas, and tells the menus of those that are listed there.
class KestroVipsEventsEmitter : public Zandor::IVipsEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    // Delayed, ready and deactivated events have no effect here; areas and UI change only on the
    // three events with a body in the source file.
    void OnVipDelayed(Zandor::IVipController&) override {}
    void OnVipReady(Zandor::IVipController&) override {}
    void OnVipActivated(Zandor::IVipController& vip) override;
    void OnVipDeactivated(Zandor::IVipController&) override {}
    void OnVipDismissed(Zandor::IVipController& vip) override;
    void OnVipTimeout(Zandor::IVipController& vip) override;

private:
    Zandor::IZandorUIEventListener* _uiListener{};
    Zandor::IVipAreaService* _vipAreaService{};
};

// Keeps no result between calls: city and level are read each time, so the amount follows the
// player's progress.
class VipMoneyRewardService : public IVipMoneyRewardService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    int CalculateMoneyReward() override;

private:
    KestroGameStaticModel* _staticModel{};
    ICitiesSystem* _citiesSystem{};
    IExperienceSystem* _experienceSystem{};
};

/// In place of the framework's domain.
struct VipsDomainInstaller {
    static void Install(Container& container);
};
struct VipsServicesInstaller {
    static void Install(Container& container);
};
using VipsUseCasesInstaller = BindsNothing;
/// The game's layers, then the framework's VIP use cases.
struct VipsModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
