/*
 * Builds characters and keeps their stats in step with the items they wear. The factory gathers
 * the registered inventories that a record names, constructs the character and then runs its
 * setup, which equips the items of those inventories that affect their owner. Equipping adds an
 * item's modifiers to the stats collection and remembers them, so that unequipping takes off the
 * same ones.
 */
#include "server_client/entities/character.h"

#include "server_client/model/game_static_model.h"

namespace Norvane::Core {

Character::Character(std::shared_ptr<CharacterStaticModel> characterTemplate,
                     std::shared_ptr<CharacterDynamicModel> data, const RecordTable<LevelingStaticModel>& leveling,
                     RecordTable<Inventory> inventories)
    : _template(std::move(characterTemplate)), _data(std::move(data)), _inventories(std::move(inventories)) {
    // The calculation below reads the level from this record, so a null one has to stop here.
    Require(_data);
    const LevelingStaticModel& hpLeveling = Require(leveling.At(Require(_template).hp_curve));
    const float maxHp = CalculateStatValue(_template->hp, hpLeveling.curve);
    _statsCollection.AddStats(
        {std::make_shared<Stat>(StatType::MAX_HP, maxHp), std::make_shared<Stat>(StatType::HP, maxHp)});
}

void Character::Setup() {
    SetupStats();
    EquipAllItems();
}

// Picks a curve point by the level's share of the maximum and scales it between the two limits,
// rounding up. With limits 100 and 300, ten points and a maximum level of 50, level 25 gives index
// 5, and a point of 0.5 there gives 200. Level 50 gives index 10, which is cut to 9, the last.
float Character::CalculateStatValue(const std::vector<int>& statLimits, const std::vector<float>& curve) const {
    const auto min = static_cast<float>(statLimits.at(0)), max = static_cast<float>(statLimits.at(1));
    const std::int64_t points = std::ssize(curve);
    const std::int64_t index = MaxLevel() == 0 ? 0 : Level() * points / MaxLevel();
    return std::ceil((max - min) * curve.at(std::max<std::int64_t>(std::min(index, points - 1), 0)) + min);
}

void Character::EquipItem(std::shared_ptr<Item> item) {
    if (!item) return Log::Warning("#Item# trying to add null item");
    _statsCollection.AddModifierList(item->Modifiers());
    _equipedItems.push_back({item, item->Modifiers()});
}

void Character::EquipItems(Items items) {
    for (const auto& item : items) EquipItem(item);
}

void Character::UnEquipitem(std::shared_ptr<Item> item) {
    const auto found = std::ranges::find(_equipedItems, item, &Equipped::item);
    if (found == _equipedItems.end()) return Log::Error("#Item# trying to delete unequiped item");
    // Moved out first, since erasing destroys the entry that holds them.
    const StatModifiers modifiers = std::move(found->modifiers);
    _equipedItems.erase(found);
    _statsCollection.RemoveModifierList(modifiers);
}

void Character::UnEquipItems(Items items) {
    for (const auto& item : items) UnEquipitem(item);
}

// Empties the list before filling it, so that a second run does not add the same modifiers again.
void Character::EquipAllItems() {
    while (!_equipedItems.empty()) UnEquipitem(_equipedItems.front().item);
    for (const auto& [templateId, inventory] : _inventories) {
        if (inventory->IsOwnerAffected()) EquipItems(inventory->GetItems());
    }
}

std::shared_ptr<Inventory> Character::GetInventoryByTemplate(std::string_view inventoryTemplateId) const {
    return _inventories.Get(inventoryTemplateId);
}

void CharacterFactory::InjectDependencies(Injector& inject) {
    inject(_staticModel, _inventoryWarehouse);
}

std::shared_ptr<Character> CharacterFactory::Create(std::shared_ptr<CharacterStaticModel> characterTemplate,
                                                    std::shared_ptr<CharacterDynamicModel> data) {
    RecordTable<Inventory> inventories;
    for (const std::string& id : Require(data).inventories) {
        if (const auto inventory = _inventoryWarehouse->Find(id)) inventories.Add(inventory->TemplateId(), inventory);
    }
    const auto character = std::make_shared<Character>(std::move(characterTemplate), std::move(data),
                                                       _staticModel->GetLeveling(), std::move(inventories));
    // Has to follow construction: a virtual call made by the constructor would not reach a
    // subclass's `SetupStats`.
    character->Setup();
    return character;
}

}  // namespace Norvane::Core
