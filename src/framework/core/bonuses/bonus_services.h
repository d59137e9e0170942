// The framework's own source of bonuses, an authored list, and a component to try them out with.
#pragma once

#include "framework/core/bonuses/bonuses_system.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

// Values are kept in level order: BonusesSystem::GetBonusValueAtLevel reads level 1 from index 0,
// so inserting a value in the middle shifts each higher level.
class BonusStaticModel : public IBonusStaticModel {
public:
    void Fields(FieldList& field);

    std::string ID() const override { return _id; }
    std::string Type() const override { return _type; }
    const std::vector<float>& Values() const override { return _values; }

private:
    std::string _id, _type;
    std::vector<float> _values;
};

class BonusesRepository : public Asset, public IInstaller {
public:
    void Fields(FieldList& field) override { field("_bonuses", _bonuses); }
    // Binds this very asset under its concrete type, which is the type that
    // BonusStaticModelsService asks for.
    void InstallBindings(Container& container) override { container.Instance<BonusesRepository>(*this); }

    /// The first with this id, or null.
    std::shared_ptr<BonusStaticModel> Find(std::string_view id) const;

private:
    // The order matters when ids repeat: Find gives the earlier entry, so a later one with the
    // same id cannot be reached through it.
    std::vector<std::shared_ptr<BonusStaticModel>> _bonuses;
};

class BonusStaticModelsService : public IBonusStaticModelsService, public Injectable {
public:
    // Injected as optional, unlike the container in the factories below, so the pointer starts
    // null and may stay null.
    void InjectDependencies(Injector& inject) override { inject.Optional(_bonusesRepository); }
    std::shared_ptr<IBonusStaticModel> GetStaticModel(std::string_view id) override;

private:
    BonusesRepository* _bonusesRepository{};
};

class BonusModelsFactory : public IBonusModelsFactory, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container); }
    std::shared_ptr<IBonusModel> CreateBonusModel(std::string id, std::shared_ptr<IBonusStaticModel> staticModel,
                                                  int levelAtCreation, float totalDuration) override;

private:
    Container* _container{};
};

class BonusControllersFactory : public IBonusControllersFactory, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container); }
    std::shared_ptr<IBonusController> CreateBonus(std::shared_ptr<IBonusModel> model) override;

private:
    Container* _container{};
};

/// Operations for debug controls to call by name.
class BonusesShortcuts : public Component {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override { inject(_bonusesSystem); }

    // Passes the fields as they stand. A second call with an unchanged _bonusId throws
    // BonusIDDuplicatedException while the first bonus still exists. The default _duration of 0 is
    // not above 0, so it asks for a permanent bonus.
    void CreateBonus() { _bonusesSystem->CreateBonus(_bonusId, _bonusStaticModelId, _level, _duration); }
    void LevelUpBonus();
    void PrintSystemState() const;

protected:
    std::string _bonusId;

private:
    std::string _bonusStaticModelId;
    int _level = 0;
    float _duration = 0;
    IBonusesSystem* _bonusesSystem{};
};

void RegisterBonusesTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
