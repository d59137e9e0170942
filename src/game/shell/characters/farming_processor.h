#pragma once

#include "framework/world/farming_spots/farming_spots.h"
#include "game/shell/characters/characters.h"
#include "platform/engine.h"

namespace Norvane::Kestro {

/// Swings the right tool while its character stands by an active spot. The animation's "Hit" event is the only clock
/// of farming, and moving never stops it: only leaving the spots does.
class KestroCharacterFarmingProcessor : public Component, public Zandor::ICharacterFarmingProcessor {
public:
    static constexpr float kCriticalDamageFactor = 100;

    void Fields(FieldList& field) override { field("_playHaptics", _playHaptics); }
    void InjectDependencies(Injector& inject) override { inject(_farmingSpotsSystem); }

    void Initialize(Zandor::ICharacterController& character) override;
    void Dispose() override { _spotsNear.clear(); }
    void Tick(float deltaTime) override;
    void OnCharacterFarmingHit() override;
    void OnFarmingSpotAdded(std::string_view id) override;
    void OnFarmingSpotRemoved(std::string_view id) override;

private:
    const Zandor::IFarmingSpotController* FirstActiveSpot() const;
    bool HasCorrectToolSelected() const;
    void StartFarming(const Zandor::IFarmingSpotController& spot);
    void StopFarming() { SetFarming(false); }
    void SetFarming(bool farming);
    int CalculateBreakMultiplier(std::string_view toolType) const;

    bool _playHaptics = false;
    Zandor::IFarmingSpotsSystem* _farmingSpotsSystem{};
    Ref<IKestroCharacterController> _character;
    std::vector<Zandor::FarmingSpotPointer> _spotsNear;
    std::string _farmingTool;
    bool _isFarming = false;
};

}  // namespace Norvane::Kestro
