/*
 * Creates bonuses and wires up their services. A static model is looked up by id in the
 * repository, the models factory builds a timed or permanent model around it, and the controllers
 * factory picks the controller that matches the model's type. The installers bind these services
 * as singles, in layers. The shortcuts expose debug actions that level up a bonus or log the
 * system's state.
 */
#include "framework/core/bonuses/bonus_services.h"
#include "platform/di/layers.h"

namespace Norvane::Zandor {
namespace {

// The value comes from the controller because the model's interface has none.
std::string Describe(const IBonusController& bonus) {
    const auto model = bonus.Model();
    return fmt::format("{}, type {}, level {}, value {}", model->GetID(), model->GetBonusType(), model->GetLevel(),
                       bonus.GetValue());
}

}  // namespace

void BonusStaticModel::Fields(FieldList& field) {
    field("_id", _id);
    field("_type", _type);
    field("_values", _values);
}

// A linear search that skips empty entries. If two bonuses share an id, the first in the list
// wins, and an unknown id gives null.
std::shared_ptr<BonusStaticModel> BonusesRepository::Find(std::string_view id) const {
    const auto found = std::ranges::find_if(_bonuses, [&](const auto& bonus) { return bonus && bonus->ID() == id; });
    return found == _bonuses.end() ? nullptr : *found;
}

// A missing repository and an unknown id both give null, so callers cannot tell them apart and
// must check the result.
std::shared_ptr<IBonusStaticModel> BonusStaticModelsService::GetStaticModel(std::string_view id) {
    return _bonusesRepository ? _bonusesRepository->Find(id) : nullptr;
}

std::shared_ptr<IBonusModel> BonusModelsFactory::CreateBonusModel(std::string id,
                                                                  std::shared_ptr<IBonusStaticModel> staticModel,
                                                                  int levelAtCreation, float totalDuration) {
    // The duration alone decides the kind: 30 gives a timed model with 30 in total and 30
    // remaining, while 0 or a negative number gives a permanent one.
    if (totalDuration > 0) return _container->Create<TimedBonusModel>(id, staticModel, levelAtCreation, totalDuration);
    return _container->Create<BonusModel>(id, staticModel, levelAtCreation);
}

std::shared_ptr<IBonusController> BonusControllersFactory::CreateBonus(std::shared_ptr<IBonusModel> model) {
    // The timed type is tested first because a `TimedBonusModel` is also a `BonusModel`. In the
    // other order it would get a permanent controller, and its time would never be ticked.
    if (auto timed = std::dynamic_pointer_cast<TimedBonusModel>(model)) {
        return _container->Create<TimedBonusController>(std::move(timed));
    }
    // A dynamic cast is needed, as C++ does not allow a static one down from a virtual base. A
    // null model or a foreign implementation gives null here and fails the `Require`.
    auto permanent = std::dynamic_pointer_cast<BonusModel>(model);
    Require(permanent);
    return _container->Create<BonusController>(std::move(permanent));
}

void BonusesShortcuts::Fields(FieldList& field) {
    field("_bonusId", _bonusId);
    field("_bonusStaticModelId", _bonusStaticModelId);
    field("_level", _level);
    field("_duration", _duration);
}

void BonusesShortcuts::Methods(MethodList& method) {
    method("CreateBonus", [this] { CreateBonus(); });
    method("LevelUpBonus", [this] { LevelUpBonus(); });
    method("PrintSystemState", [this] { PrintSystemState(); });
}

void BonusesShortcuts::LevelUpBonus() {
    // Only an unknown id is logged as an error. A bonus already at its maximum level stays as it
    // is, without a message.
    if (const auto bonus = _bonusesSystem->FindBonus(_bonusId)) return bonus->LevelUp();
    Log::Error("Error with hack for level up bonus {}", _bonusId);
}

void BonusesShortcuts::PrintSystemState() const {
    const auto permanent = _bonusesSystem->PermanentBonuses();
    const auto timed = _bonusesSystem->TimedBonuses();
    Log::Info("#Bonus# Bonus system state:\n");
    // Adds up the sizes of both lists without testing `IsActive`.
    Log::Info("#Bonus#     Num of active bonus: {}", permanent.size() + timed.size());
    for (const auto& bonus : permanent) Log::Info("#Bonus#        PERMANENT Bonuses {}", Describe(*bonus));
    for (const auto& bonus : timed) {
        const auto model = bonus->GetTimedBonusModel();
        Log::Info("#Bonus#        TIMED Bonuses {}, remaining duration:{}, total duration:{}", Describe(*bonus),
                  model->GetRemainingDuration(), model->GetTotalDuration());
    }
}

// Each service is bound under its interface. The one `BonusEventsEmitter` is the general emitter
// that controllers get injected.
void BonusesServicesInstaller::Install(Container& container) {
    container.Single<BonusModelsFactory, IBonusModelsFactory>();
    container.Single<BonusControllersFactory, IBonusControllersFactory>();
    container.Single<BonusEventsEmitter, IBonusEventsEmitter>();
    container.Single<BonusStaticModelsService, IBonusStaticModelsService>();
}

void BonusesModuleInstaller::Install(Container& container) {
    InstallLayers<BonusesDomainInstaller, BonusesServicesInstaller, BonusesUseCasesInstaller>(container);
}

void RegisterBonusesTypes(TypeRegistry& types) {
    // Only these two are created by the engine from scenes or assets. The services come from the
    // container and need no entry here.
    types.Add<BonusesRepository, BonusesShortcuts>();
    types.AddTagged<BonusesSystemPersistentData>();
}

}  // namespace Norvane::Zandor
