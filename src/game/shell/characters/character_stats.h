/*
 * Declares the component that stands between the bonus and tool systems and one character. It
 * listens to both: a bonus that is activated, deactivated or changes level recomputes all pushed
 * values, while a change of a tool's gold only refreshes its view. It joins the listeners when the
 * component is initialised, gets its character later through Initialize and leaves the listeners
 * when destroyed, so events can arrive while it has no character.
 */
#pragma once

#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/components/listeners_system.h"
#include "game/shell/characters/characters.h"
#include "game/shell/farming/farming_tools.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class SphereCollider;
}

namespace Norvane::Kestro {

/// A character's values, from its bonuses and its tools. It creates those that do not exist yet; characters that name
/// the same ones share them.
class CharacterStats : public Component,
                       public Zandor::IComponentInitializable,
                       public ICharacterStats,
                       public IFarmingToolEventsListener,
                       public Zandor::IBonusEventsEmitter {
public:
    // Decides whether the exoskeleton is shown. It is not one of the ids that Initialize finds or
    // creates.
    static constexpr std::string_view kManagerPlayerSpeedBonus = "MANAGER_PLAYER_SPEED";

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    // The counterpart is WhenDestroyed, not Dispose: a disposed character's stats still receive
    // events, which then do nothing.
    void InitializeComponent() override { _listenersSystem->Subscribe(*this); }
    void WhenDestroyed() override;

    void Initialize(IKestroCharacterController& character) override;
    void Dispose() override;
    std::vector<std::string> GetToolsType() const override { return _tools.Keys(); }
    std::vector<NameAndKind> GetStatsWithType() const override;
    bool HasPurchasedTool(std::string_view toolType) const override;
    // Uses the type's multiplied value and reaches the navigator as a multiplier, whereas capacity
    // and sensor radius are sums.
    float GetSpeedStat() const override { return _bonusesUseCases->GetMultipliedValueOfType(_speedBonusType); }
    int GetDepositCapacity() const override;
    float GetMaterialSensorRadius() const override { return _bonusesUseCases->GetSumValueOfType(_sensorBonusType); }
    float GetToolSpeed(std::string_view toolType) const override;
    float GetToolPower(std::string_view toolType) const override;
    bool HasGoldenTool(std::string_view toolType) const override;
    float GetToolSellMultiplier(std::string_view toolType) const override;
    float GetToolExtraProbability(std::string_view toolType) const override;
    float GetToolCriticalProbability(std::string_view toolType) const override;
    void UpdateCharacterStats() override;

    // The three gold events share one handler, because the view is chosen from the tool's state at
    // that moment and not from the kind of event.
    void OnFarmingToolGoldTemporalFinished(std::string_view toolType) override { RefreshGoldenTool(toolType); }
    void OnFarmingToolGoldTemporalStarted(std::string_view toolType) override { RefreshGoldenTool(toolType); }
    void OnFarmingToolGoldUnlocked(std::string_view toolType) override { RefreshGoldenTool(toolType); }
    // Nothing to refresh: the tool getters read the model at each call, so a new level shows in
    // the next answer.
    void OnFarmingToolLevelUp(std::string_view) override {}

    // Which bonus changed does not matter, as the update computes all values again.
    void OnBonusActivated(Zandor::IBonusController&) override { UpdateCharacterStats(); }
    void OnBonusDeactivated(Zandor::IBonusController&) override { UpdateCharacterStats(); }
    void OnBonusLevelUpdated(Zandor::IBonusController&) override { UpdateCharacterStats(); }
    void OnBonusDurationUpdated(Zandor::IBonusController&) override {}

private:
    float ToolValue(std::string_view toolType, float (IFarmingToolModel::*value)() const) const;
    void RefreshGoldenTool(std::string_view toolType);

    // These defaults are the player's. Fields exposes them, so another template can name its own
    // bonuses and keep its values apart from the player's.
    std::string _speedBonusType = "PLAYER_SPEED";
    std::string _capacityBonusType = "PLAYER_CAPACITY";
    std::string _extraCapacityBonusId = "EXTRA_PLAYER_CAPACITY";
    std::string _sensorBonusType = "PLAYER_SENSOR";
    // Every template with this component needs it: the update sets its radius without a test. The
    // exoskeleton may be left out.
    Ref<SphereCollider> _pickupSensorCollider;
    Ref<SceneObject> _exoskeleton;

    IFarmingToolsSystem* _farmingToolsSystem{};
    Zandor::IBonusesSystem* _bonusesSystem{};
    Zandor::BonusesUseCases* _bonusesUseCases{};
    Ref<Zandor::IListenersSystem> _listenersSystem;
    Ref<IKestroCharacterController> _character;
    OrderedMap<std::string, std::shared_ptr<IFarmingToolController>> _tools;  // by tool type
    // The bonuses this object is subscribed to, kept so that Dispose can unsubscribe from the same
    // ones.
    Zandor::BonusList _bonusControllers;
};

}  // namespace Norvane::Kestro
