#pragma once

#include "server_client/entities/inventory.h"

namespace Norvane::Core {

class IGameStaticModel;

/// One of the player's characters. Its hit points are computed once, from the level that it has when it is made.
class Character {
public:
    using Items = std::vector<std::shared_ptr<Item>>;

    /// Throws when the template has fewer than two `hp` limits, or names a curve that is missing or empty.
    Character(std::shared_ptr<CharacterStaticModel> characterTemplate, std::shared_ptr<CharacterDynamicModel> data,
              const RecordTable<LevelingStaticModel>& leveling, RecordTable<Inventory> inventories);
    virtual ~Character() = default;
    /// For its factory, right after making it: sets up the stats and equips what its inventories hold.
    void Setup();

    const std::shared_ptr<CharacterStaticModel>& Template() const { return _template; }
    const std::shared_ptr<CharacterDynamicModel>& Data() const { return _data; }
    const std::string& Id() const { return _data->id; }
    const std::string& TemplateId() const { return _template->id; }
    const std::string& StaticId() const { return TemplateId(); }
    const std::string& Name() const { return _template->name; }
    int Rarity() const { return _template->rarity; }
    int MaxLevel() const { return _template->max_level; }
    virtual std::string ToString() const { return fmt::format("{}[{}]", Id(), TemplateId()); }

    int Level() const { return _data->level.Value(); }
    void SetLevel(int level) { _data->level.SetValue(level); }
    int ExperiencePoints() const { return _data->xp.Value(); }
    void SetExperiencePoints(int xp) { _data->xp.SetValue(xp); }
    int Fragments() const { return _data->fragments; }
    void SetFragments(int fragments) { _data->fragments = fragments; }
    /// As the server stores them, whatever the `HP` stat says.
    int HealthPoints() const { return _data->current_health; }
    void SetHealthPoints(int health) { _data->current_health = health; }
    std::vector<std::string>& InventoriesIDs() const { return _data->inventories; }
    /// Null until the character warehouse has resolved it.
    std::shared_ptr<Character> EvolutionTarget() const { return _evolutionTarget.lock(); }
    void SetEvolutionTarget(const std::shared_ptr<Character>& target) { _evolutionTarget = target; }

    std::shared_ptr<IStat> GetStat(StatType type) const { return _statsCollection.GetStat(type); }
    float GetStatValue(StatType type) const { return GetStat(type)->GetCurrentValue(); }

    /// An item equipped twice counts twice.
    void EquipItem(std::shared_ptr<Item> item);
    void EquipItems(Items items);
    void UnEquipitem(std::shared_ptr<Item> item);
    void UnEquipItems(Items items);

protected:
    /// Both stats exist, and no item is equipped yet.
    virtual void SetupStats() {}
    void EquipAllItems();
    std::shared_ptr<Inventory> GetInventoryByTemplate(std::string_view inventoryTemplateId) const;
    float CalculateStatValue(const std::vector<int>& statLimits, const std::vector<float>& curve) const;

    StatsCollection _statsCollection;

private:
    struct Equipped {
        std::shared_ptr<Item> item;
        /// Those that were added: the item may have rebuilt its own since.
        StatModifiers modifiers;
    };

    std::shared_ptr<CharacterStaticModel> _template;
    std::shared_ptr<CharacterDynamicModel> _data;
    /// By the id of their template.
    RecordTable<Inventory> _inventories;
    std::vector<Equipped> _equipedItems;
    std::weak_ptr<Character> _evolutionTarget;
};

class ICharacterFactory {
public:
    virtual ~ICharacterFactory() = default;
    /// Skips inventories that are not registered, and throws for two of one template.
    virtual std::shared_ptr<Character> Create(std::shared_ptr<CharacterStaticModel> characterTemplate,
                                              std::shared_ptr<CharacterDynamicModel> data) = 0;
};

class CharacterFactory : public ICharacterFactory, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    std::shared_ptr<Character> Create(std::shared_ptr<CharacterStaticModel> characterTemplate,
                                      std::shared_ptr<CharacterDynamicModel> data) override;

private:
    IGameStaticModel* _staticModel{};
    IWarehouse<Inventory>* _inventoryWarehouse{};
};

}  // namespace Norvane::Core
