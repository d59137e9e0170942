/*
 * Extends the framework's zones with an optional conversion machine and with bonus ids read from
 * the game data. A zone's behaviour looks for the machine on its own object and passes it to the
 * controller, which binds it during `Initialize`. From then on `ConversorOf` leads from any zone
 * to its machine, and the level-up handler uses it to refresh the formulas.
 */
#include "game/shell/production/zones.h"

#include "framework/core/components/listeners_system.h"
#include "game/shell/characters/characters.h"
#include "game/shell/game/static_tables.h"

namespace Norvane::Kestro {
namespace {

class ZoneStaticModel : public IKestroZoneStaticModel {
public:
    explicit ZoneStaticModel(std::shared_ptr<ZoneGameStaticModel> row) : _row(std::move(row)) {}

    std::string ID() const override { return _row->id; }
    int MaxLevel() const override { return _row->max_level; }
    const std::string& EntryCapacityBonus() const override { return _row->entry_capacity_bonus; }
    const std::string& ExitCapacityBonus() const override { return _row->exit_capacity_bonus; }
    const std::string& ProgressSpeedBonus() const override { return _row->progress_speed_bonus; }

private:
    std::shared_ptr<ZoneGameStaticModel> _row;
};

}  // namespace

IZoneConversor* ConversorOf(const Zandor::IZoneController& zone) {
    // The framework's interface is a virtual base, from which `static_cast` cannot go down. A zone
    // of another kind gives null, just as one without a machine does.
    const auto* gameZone = dynamic_cast<const IKestroZoneController*>(&zone);
    return gameZone ? gameZone->Conversor() : nullptr;
}

void KestroZoneController::Initialize(const Zandor::ZoneControllerConfig& config) {
    // The base goes first, so the machine is handed a zone that has already taken its config.
    ZoneController::Initialize(config);
    if (_conversor) _conversor->Initialize(*this);
}

std::shared_ptr<Zandor::IZoneController> KestroZoneBehaviour::CreateZone(const Zandor::ZoneControllerConfig& zone) {
    KestroZoneControllerConfig config{zone};
    config.conversor = GetComponent<IZoneConversor>();
    // `Initialize` receives the config as the framework's type, which has no machine in it, so the
    // controller has to take the machine in its constructor.
    return _zonesSystem->CreateZone(config, std::make_shared<KestroZoneController>(config));
}

void ZonesStaticModelsService::InjectDependencies(Injector& inject) {
    inject(_gameStaticModel);
}

std::shared_ptr<Zandor::IZoneStaticModel> ZonesStaticModelsService::GetZoneStaticModel(std::string_view id) {
    if (const auto row = _gameStaticModel->zones.Get(id)) return std::make_shared<ZoneStaticModel>(row);
    Log::Error("#ZONES# Cannot find static model with id {}", id);
    return nullptr;
}

void KestroZonesEventsEmitter::InjectDependencies(Injector& inject) {
    // This override replaces the base's, so the base's own services are injected only through this
    // call.
    ZonesEventsEmitter::InjectDependencies(inject);
    inject(_listenersSystem);
}

void KestroZonesEventsEmitter::OnZoneLevelUp(Zandor::IZoneController& zone) {
    // Formulas are unlocked before anyone is told, so characters that look at their deposits again
    // already find the new ones.
    if (IZoneConversor* machine = ConversorOf(zone)) machine->SetFormulaStatistics();
    ZonesEventsEmitter::OnZoneLevelUp(zone);
    _listenersSystem->PropagateListener<ICharacterDepositsEventsListener>(
        &ICharacterDepositsEventsListener::OnDepositsChanged);
}

void ZonesServicesInstaller::Install(Container& container) {
    container.Single<ZonesStaticModelsService, Zandor::IZonesStaticModelsService>();
    container.Single<KestroZonesEventsEmitter, Zandor::IZonesEventsEmitter>();
}

void ZonesModuleInstaller::Install(Container& container) {
    InstallLayers<Zandor::ZonesDomainInstaller, Zandor::ZonesUseCasesInstaller, ZonesDomainInstaller,
                  ZonesServicesInstaller, ZonesUseCasesInstaller>(container);
}

}  // namespace Norvane::Kestro
